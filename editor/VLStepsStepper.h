#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "VLStepperButton.h"
#include "engine/VLManager.h"

// Shows and edits the dense-steps count (how many steps a density roll makes dense): a
// decrement and an increment button with auto-repeat, and a horizontal drag on the value. It
// reports its own changes; the owner writes the value back once the dice have it. A button
// press and a value drag are one undoable action each.
class VLStepsStepper : public juce::Component
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void stepsChanged (unsigned char) {}
    };

    using StepperButton = VLStepperButton;

    explicit VLStepsStepper (VLManager& manager);
    ~VLStepsStepper() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    VLManager& manager;
    uint8_t value = 0;
    StepperButton decButton, incButton;
    bool dragging = false;
    int dragStartValue = 0;
    float dragScale = 0.0f;
    juce::ListenerList<Listener> listeners;

private:
    void step (int delta);
    void report();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLStepsStepper)
};
