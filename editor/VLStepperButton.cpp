#include "VLStepperButton.h"

#include "engine/VLUndoManager.h"

VLStepperButton::VLStepperButton (const juce::String& name, const juce::Drawable& normal, const juce::Drawable& down,
                                  float inset)
    : juce::DrawableButton (name, juce::DrawableButton::ImageFitted), insetPercent (inset)
{
    setImages (&normal, nullptr, &down);
    setColour (juce::DrawableButton::backgroundOnColourId, juce::Colours::transparentBlack);
    setTriggeredOnMouseDown (true);
    // A key must not start a step whose release never comes to close its undo action.
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);
}

VLStepperButton::~VLStepperButton() = default;

void VLStepperButton::attachTo (juce::Component& stepper, VLUndoManager& undo, std::function<void()> action,
                                int initialDelayMs, int periodMs)
{
    onPress = [&undo] { undo.startUndoableAction(); };
    onClick = std::move (action);
    setRepeatSpeed (initialDelayMs, periodMs);
    addMouseListener (&stepper, false);
    stepper.addAndMakeVisible (*this);
}

int VLStepperButton::dragDelta (const juce::MouseEvent& e, int span, float scale)
{
    const auto dx = juce::roundToInt (e.position.x - e.mouseDownPosition.x);
    return (int) std::ceil ((float) dx * (float) span / scale);
}

juce::Rectangle<float> VLStepperButton::getImageBounds() const
{
    if (insetPercent <= 0.0f)
        return juce::DrawableButton::getImageBounds();

    return getLocalBounds().toFloat().reduced (insetPercent * (float) getWidth() * 0.01f);
}

void VLStepperButton::mouseDown (const juce::MouseEvent& e)
{
    if (onPress)
        onPress();

    juce::DrawableButton::mouseDown (e);
}

void VLStepperButton::mouseDrag (const juce::MouseEvent& e)
{
    // The framework keeps a button that acts on the press down wherever the pointer goes; one
    // that acts on the release is up while the pointer is off it, which stops its repeats, and
    // down again with its repeats when the pointer is back. The press has acted already.
    setTriggeredOnMouseDown (false);
    juce::DrawableButton::mouseDrag (e);
    setTriggeredOnMouseDown (true);
}
