/*
 * Edits a count from 0 up to the manager's sequence length, using two repeating buttons and a
 * horizontal drag across the value box, and reports each change to listeners. A button press opens
 * its undo action through VLStepperButton, while a drag in the value box opens one in mouseDown.
 * mouseUp closes either action, because the stepper also hears the buttons' mouse events.
 */
#include "VLStepsStepper.h"

#include "look/VLLook.h"

namespace
{
    using VLLook::share;
}

VLStepsStepper::VLStepsStepper (VLManager& m)
    : manager (m),
      decButton ({}, *VLImages::images().diceDecInactive, *VLImages::images().diceDecActive, 38.0f),
      incButton ({}, *VLImages::images().diceIncInactive, *VLImages::images().diceIncActive, 38.0f)
{
    auto& undo = manager.undoManager;
    constexpr int period = StepperButton::repeatPeriodMs;
    // The increment button waits longer than the decrement button before its first repeat.
    decButton.attachTo (*this, undo, [this] { step (-1); }, StepperButton::repeatDelayMs, period);
    incButton.attachTo (*this, undo, [this] { step (1); }, StepperButton::slowRepeatDelayMs, period);
}

VLStepsStepper::~VLStepsStepper()
{
    // attachTo registered this stepper as a mouse listener on each button, so it is removed here
    // while the buttons still exist.
    decButton.removeMouseListener (this);
    incButton.removeMouseListener (this);
}

void VLStepsStepper::step (int delta)
{
    // A step that would leave 0..sequenceLength changes nothing; for example, with a length of 16,
    // a value of 16 stays 16 on +1.
    const int next = (int) value + delta;

    if (next >= 0 && next <= (int) manager.sequenceLength)
    {
        value = (uint8_t) next;
        report();
    }

    repaint();
}

void VLStepsStepper::report()
{
    listeners.call ([this] (Listener& l) { l.stepsChanged (value); });
}

void VLStepsStepper::mouseDown (const juce::MouseEvent& e)
{
    // A button press has opened its undo action already, before its first step.
    if (e.eventComponent == &decButton || e.eventComponent == &incButton)
        return;

    const int W = getWidth(), H = getHeight();
    const int c = share (W, 3);
    const auto at = e.getEventRelativeTo (this).position;
    // The value box lies to the right of the square icon area of width H, inset by c on every
    // side; the buttons' x positions start from the same edge.
    const auto valueBox = juce::Rectangle<float> ((float) (c + H), (float) c, (float) juce::jmax (W - 2 * c - H, 0),
                                                  (float) (H - 2 * c));

    if (valueBox.contains (at))
    {
        dragging = true;
        dragStartValue = value;
        // A value drag is a gesture of its own, as a button press is.
        manager.undoManager.startUndoableAction();
    }
}

void VLStepsStepper::mouseDrag (const juce::MouseEvent& e)
{
    // Drags that arrive from the buttons are ignored; only a drag that began in the value box
    // moves the value.
    if (! dragging || e.eventComponent != this)
        return;

    const auto length = (int) manager.sequenceLength;
    // The delta is measured from the press and clamped, so dragging back undoes the change. For
    // example, with a width of 100, dragScale is 200, and a length of 16 with a 50 px drag gives
    // ceil(50*16/200) = 4.
    value = (uint8_t) juce::jlimit (0, length, dragStartValue + StepperButton::dragDelta (e, length, dragScale));
    report();
}

void VLStepsStepper::mouseUp (const juce::MouseEvent&)
{
    dragging = false;
    manager.undoManager.endUndoableAction();
}

void VLStepsStepper::resized()
{
    const int W = getWidth(), H = getHeight();
    const int c = share (W, 3);
    const int r = juce::jmax (W - 2 * c - H, 0);
    // Each button is share(r, 30) wide, never wider than the box; decrement sits at the box's left
    // end and increment at its right end.
    const int e = juce::jmin (share (r, 30), r);
    const int h = juce::jmax (H - 2 * c, 0);

    decButton.setBounds (c + H, c, e, h);
    incButton.setBounds (c + H + r - e, c, e, h);
    // dragScale is twice the width, so a drag of twice the stepper's width runs through the whole
    // range.
    dragScale = (float) (200 * W) * 0.01f;
}

void VLStepsStepper::paint (juce::Graphics& g)
{
    const auto W = (float) getWidth(), H = (float) getHeight();
    const auto c = (float) (3 * getWidth()) * 0.01f;
    const auto s = juce::jmin (W, H);
    const auto i = (float) (28 * getHeight()) * 0.01f;

    VLImages::images().steps->drawWithin (
        g, { c + i, i, juce::jmax (s - 2.0f * i, 0.0f), juce::jmax (H - 2.0f * i, 0.0f) },
        juce::RectanglePlacement::centred, 1.0f);

    // The pill behind the number starts past the icon square, whose side is the smaller of the
    // width and the height.
    const juce::Rectangle<float> box (s + c, c, juce::jmax (W - s - 2.0f * c, 0.0f), juce::jmax (H - 2.0f * c, 0.0f));
    g.setColour (VLColours::selectedControl);
    g.fillRoundedRectangle (box, box.getHeight() * 0.5f);

    g.setColour (VLColours::whiteText);
    g.setFont (VLFonts::wavehausBold ((float) (40 * getHeight()) * 0.01f, 0.1f));
    // With a single line allowed, drawFittedText squeezes the number to fit the pill.
    g.drawFittedText (juce::String (value), box.toNearestInt(), juce::Justification::centred, 1);
}
