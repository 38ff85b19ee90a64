#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The "Save Kit" and "Load Kit" buttons of the kit box beside the sample buttons: text only,
// lighter under the mouse and in the accent colour while pressed. The box draws their pill.
class VLSaveLoadKitButtonLAF : public juce::LookAndFeel_V4
{
public:
    VLSaveLoadKitButtonLAF();
    ~VLSaveLoadKitButtonLAF() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLSaveLoadKitButtonLAF)
};
