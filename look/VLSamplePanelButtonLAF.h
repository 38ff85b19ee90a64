#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The samples panel's rounded buttons: "Load Sample" and "Import Audio" with an arrow at their
// right end, and "Clear Sample" without one. They darken while pressed.
class VLSamplePanelButtonLAF : public juce::LookAndFeel_V4
{
public:
    // withIcon: the look draws the import arrow.
    explicit VLSamplePanelButtonLAF (bool withIcon);
    ~VLSamplePanelButtonLAF() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    const bool withIcon;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLSamplePanelButtonLAF)
};
