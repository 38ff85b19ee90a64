#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The toggle of a track's infinity mode (a new roll every N passes through the play range):
// the infinity sign, lit while on, with a dot beneath it. The control panel applies its state.
class VLInfinityButton : public juce::Button
{
public:
    VLInfinityButton();
    ~VLInfinityButton() override;

    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLInfinityButton)
};
