#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The standalone application's "Play"/"Stop" toggle in the bottom bar: its text on the left and
// a round button at its right end with a blue play arrow while stopped and a red stop square
// while playing; the disc darkens while pressed.
class VLTransportToggleLAF : public juce::LookAndFeel_V4
{
public:
    VLTransportToggleLAF();
    ~VLTransportToggleLAF() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLTransportToggleLAF)
};
