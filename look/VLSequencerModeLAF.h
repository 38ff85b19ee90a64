#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The dice panel's sequencer-mode buttons: their label only (the panel marks the current mode).
class VLSequencerModeLAF : public juce::LookAndFeel_V4
{
public:
    VLSequencerModeLAF();
    ~VLSequencerModeLAF() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLSequencerModeLAF)
};
