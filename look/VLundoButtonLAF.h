#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The header's undo button: a dark pill with the undo arrow, red while pressed.
class VLundoButtonLAF : public juce::LookAndFeel_V4
{
public:
    VLundoButtonLAF();
    ~VLundoButtonLAF() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLundoButtonLAF)
};
