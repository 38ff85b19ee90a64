/*
 * Declares a look that overrides the three text-button hooks: background fill, label font and
 * label drawing.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The save-as-kit panel's "SAVE": a softly rounded block, the accent colour while pressed.
class VLSaveKitPanelButtonLAF : public juce::LookAndFeel_V4
{
public:
    VLSaveKitPanelButtonLAF();
    ~VLSaveKitPanelButtonLAF() override;

    // Only the down flag picks the fill; backgroundColour and the highlight flag are not used.
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    // Sized from buttonHeight alone.
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLSaveKitPanelButtonLAF)
};
