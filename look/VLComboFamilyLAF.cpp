/*
 * Implements the shared combo look from the stored Style. The box is drawn as a pill with an
 * optional chevron, and the label is placed by the Style's shares. Menu items get a dark
 * highlight, and the ticked item's text is drawn in the accent colour. Menu fonts pass through
 * popupMenuFontOfHeight, which clamps the height. isAccented is the hook a derived look overrides;
 * here it always answers no, so the box takes the style's background.
 */
#include "VLComboFamilyLAF.h"

#include "VLColours.h"
#include "VLFonts.h"
#include "VLLookDrawing.h"

VLComboFamilyLAF::VLComboFamilyLAF (const Style& s) : style (s) {}

VLComboFamilyLAF::~VLComboFamilyLAF() = default;

bool VLComboFamilyLAF::isAccented (juce::ComboBox&) const
{
    return false;
}

void VLComboFamilyLAF::drawPopupMenuBackground (juce::Graphics& g, int, int)
{
    g.fillAll (style.background);
}

void VLComboFamilyLAF::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool, bool isActive,
                                          bool isHighlighted, bool isTicked, bool, const juce::String& text,
                                          const juce::String&, const juce::Drawable*, const juce::Colour*)
{
    const auto r = area.reduced (1);

    if (isActive && isHighlighted)
    {
        g.setColour (VLColours::darkText);
        g.fillRect (r);
    }

    const auto width = static_cast<float> (r.getWidth());
    // Left-aligned items take 10 % of the width but at least 5 pixels; centred items take 5 % but
    // at most 5. With a width of 200 that is 20 and 5, and with 40 it is 5 and 2.
    const auto inset = style.itemsOnTheLeft ? juce::jmax (static_cast<int> (width * 0.1f), 5)
                                            : juce::jmin (static_cast<int> (width * 0.05f), 5);

    g.setColour (isTicked ? VLColours::gradientRight : VLColours::whiteText);
    g.setFont (popupMenuFontOfHeight (static_cast<float> (r.getHeight()) * style.itemFontShare));
    // jmax keeps the text width from going negative when the two insets exceed a narrow item.
    g.drawFittedText (text, r.getX() + inset, r.getY(), juce::jmax (0, r.getWidth() - 2 * inset), r.getHeight(),
                      style.itemsOnTheLeft ? juce::Justification::centredLeft : juce::Justification::centred, 1);
}

juce::Font VLComboFamilyLAF::getPopupMenuFont()
{
    return VLFonts::wavehausBold (22.0f, 0.1f);
}

juce::Font VLComboFamilyLAF::popupMenuFontOfHeight (float height)
{
    // NaN would pass a plain clamp unchanged.
    return getPopupMenuFont().withHeight (std::isnan (height) ? 0.1f : juce::jlimit (0.1f, 10000.0f, height));
}

void VLComboFamilyLAF::getIdealPopupMenuItemSize (const juce::String& text, bool, int standardMenuItemHeight,
                                                  int& idealWidth, int& idealHeight)
{
    auto font = getPopupMenuFont();

    if (standardMenuItemHeight > 0)
    {
        // The font may be at most the item height over 1.3: a 26-pixel standard item caps it at
        // 20, so the default 22-pixel font shrinks.
        const auto tallest = static_cast<float> (standardMenuItemHeight) / 1.3f;

        if (font.getHeight() > tallest)
            font = popupMenuFontOfHeight (tallest);

        idealHeight = standardMenuItemHeight;
    }
    else
    {
        // Without a standard height the item fits the font: 22 × 1.3 = 28.6 rounds to 29.
        idealHeight = juce::roundToInt (font.getHeight() * 1.3f);
    }

    // The item's height is added as room around the measured text.
    idealWidth = static_cast<int> (std::ceil (font.getStringWidthFloat (text))) + idealHeight;
}

juce::Component* VLComboFamilyLAF::getParentComponentForMenuOptions (const juce::PopupMenu::Options& options)
{
    return options.getParentComponent();
}

void VLComboFamilyLAF::drawComboBox (juce::Graphics& g, int, int, bool, int, int, int, int, juce::ComboBox& box)
{
    const auto w = static_cast<float> (box.getWidth());
    const auto h = static_cast<float> (box.getHeight());
    const auto open = box.isPopupActive();
    // The bottom corners go square only while the menu is open and the style asks for it.
    const auto roundBottom = ! (open && style.squareBottomWhileOpen);
    // A radius of half the height makes the ends fully round.
    const auto corner = h * 0.5f;

    juce::Path shape;
    shape.addRoundedRectangle (0.0f, 0.0f, w, h, corner, corner, true, true, roundBottom, roundBottom);

    if (isAccented (box))
        g.setGradientFill (VLLookDrawing::accentGradient (w));
    else
        g.setColour (style.background);

    g.fillPath (shape);

    if (style.arrowAreaShare <= 0.0f)
        return;

    // jmin keeps a share above 1 inside the box. With a width of 200 and a share of 0.1, a is 20
    // and the chevron centres at x = 190. With a height of 30, its arms reach 4.5 sideways and 1.8
    // up and down from the centre.
    const auto a = juce::jmin (w, w * style.arrowAreaShare);
    const auto cx = w - a + a / 2.0f;
    const auto cy = h / 2.0f;
    const auto dx = h * 0.15f;
    const auto dy = h * 0.06f;

    g.setColour (open ? VLColours::selectedControl : VLColours::whiteText);
    g.drawLine (cx - dx, cy - dy, cx, cy + dy, 1.0f);
    g.drawLine (cx + dx, cy - dy, cx, cy + dy, 1.0f);
}

void VLComboFamilyLAF::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    const auto w = box.getWidth();
    const auto h = box.getHeight();
    // With a width of 200 and both shares at 0.1: left is 20, rest is 180, cut is 18, and the
    // label gets 162 pixels.
    const auto left = juce::jmin (w, static_cast<int> (static_cast<float> (w) * style.labelLeftShare));
    const auto rest = w - left;
    const auto cut = juce::jmin (rest, static_cast<int> (static_cast<float> (rest) * style.labelCutShare));

    label.setFont (VLFonts::wavehausBold (static_cast<float> (h) * style.labelFontShare, 0.1f));

    // Otherwise the label keeps whatever justification it already has.
    if (style.centredLabel)
        label.setJustificationType (juce::Justification::centred);

    label.setBounds (left, 0, rest - cut, h);
}

void VLComboFamilyLAF::drawComboBoxTextWhenNothingSelected (juce::Graphics& g, juce::ComboBox& box, juce::Label& label)
{
    // Where a chosen item's text shows (the framework's own puts it at the box's corner), dimmed.
    g.setColour (VLColours::greyText);
    g.setFont (label.getFont());
    // Subtracting the label's border gives the same rectangle the label's own text uses.
    g.drawFittedText (box.getTextWhenNothingSelected(), getLabelBorderSize (label).subtractedFrom (label.getBounds()),
                      label.getJustificationType(), 1, label.getMinimumHorizontalScale());
}
