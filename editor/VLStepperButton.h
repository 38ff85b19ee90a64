#pragma once

#include <functional>

#include <juce_gui_basics/juce_gui_basics.h>

class VLUndoManager;

// A decrement or increment button of the steppers: acts once on the press, then repeats while
// held. onPress runs before the button acts, so a stepper can open its undo action ahead of
// the first change.
class VLStepperButton : public juce::DrawableButton
{
public:
    // insetPercent: the image keeps this percentage of the width free on every side; 0 leaves
    // the framework's fitted placement.
    VLStepperButton (const juce::String& name, const juce::Drawable& normal, const juce::Drawable& down,
                     float insetPercent = 0.0f);
    ~VLStepperButton() override;

    // Makes the button a child of its stepper: the action runs on the press, after
    // initialDelayMs, then every periodMs while held; the press opens an undo action first, and
    // the stepper hears the button's mouse events (its release closes the action).
    void attachTo (juce::Component& stepper, VLUndoManager& undo, std::function<void()> action, int initialDelayMs,
                   int periodMs);

    // The dice and steps steppers' auto-repeat: the first repeat after repeatDelayMs (a slow
    // button's after slowRepeatDelayMs), then one every repeatPeriodMs.
    static constexpr int repeatDelayMs = 300, slowRepeatDelayMs = 500, repeatPeriodMs = 80;

    // How far a stepper's horizontal value drag has gone: span values per scale pixels, rounded up.
    static int dragDelta (const juce::MouseEvent& e, int span, float scale);

    juce::Rectangle<float> getImageBounds() const override;
    void mouseDown (const juce::MouseEvent& e) override;
    // A held button pauses its repeats while the pointer is off it, and goes on when it is back.
    void mouseDrag (const juce::MouseEvent& e) override;

    std::function<void()> onPress;

private:
    const float insetPercent;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLStepperButton)
};
