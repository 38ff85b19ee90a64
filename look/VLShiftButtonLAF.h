#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The control panel's two pattern-shift buttons either side of the play-range bar: a dim
// rounded plate with a chevron pointing the way the pattern moves, light at rest and dark
// while pressed. One look per direction.
class VLShiftButtonLAF : public juce::LookAndFeel_V4
{
public:
    // isLeft: the chevron points left (the button that moves the pattern one step earlier).
    explicit VLShiftButtonLAF (bool isLeft);
    ~VLShiftButtonLAF() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    // A drawable button with this look gets the same plate and chevron.
    void drawDrawableButton (juce::Graphics&, juce::DrawableButton&,
                             bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    const bool isLeft;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLShiftButtonLAF)
};
