/*
 * Edits the minimum and maximum of one aspect's dice range. Four stepper buttons handle repeated
 * clicks through attachTo with the shared undo manager, and a horizontal drag on a value box is
 * handled in the mouse callbacks. Every change updates min or max here and then calls the
 * listeners, which are expected to write the value into the dice and echo it back. maxArea and
 * minArea come from resized and serve both hit-testing and painting, so a layout has to exist
 * before drags work.
 */
#include "VLDiceStepper.h"

#include "VLTrackStepView.h"
#include "engine/VLGlobal.h"
#include "look/VLLook.h"

namespace
{
    using VLLook::share;
}

// The fixed limits come from the global dice range of this aspect.
VLDiceStepper::VLDiceStepper (VLManager& m, VLSequencerMode aspect)
    : manager (m),
      mode (aspect),
      lowerBound (VLGlobal::diceRange[toIndex (aspect)].getStart()),
      upperBound (VLGlobal::diceRange[toIndex (aspect)].getEnd()),
      maxDecButton ("maxDec", *VLImages::images().diceDecInactive, *VLImages::images().diceDecActive, 38.0f),
      maxIncButton ("maxInc", *VLImages::images().diceIncInactive, *VLImages::images().diceIncActive, 38.0f),
      minDecButton ("minDec", *VLImages::images().diceDecInactive, *VLImages::images().diceDecActive, 38.0f),
      minIncButton ("minInc", *VLImages::images().diceIncInactive, *VLImages::images().diceIncActive, 38.0f)
{
    auto& undo = manager.undoManager;
    // Only the button that raises MIN waits the slower delay before it starts repeating.
    constexpr int delay = StepperButton::repeatDelayMs, period = StepperButton::repeatPeriodMs;
    maxDecButton.attachTo (*this, undo, [this] { stepMax (-1); }, delay, period);
    maxIncButton.attachTo (*this, undo, [this] { stepMax (1); }, delay, period);
    minDecButton.attachTo (*this, undo, [this] { stepMin (-1); }, delay, period);
    minIncButton.attachTo (*this, undo, [this] { stepMin (1); }, StepperButton::slowRepeatDelayMs, period);
}

VLDiceStepper::~VLDiceStepper()
{
    // Removes this component as a mouse listener from each of its four buttons before they are
    // destroyed.
    for (auto* button : { &maxDecButton, &maxIncButton, &minDecButton, &minIncButton })
        button->removeMouseListener (this);
}

int VLDiceStepper::maxLimit() const
{
    // Reads the sequence length on every call, so a later change to the length applies to the next
    // step or drag.
    return mode == VLSequencerMode::steps ? (int) manager.sequenceLength : upperBound;
}

void VLDiceStepper::stepMax (int delta)
{
    // MAX goes down only while it is above MIN and goes up only while it is below the limit. With
    // min = max = 3, a decrement does nothing, but the stepper still repaints.
    if (delta < 0 ? max > min : max < maxLimit())
    {
        max += delta;
        listeners.call ([this] (Listener& l) { l.maxChanged (mode, max); });
    }
    repaint();
}

void VLDiceStepper::stepMin (int delta)
{
    // MIN goes down only to lowerBound and goes up only until it equals MAX.
    if (delta < 0 ? min > lowerBound : min < max)
    {
        min += delta;
        listeners.call ([this] (Listener& l) { l.minChanged (mode, min); });
    }
    repaint();
}

bool VLDiceStepper::isOwnButton (const juce::Component* c) const
{
    // Events from the buttons also reach this component, so handlers use this check to tell them
    // apart from presses on the value boxes.
    return c == &maxDecButton || c == &maxIncButton || c == &minDecButton || c == &minIncButton;
}

//==============================================================================
void VLDiceStepper::mouseDown (const juce::MouseEvent& e)
{
    // A button press has opened its undo action already, before its first step.
    if (isOwnButton (e.eventComponent))
        return;

    // The position is taken in this component's coordinates, because the event may have started on
    // a child.
    const auto at = e.getEventRelativeTo (this).getPosition();

    // A press outside both boxes leaves dragging false, so no undo action opens and mouseDrag does
    // nothing.
    if (maxArea.contains (at))
    {
        dragging = draggingMax = true;
        dragStartValue = max;
    }
    else if (minArea.contains (at))
    {
        dragging = true;
        draggingMax = false;
        dragStartValue = min;
    }

    // A value drag is a gesture of its own, as a button press is.
    if (dragging)
        manager.undoManager.startUndoableAction();
}

void VLDiceStepper::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragging || isOwnButton (e.eventComponent))
        return;

    // Measures the drag from the value at the press, over the full span of the bounds, scaled by
    // dragScale. The result is clamped so that MAX stays between MIN and the limit and MIN stays
    // between lowerBound and MAX. Listeners are called on every drag event, even when the value is
    // unchanged.
    const auto v = dragStartValue + StepperButton::dragDelta (e, upperBound - lowerBound, dragScale);

    if (draggingMax)
    {
        max = v < min ? min : juce::jmin (v, maxLimit());
        listeners.call ([this] (Listener& l) { l.maxChanged (mode, max); });
    }
    else
    {
        min = v < lowerBound ? lowerBound : juce::jmin (v, max);
        listeners.call ([this] (Listener& l) { l.minChanged (mode, min); });
    }
}

void VLDiceStepper::mouseUp (const juce::MouseEvent&)
{
    dragging = false;
    manager.undoManager.endUndoableAction();
}

//==============================================================================
void VLDiceStepper::resized()
{
    const int W = getWidth(), H = getHeight();
    // For W = 400 the inset c is 6 px on each side. The MIN box sits just after the label strip,
    // and the MAX box sits flush with the right edge, taking only the width the MIN box leaves.
    const int c = (int) ((float) W * 1.5f * 0.01f);
    const int h = juce::jmax (H - 2 * c, 0);
    const int labelWidth = share (W, 23), boxWidth = share (W, 26);
    const int r = juce::jmax (W - 2 * c - labelWidth, 0);

    const int minWidth = juce::jmin (boxWidth, r);
    minArea = { c + labelWidth, c, minWidth, h };
    const int maxWidth = juce::jmin (boxWidth, r - minWidth);
    maxArea = { c + labelWidth + r - maxWidth, c, maxWidth, h };

    // Button width comes from the MIN box width, and each box has its decrement at the left edge
    // and its increment at the right, both from top down to the box's bottom.
    const int g = juce::jmin (share (minArea.getWidth(), 30), minArea.getWidth());
    const int top = share (H, 11);
    const auto place = [&] (juce::Button& button, int x, const juce::Rectangle<int>& box)
    {
        button.setBounds (x, top, g, juce::jmax (0, box.getBottom() - top));
    };
    place (maxDecButton, maxArea.getX(), maxArea);
    place (maxIncButton, maxArea.getRight() - g, maxArea);
    place (minDecButton, minArea.getX(), minArea);
    place (minIncButton, minArea.getRight() - g, minArea);

    // The drag scale equals the width, so a 400 px stepper gives 400.
    dragScale = (float) (100 * W) * 0.01f;
}

juce::String VLDiceStepper::valueText (int value) const
{
    return VLTrackStepView::valueText (mode, value);
}

void VLDiceStepper::paint (juce::Graphics& g)
{
    const int W = getWidth(), H = getHeight();

    g.setColour (VLColours::selectedControl);
    // Each box is a pill, with a corner radius of half its height.
    for (const auto& box : { minArea, maxArea })
        g.fillRoundedRectangle (box.toFloat(), (float) box.getHeight() * 0.5f);

    g.setColour (VLColours::whiteText);
    g.setFont (VLFonts::wavehausBold ((float) (40 * H) * 0.01f, 0.1f));

    const int labelShift = share (W, 22);
    // The labels are drawn in the value boxes shifted left, so they land in the label strip beside
    // them.
    g.drawText ("MIN", minArea.translated (-labelShift, 0), juce::Justification::centred, true);
    g.drawText ("MAX", maxArea.translated (-labelShift, 0), juce::Justification::centred, true);

    g.drawFittedText (valueText (min), minArea, juce::Justification::centred, 1);
    g.drawFittedText (valueText (max), maxArea, juce::Justification::centred, 1);
}
