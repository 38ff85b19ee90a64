#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The gradient pill behind a switch's choice: the current sequencer mode button, the chosen
// half of the 16/32 switch. Its owner places it and slides it on the desktop's animator.
class VLModeIndicator : public juce::Component
{
public:
    VLModeIndicator();
    ~VLModeIndicator() override;

    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLModeIndicator)
};
