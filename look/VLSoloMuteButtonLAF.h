#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The round solo ("S") and mute ("M") buttons of each sequencer row, stacked solo above mute:
// a dark disc that lights up while on, solo in the first accent colour and mute in the second.
// The two discs sit a little closer together than the buttons do, by their text.
class VLSoloMuteButtonLAF : public juce::LookAndFeel_V4
{
public:
    // isSolo: the look of the solo buttons; otherwise of the mute buttons.
    explicit VLSoloMuteButtonLAF (bool isSolo);
    ~VLSoloMuteButtonLAF() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    const bool isSolo;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLSoloMuteButtonLAF)
};
