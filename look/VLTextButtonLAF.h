#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Filled pill buttons with white text ("Set", "Reset", "Clear"): the accent colour while
// pressed, the panel colour otherwise, whatever the toggle state.
class VLTextButtonLAF : public juce::LookAndFeel_V4
{
public:
    VLTextButtonLAF();
    ~VLTextButtonLAF() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLTextButtonLAF)
};
