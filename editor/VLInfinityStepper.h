#pragma once

#include <functional>

#include <juce_gui_basics/juce_gui_basics.h>

#include "VLStepperButton.h"
#include "engine/VLManager.h"

// The up/down stepper of the infinity loop count, 1 to 32. Each step is reported through
// onValueChange; the shown value comes back from the track. One press, with its repeats, is
// one undoable action.
class VLInfinityStepper : public juce::Component
{
public:
    explicit VLInfinityStepper (VLManager& manager);
    ~VLInfinityStepper() override;

    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    std::function<void (uint8_t)> onValueChange;
    VLManager& manager;
    const uint8_t minValue = 1;
    const uint8_t maxValue = 32;
    uint8_t value = 1;
    VLStepperButton incButton, decButton;

private:
    void step (int delta);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLInfinityStepper)
};
