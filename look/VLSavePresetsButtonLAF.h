#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The presets panel's "Save" and "Save + Samples" buttons, which sit side by side on one pill:
// text only at rest; while pressed a button lights up in the accent colour, square on the side
// that faces the other button and rounded on its outer side.
class VLSavePresetsButtonLAF : public juce::LookAndFeel_V4
{
public:
    // isLeft: the look of the left button of the pair ("Save").
    explicit VLSavePresetsButtonLAF (bool isLeft);
    ~VLSavePresetsButtonLAF() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    const bool isLeft;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLSavePresetsButtonLAF)
};
