/*
 * Declares a look that strips a text button down to its label. It overrides the background, the
 * font and the text drawing of LookAndFeel_V4 and keeps everything else the framework draws.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The samples panel's "CLOSE" text button: white text alone, fading to half while pressed.
class VLCloseButtonTextLAF : public juce::LookAndFeel_V4
{
public:
    VLCloseButtonTextLAF();
    ~VLCloseButtonTextLAF() override;

    // Overridden to paint nothing, so no background colour ever shows.
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLCloseButtonTextLAF)
};
