/*
 * Lists the manager's saved kits, one KitItem per row, inside the shared rounded body that
 * paintBody also draws for the save-as panel. A double-click loads a row's kit, and a row's remove
 * button or the delete key removes it. Removals and loaded-kit changes from the manager only ask
 * the refresher for a later refresh. resized refreshes at once, after the layout.
 */
#include "VLSavedKitsPanel.h"

#include "VLListRows.h"
#include "VLPanelLayout.h"
#include "look/VLColours.h"
#include "look/VLFonts.h"
#include "look/VLImages.h"
#include "look/VLLook.h"

namespace
{
    using VLLook::share;

    // The row's text, "Name:" and the name, at 85 % of the name label's height.
    juce::Font rowFont (int labelHeight) { return VLFonts::wavehausBold ((float) labelHeight * 0.85f, 0.1f); }
}

//==============================================================================
VLSavedKitsPanel::KitItem::KitItem (VLSavedKitsPanel& panel)
{
    // The item lets clicks on itself pass to the list row beneath, so selection and double-click
    // still work, while its remove button still receives its own clicks.
    setInterceptsMouseClicks (false, true);

    nameLabel = std::make_unique<juce::Label>();
    VLListRows::setUpNameLabel (*nameLabel);
    addAndMakeVisible (*nameLabel);

    // Whatever row this component shows at the time of the click.
    removeButton = VLListRows::makeRemoveButton ([this, &panel] { panel.removeKitNamed (shown.name); });
    addAndMakeVisible (*removeButton);
}

VLSavedKitsPanel::KitItem::~KitItem() = default;

void VLSavedKitsPanel::KitItem::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();

    if (isSelected)
    {
        // The highlight leaves a gap of t at the top and bottom of the row.
        const int t = share (h, 5.0f);
        g.setColour (VLColours::presetsListSelected);
        g.fillRect (0, t, w, juce::jmax (0, h - 2 * t));
    }

    g.setColour (VLColours::creditsGrayText);
    // The font follows the name label's height, so "Name:" matches the name beside it.
    g.setFont (rowFont (nameLabel->getHeight()));
    g.drawText ("Name:", share (w, 6.0f), 0, w, h, juce::Justification::centredLeft, true);
}

void VLSavedKitsPanel::KitItem::resized()
{
    const int w = getWidth(), h = getHeight();
    const int c = share (w, 3.0f), a = juce::jmax (0, w - 2 * c);
    const int d = share (h, 25.0f), b = juce::jmax (0, h - 2 * d);
    // The remove button is square, as large as both the inner height b and the inner width a
    // allow.
    const int side = juce::jmin (b, a);

    // The button sits at the right edge of the inner area.
    removeButton->setBounds (c + a - side, d, side, b);
    // The name starts after "Name:" also where the row is too small for the usual place, and
    // ends a gap short of the remove button (a width of a - side - 2f would run under it).
    const int f = share (w, 3.0f);
    const auto font = rowFont (b);
    const int x = juce::jmax (c + f + share (w, 15.0f), share (w, 6.0f) + (int) std::ceil (font.getStringWidthFloat ("Name: ")));
    nameLabel->setBounds (x, d, juce::jmax (0, juce::jmin (a - side - 2 * f, removeButton->getX() - f - x)), b);
    nameLabel->setFont (font);
}

//==============================================================================
VLSavedKitsPanel::VLSavedKitsPanel (VLManager& m) : manager (m)
{
    // The panel is the list's model; the destructor unsets it.
    kitsList.setModel (this);
    kitsList.setMultipleSelectionEnabled (false);
    VLListRows::styleList (kitsList);
    addAndMakeVisible (kitsList);

    closeButton = std::make_unique<juce::DrawableButton> ("closeButtonSavedPanel", juce::DrawableButton::ImageFitted);
    closeButton->setImages (VLImages::images().closeKitPanel.get(), nullptr, VLImages::images().closeDown.get());
    closeButton->setWantsKeyboardFocus (false);
    addAndMakeVisible (*closeButton);

    manager.addListener (this);
}

VLSavedKitsPanel::~VLSavedKitsPanel()
{
    // Paired with the addListener in the constructor, so the manager never calls a deleted panel.
    manager.removeListener (this);
    // The list is a member and outlives this body, so it must stop calling back into the model
    // first.
    kitsList.setModel (nullptr);
}

//==============================================================================
int VLSavedKitsPanel::getNumRows()
{
    return manager.getNumKits();
}

juce::Component* VLSavedKitsPanel::refreshComponentForRow (int row, bool selected, juce::Component* existing)
{
    // Zero when the manager holds no kits element.
    const int listed = manager.kits != nullptr ? manager.kits->getNumChildElements() : 0;
    auto* item = VLListRows::rowComponent<KitItem> (row, listed, existing, [this] { return new KitItem (*this); });

    // When rowComponent gives no item, the row shows nothing.
    if (item == nullptr)
        return nullptr;

    const auto name = manager.getKitName (row);
    // The remove button reads this at click time, so it removes the kit the item shows now.
    item->shown = { row, name };
    item->isSelected = selected;
    item->nameLabel->setText (name, juce::dontSendNotification);
    // The kit that is currently loaded is drawn in gradientLeft.
    item->nameLabel->setColour (juce::Label::textColourId,
                                name == manager.loadedKit ? VLColours::gradientLeft : VLColours::whiteText);
    item->repaint();
    return item;
}

void VLSavedKitsPanel::listBoxItemDoubleClicked (int row, const juce::MouseEvent&)
{
    if (row >= 0)
        manager.loadKit (manager.getKitName (row));
}

void VLSavedKitsPanel::deleteKeyPressed (int lastRowSelected)
{
    // A negative value means no row is selected, and then nothing is removed.
    if (lastRowSelected >= 0)
        removeKitNamed (manager.getKitName (lastRowSelected));
}

void VLSavedKitsPanel::removeKitNamed (const juce::String& name)
{
    // A failed removal is reported with the kits file's name.
    if (! manager.removeKit (name) && onSaveFailed != nullptr)
        onSaveFailed ("kits.xml");

    // Not now: the click that asked for it may belong to a row the refresh deletes or reuses.
    refresher.refreshLater();
}

void VLSavedKitsPanel::loadedKitChanged (juce::String)
{
    // Also called during a row's own remove click.
    refresher.refreshLater();
}

//==============================================================================
void VLSavedKitsPanel::paintBody (juce::Graphics& g, juce::Rectangle<int> size, const Body& body, const juce::String& title)
{
    const auto w = (float) size.getWidth(), h = (float) size.getHeight();
    // Every proportion in body is a fraction of the height; only the inset c uses the width.
    const auto corner = h * body.corner;

    g.setColour (VLColours::controlBackground);
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, corner);

    const auto c = w * 0.015f, top = h * body.areaTop;
    g.setColour (VLColours::panelsPresetArea.withAlpha ((juce::uint8) 0x80));
    // The inner area is inset by c at the sides and bottom; its top is clamped so the rectangle
    // never has a negative size.
    g.fillRoundedRectangle (c, juce::jmin (h - c, top), juce::jmax (0.0f, w - 2.0f * c), juce::jmax (0.0f, h - c - top), corner);

    g.setColour (VLColours::controlBackground);
    g.fillRect (0.0f, h * body.bandTop, w, juce::jmax (0.0f, h * body.bandHeight));

    g.setColour (VLColours::whiteText);
    g.setFont (VLFonts::wavehausBold (h * body.titleHeight, 0.1f));
    // The title box is a fixed 20 pixels tall, centred at the top.
    g.drawText (title, juce::Rectangle<float> (0.0f, h * body.titleTop, w, 20.0f), juce::Justification::centredTop, true);
}

void VLSavedKitsPanel::paint (juce::Graphics& g)
{
    paintBody (g, getLocalBounds(), { 0.02f, 0.04f, 0.04f, 0.064f, 0.03f, 0.04f }, "SAVED KITS");
}

void VLSavedKitsPanel::resized()
{
    outline = VLPanelLayout::outline (getBounds());

    const auto w = getWidth(), h = getHeight();
    const auto f = (float) w * 0.025f;
    // The list is inset by f on the left, right and bottom. For example, a width of 400 gives f =
    // 10, so the list starts at x 10 and is 380 wide.
    const int g = share (h, 11.0f), c = (int) ((float) h - f);
    kitsList.setBounds ((int) f, juce::jmin (g, c), juce::jmax (0, w - 2 * (int) f), juce::jmax (0, c - g));
    // The row height never drops below 1.
    kitsList.setRowHeight (juce::jmax (1, share (h, 7.0f)));
    closeButton->setBounds (share (w, 43.0f), share (h, 4.0f), w, juce::jmax (0, share (w, 4.0f)));
    // Unlike removals, a resize refreshes the rows straight away.
    refresher.refreshNow();
}
