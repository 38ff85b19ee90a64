#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Buttons without any background: an image button shows only its image, a text button only its
// text, grey at rest and white while pressed or on.
class VLHeaderButtonLAF : public juce::LookAndFeel_V4
{
public:
    VLHeaderButtonLAF();
    ~VLHeaderButtonLAF() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawDrawableButton (juce::Graphics&, juce::DrawableButton&,
                             bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLHeaderButtonLAF)
};
