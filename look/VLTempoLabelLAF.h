/*
 * Declares a look that makes a text button pass for a label by overriding its background, font and
 * text hooks.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The header's tempo as bare text: white, grey while pressed.
class VLTempoLabelLAF : public juce::LookAndFeel_V4
{
public:
    VLTempoLabelLAF();
    ~VLTempoLabelLAF() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    // The height argument is not used; 40 % of the button's own height sets the size.
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLTempoLabelLAF)
};
