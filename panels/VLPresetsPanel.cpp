/*
 * Lists the presets the manager holds and lets the user name and save the pattern, load a preset
 * by double-click, remove one and give it one of 16 fast slots. Each list row is a PresetsListItem
 * that remembers the row and name it was last filled with in `shown`, because rows are reused and
 * the preset list can change under them. Changes coming from the manager, from a slot box or from
 * a remove click mostly go through the refresher, which lists the rows anew instead of touching
 * the row that is handling the click.
 */
#include "VLPresetsPanel.h"

#include "VLListRows.h"
#include "VLPanelLayout.h"
#include "look/VLColours.h"
#include "look/VLFonts.h"
#include "look/VLImages.h"
#include "look/VLLook.h"

namespace
{
    // The slot boxes offer this many slots after "-", and assignedFastPresetChanged clamps an
    // incoming slot to the same range.
    constexpr int numFastSlots = 16;

    using VLLook::share;
}

//==============================================================================
VLPresetsPanel::PresetsListItem::PresetsListItem (VLPresetsPanel& panel)
{
    // The row itself takes no clicks, but its children do, so the slot box and remove button still
    // work.
    setInterceptsMouseClicks (false, true);

    nameLabel = std::make_unique<juce::Label>();
    VLListRows::setUpNameLabel (*nameLabel);
    addAndMakeVisible (*nameLabel);

    fastSlotBox = std::make_unique<juce::ComboBox>();
    // ComboBox ids must not be 0, so "-" gets id 1 and slot s (0-based) gets id s + 2. Item
    // indices then run 0 for "-" and s + 1 for slot s, which is the rule slotBoxIndexFor and
    // comboBoxChanged use.
    fastSlotBox->addItem ("-", 1);
    for (int slot = 0; slot < numFastSlots; ++slot)
        fastSlotBox->addItem (juce::String (slot + 1), slot + 2);
    fastSlotBox->setSelectedId (1, juce::dontSendNotification);
    // The look belongs to the panel, so the destructor below detaches it before the box goes.
    fastSlotBox->setLookAndFeel (&panel.fastPresetComboLAF);
    fastSlotBox->setWantsKeyboardFocus (false);
    // Every row's box reports to the one panel, and comboBoxChanged finds the row again through
    // the box's parent.
    fastSlotBox->addListener (&panel);
    addAndMakeVisible (*fastSlotBox);

    // Whatever row this component shows at the time of the click.
    removeButton = VLListRows::makeRemoveButton ([this, &panel] { panel.removePresetNamed (shown.name); });
    addAndMakeVisible (*removeButton);
}

VLPresetsPanel::PresetsListItem::~PresetsListItem()
{
    fastSlotBox->setLookAndFeel (nullptr);
}

void VLPresetsPanel::PresetsListItem::paint (juce::Graphics& g)
{
    // Fills a selection band inset by 5 % of the height at the top and bottom, then draws the list
    // arrow near the left. The jmax calls keep both rectangles from going negative on a tiny row.
    const auto w = (float) getWidth(), h = (float) getHeight();

    if (isSelected)
    {
        const auto t = h * 0.05f;
        g.setColour (VLColours::presetsListSelected);
        g.fillRect (0.0f, t, w, juce::jmax (0.0f, h - 2.0f * t));
    }

    const auto inset = h * 0.35f;
    VLImages::images().listArrow->drawWithin (g, { w * 0.19f, inset, juce::jmax (0.0f, h * 0.5f), juce::jmax (0.0f, h - 2.0f * inset) },
                                              juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize,
                                              1.0f);
}

void VLPresetsPanel::PresetsListItem::resized()
{
    const int w = getWidth(), h = getHeight();
    // The slot box sits at the left margin m, the square remove button at the right end of the
    // usable width a, and the label between them.
    const int v = share (h, 25.0f), m = share (w, 3.0f);
    const int a = juce::jmax (0, w - 2 * m);
    const int bw = juce::jmin (share (w, 14.0f), a);
    const int rh = juce::jmax (0, h - 2 * v);

    fastSlotBox->setBounds (m, v, bw, rh);
    // The remove button is kept square at the row's height, but never wider than what the slot box
    // leaves, so the two cannot overlap.
    const int side = juce::jmin (rh, a - bw);
    removeButton->setBounds (m + a - side, v, side, rh);
    nameLabel->setBounds (m + bw + share (w, 3.0f) + share (w, 6.0f), v,
                          juce::jmax (0, a - bw - side - 2 * share (w, 3.0f) - share (w, 6.0f)), rh);
    nameLabel->setFont (VLFonts::wavehausBold ((float) rh * 0.85f, 0.1f));
}

//==============================================================================
VLPresetsPanel::VLPresetsPanel (VLManager& m) : manager (m)
{
    closeButton = std::make_unique<CloseButton> ("close", 0.3f, VLImages::images().close, VLImages::images().closeDown);
    closeButton->setLookAndFeel (&closeButtonLAF);
    closeButton->setWantsKeyboardFocus (false);

    presetsList = std::make_unique<juce::ListBox> ("presets", this);
    presetsList->setMultipleSelectionEnabled (false);
    VLListRows::styleList (*presetsList);
    refresher = std::make_unique<VLListRefresher> (*presetsList);

    nameEditor = std::make_unique<juce::TextEditor>();
    // Pressing the field's action runs through the Save button, so it goes through the same
    // empty-name check as a click.
    VLPanelLayout::setUpNameField (*nameEditor, VLColours::panelsPresetArea, [this] { saveButton->triggerClick(); });

    saveButton = std::make_unique<juce::TextButton> ("Save");
    saveButton->setLookAndFeel (&saveButtonLAF);
    saveWithSamplesButton = std::make_unique<juce::TextButton> ("Save + Samples");
    saveWithSamplesButton->setLookAndFeel (&saveWithSamplesButtonLAF);

    // Both save buttons share one handler and differ only in whether samples are saved with the
    // preset.
    for (auto [button, withSamples] : { std::pair { saveButton.get(), false }, std::pair { saveWithSamplesButton.get(), true } })
    {
        button->setWantsKeyboardFocus (false);
        button->onClick = [this, withSamples = withSamples]
        {
            if (nameEditor->getText().isNotEmpty())
                savePresetWithEnteredName (withSamples);
        };
    }

    saveAsMidiButton = std::make_unique<juce::TextButton> ("Save as MIDI file..");
    saveAsMidiButton->setLookAndFeel (&textButtonLAF);
    saveAsMidiButton->setWantsKeyboardFocus (false);
    saveAsMidiButton->setEnabled (false);
    saveAsMidiButton->setAlpha (0.5f);

    titleLabel = std::make_unique<juce::Label>();
    VLPanelLayout::setUpTitle (*titleLabel, "Presets");

    for (auto* child : std::initializer_list<juce::Component*> { closeButton.get(), presetsList.get(), nameEditor.get(),
                                                                saveButton.get(), saveWithSamplesButton.get(),
                                                                saveAsMidiButton.get(), titleLabel.get() })
        addAndMakeVisible (child);

    // The panel is registered last, once every child a callback may touch exists; the destructor
    // removes it first.
    manager.addListener (this);
}

VLPresetsPanel::~VLPresetsPanel()
{
    manager.removeListener (this);
    // The refresher was built on the list, so it goes before the list does.
    refresher.reset();

    // The rows go first: their boxes use the panel's look and name it as their listener.
    presetsList->setModel (nullptr);
    presetsList.reset();

    for (auto* button : std::initializer_list<juce::Button*> { closeButton.get(), saveButton.get(),
                                                               saveWithSamplesButton.get(), saveAsMidiButton.get() })
        button->setLookAndFeel (nullptr);
}

//==============================================================================
int VLPresetsPanel::getNumRows()
{
    return manager.getNumPresets();
}

juce::Component* VLPresetsPanel::refreshComponentForRow (int row, bool selected, juce::Component* existing)
{
    // Row components are handed out only for rows below the number of preset elements, and none
    // when the manager holds no presets.
    const int listed = manager.presets != nullptr ? manager.presets->getNumChildElements() : 0;
    auto* item = VLListRows::rowComponent<PresetsListItem> (row, listed, existing, [this] { return new PresetsListItem (*this); });

    if (item == nullptr)
        return nullptr;

    const auto name = manager.getPresetName (row);
    // The row and name are recorded so later clicks can find this preset again even after the list
    // has shifted.
    item->shown = { row, name };
    item->isSelected = selected;
    item->fastSlotBox->setComponentID (juce::String (row));
    item->nameLabel->setText (name, juce::dontSendNotification);
    // The loaded preset's name is coloured; loadedPresetChanged relists the rows so the colour
    // follows a new load.
    item->nameLabel->setColour (juce::Label::textColourId,
                                name == manager.getLoadedPreset() ? VLColours::gradientRight : VLColours::whiteText);
    item->fastSlotBox->setSelectedItemIndex (slotBoxIndexFor (name), juce::dontSendNotification);
    item->repaint();
    return item;
}

int VLPresetsPanel::slotBoxIndexFor (const juce::String& name) const
{
    // A name with no slot has an indexOf result of -1, which gives 0, the "-" item. For example, a
    // preset in fastPresets entry 2 gives index 3, shown as "3".
    return name.isEmpty() ? 0 : manager.fastPresets.indexOf (name) + 1;
}

int VLPresetsPanel::currentRowOf (const VLListRefresher::ShownRow& shown)
{
    if (shown.name.isEmpty())
        return -1;

    // The quick check is the row the component was filled for. Otherwise a linear scan returns the
    // first row with the same name.
    if (manager.getPresetName (shown.row) == shown.name)
        return shown.row;

    const int count = manager.presets != nullptr ? manager.presets->getNumChildElements() : 0;

    for (int row = 0; row < count; ++row)
        if (manager.getPresetName (row) == shown.name)
            return row;

    return -1;
}

void VLPresetsPanel::listBoxItemDoubleClicked (int row, const juce::MouseEvent&)
{
    if (row < 0)
        return;

    // Loads by the name at that row and then closes the panel as a click on the close button
    // would.
    manager.loadPreset (manager.getPresetName (row));
    closeButton->triggerClick();
}

void VLPresetsPanel::selectedRowsChanged (int lastRowSelected)
{
    // Selecting a row copies its name into the field, so a save right after it uses that preset's
    // name.
    if (lastRowSelected >= 0)
        nameEditor->setText (manager.getPresetName (lastRowSelected), false);
}

void VLPresetsPanel::deleteKeyPressed (int lastRowSelected)
{
    if (lastRowSelected >= 0)
        removePresetNamed (manager.getPresetName (lastRowSelected));
}

void VLPresetsPanel::removePresetNamed (const juce::String& name)
{
    // A failed removal is reported under the presets file's name, but the list is still relisted
    // so it shows what the manager now holds.
    if (! manager.removePreset (name))
        reportSaveFailed();

    // Not now: the click that asked for it may belong to a row the refresh deletes or reuses.
    refresher->refreshLater();
}

void VLPresetsPanel::reportSaveFailed()
{
    if (onSaveFailed != nullptr)
        onSaveFailed ("presets.xml");
}

//==============================================================================
void VLPresetsPanel::assignedFastPresetChanged (int32_t presetIndex, int32_t slot)
{
    // Only a row that still shows that preset is set at once; anything else is listed anew.
    if (auto* item = dynamic_cast<PresetsListItem*> (presetsList->getComponentForRowNumber (presetIndex)))
        if (presetIndex >= 0 && item->shown.row == presetIndex && item->shown.name == manager.getPresetName (presetIndex))
        {
            // The slot is clamped into -1 to 15 and shifted by one into a box index. For example,
            // slot -1 gives 0 ("-"), slot 4 gives 5 ("5"), and slot 20 gives 16 ("16").
            item->fastSlotBox->setSelectedItemIndex (juce::jlimit (-1, numFastSlots - 1, slot) + 1,
                                                     juce::dontSendNotification);
            return;
        }

    refresher->refreshLater();
}

void VLPresetsPanel::loadedPresetChanged (juce::String)
{
    // Also called during a row's own remove click.
    refresher->refreshLater();
}

void VLPresetsPanel::comboBoxChanged (juce::ComboBox* box)
{
    // Only boxes placed directly in a PresetsListItem are handled.
    auto* item = dynamic_cast<PresetsListItem*> (box->getParentComponent());

    if (item == nullptr)
        return;

    // The preset the row shows, wherever the list holds it now.
    const int row = currentRowOf (item->shown);

    // A box index minus one is the slot: index 0 asks for no slot, index 3 for slot 2. A failure
    // is reported only if the preset still exists after the call, so a preset that vanished
    // meanwhile is not shown as a failed save.
    if (row >= 0 && ! manager.setAssignedFastPresetForPreset (row, box->getSelectedItemIndex() - 1)
        && currentRowOf (item->shown) >= 0)
        reportSaveFailed();

    // The box shows what the manager holds, not what was picked, when that did not happen.
    if (item->fastSlotBox->getSelectedItemIndex() != slotBoxIndexFor (item->shown.name))
        refresher->refreshLater();
}

//==============================================================================
void VLPresetsPanel::savePresetWithEnteredName (bool withSamples)
{
    const auto name = nameEditor->getText();

    if (name.isEmpty())
        return;

    // On failure the panel stays open with the typed name, so the user can try again.
    if (! manager.savePreset (name, withSamples))
    {
        reportSaveFailed();
        return;
    }

    closeButton->triggerClick();
}

//==============================================================================
void VLPresetsPanel::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();

    // When the list is hidden, only the rounded background is painted.
    g.setColour (VLColours::samplesPanelButtonsPressed);
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, w * 0.02f);

    if (! presetsList->isVisible())
        return;

    g.setColour (VLColours::panelsPresetArea);
    g.fillRoundedRectangle (presetsList->getBounds().toFloat(), w * 0.01f);

    const auto editorWidth = (float) nameEditor->getWidth();
    const auto pill = saveButton->getBounds().toFloat();
    g.setColour (VLColours::samplesPanelBG);
    // A pill as wide as the name field, centred, is drawn behind the two save buttons. A thin bar
    // in the background colour is then painted across their height at the panel's centre to split
    // them.
    g.fillRoundedRectangle ((w - editorWidth) / 2.0f, pill.getY(), editorWidth, pill.getHeight(), w * 0.02f);

    const int d = share (getWidth(), 0.5f);
    g.setColour (VLColours::samplesPanelButtonsPressed);
    g.fillRect ((getWidth() - d) / 2, saveButton->getY(), d, saveButton->getHeight());
}

void VLPresetsPanel::resized()
{
    const int w = getWidth(), h = getHeight();

    // The panel is stacked downwards from the header's height: name field, gap, save buttons, gap,
    // then the list with the MIDI button at the very bottom. Each step takes at most what `rest`
    // still holds.
    const int hh = VLPanelLayout::layOutHeader (*titleLabel, *closeButton, w, h);

    const int pad = share (w, 2.0f), iw = juce::jmax (0, w - 2 * pad);
    const int g1 = share (h, 1.0f);
    int rest = juce::jmax (0, h - hh - 2 * g1);
    int y = hh + g1;

    {
        // A negative share makes e negative, so the field grows past its slot by e on each side.
        const int eh = juce::jmin (share (h, 4.0f), rest), e = share (h, -0.2f);
        nameEditor->setBounds (2 * pad, y + e, juce::jmax (0, iw - 2 * pad), juce::jmax (0, eh - 2 * e));
        const auto font = VLPanelLayout::fitNameFieldFont (*nameEditor);
        const auto border = nameEditor->getBorder();
        // The text is centred vertically. For example, a field 40 high with a 20-high font and
        // borders of 1 and 1 gives an indent of 9.
        nameEditor->setIndents (4, (int) (((float) nameEditor->getHeight() - font.getHeight() - (float) border.getTop()
                                           - (float) border.getBottom()) / 2.0f));
        rest -= eh;
        y += eh;
    }

    {
        const int g2 = juce::jmin (share (h, 2.0f), rest);
        y += g2;
        rest -= g2;
        const int bh = juce::jmin (share (h, 5.1f), rest);
        rest -= bh;
        const int r = juce::jmax (0, iw - 2 * share (w, 10.0f));
        saveButton->setBounds (nameEditor->getX() - share (r, 0.1f), y, juce::jmax (0, nameEditor->getWidth() / 2), bh);
        // The second save button keeps the first one's size and starts a fixed share of r to its
        // right.
        saveWithSamplesButton->setBounds (saveButton->getBounds().withX (saveButton->getRight() + share (r, 0.98f)));
        y += bh;
    }

    const int g3 = juce::jmin (share (h, 1.0f), rest);
    rest -= g3;
    const int mh = juce::jmin (share (h, 4.5f), rest), e2 = share (h, -0.3f);
    // The MIDI button is placed at the bottom of what remains, and the list takes the height above
    // it.
    saveAsMidiButton->setBounds (pad + share (w, 2.0f), y + rest - mh + e2, juce::jmax (0, iw - 2 * share (w, 2.0f)),
                                 juce::jmax (0, mh - 2 * e2));

    presetsList->setBounds (pad + share (w, 2.0f), y + share (h, 2.0f), juce::jmax (0, iw - 2 * share (w, 2.0f)),
                            juce::jmax (0, rest - mh - 2 * share (h, 2.0f)));
    presetsList->setRowHeight (juce::jmax (1, share (h, 5.0f)));
    // The row height has just changed, so the rows are refilled at once rather than later.
    refresher->refreshNow();
}
