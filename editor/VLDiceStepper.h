#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "VLStepperButton.h"
#include "engine/VLManager.h"

// Shows and edits the dice range (MIN and MAX) of one aspect: a decrement and an increment
// button on each value, with auto-repeat, and a horizontal drag on a value. It changes its own
// values and reports them; the owner writes them back once the dice have them. A button press
// and a value drag are one undoable action each.
class VLDiceStepper : public juce::Component
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void maxChanged (VLSequencerMode, int) {}
        virtual void minChanged (VLSequencerMode, int) {}
    };

    using StepperButton = VLStepperButton;

    VLDiceStepper (VLManager& manager, VLSequencerMode mode);
    ~VLDiceStepper() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    // The text a value is shown as in this stepper's aspect.
    juce::String valueText (int value) const;

    VLManager& manager;
    const VLSequencerMode mode;
    const int lowerBound, upperBound;
    int min = 0, max = 0;
    StepperButton maxDecButton, maxIncButton, minDecButton, minIncButton;
    bool dragging = false, draggingMax = false;
    int dragStartValue = 0;
    float dragScale = 0.0f;
    juce::Rectangle<int> maxArea, minArea;
    juce::ListenerList<Listener> listeners;

private:
    // The highest MAX: the sequence length for the steps aspect, else the bound.
    int maxLimit() const;
    // One step of MAX or MIN, never past the bound or the other value.
    void stepMax (int delta);
    void stepMin (int delta);
    bool isOwnButton (const juce::Component* c) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLDiceStepper)
};
