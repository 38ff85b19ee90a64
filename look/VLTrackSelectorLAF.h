#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The control panel's track selector: "ALL" and the track buttons "1" to "4", pills that show
// the accent gradient while selected. A track button (component ID "t1" to "t4") carries a
// small waveform icon left of its number; "ALL" ("t0") centres its text.
class VLTrackSelectorLAF : public juce::LookAndFeel_V4
{
public:
    VLTrackSelectorLAF();
    ~VLTrackSelectorLAF() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLTrackSelectorLAF)
};
