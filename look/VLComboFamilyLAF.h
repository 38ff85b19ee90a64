#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// What the combo boxes of the interface have in common: a pill-shaped box whose label and
// chevron sit where the look's style says, and a plain menu whose current choice is drawn in
// the accent colour. Each combo look states only its style and, where it has one, its rule
// for filling the box with the accent gradient.
class VLComboFamilyLAF : public juce::LookAndFeel_V4
{
public:
    ~VLComboFamilyLAF() override;

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    juce::Font getPopupMenuFont() override;
    void getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator, int standardMenuItemHeight,
                                    int& idealWidth, int& idealHeight) override;
    // Whatever parent the menu's options name: none makes the menu a window of its own, which
    // shows on any desktop and over a plug-in window alike.
    juce::Component* getParentComponentForMenuOptions (const juce::PopupMenu::Options&) override;
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
    void drawComboBoxTextWhenNothingSelected (juce::Graphics&, juce::ComboBox&, juce::Label&) override;

protected:
    struct Style
    {
        juce::Colour background;           // the menu and the box when not accented
        float itemFontShare;               // of the item's height
        bool itemsOnTheLeft;               // else centred
        bool squareBottomWhileOpen;        // so the open box joins its menu
        float arrowAreaShare;              // the chevron centres in this last share of the width; 0: none
        float labelLeftShare;              // of the width
        float labelCutShare;               // of what is right of the label's left edge
        float labelFontShare;              // of the height
        bool centredLabel;
    };

    explicit VLComboFamilyLAF (const Style&);

    // Whether the box shows the accent gradient instead of its plain background.
    virtual bool isAccented (juce::ComboBox&) const;

    // The menu's font at another height (clamped like every font of the interface).
    juce::Font popupMenuFontOfHeight (float height);

private:
    const Style style;

    JUCE_DECLARE_NON_COPYABLE (VLComboFamilyLAF)
};
