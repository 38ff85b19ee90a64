/*
 * Turns pointer gestures on a horizontal bar into a range of whole steps, start and end, over the
 * manager's sequence length, and draws that range as a gradient pill with a knob at each end. A
 * press picks a drag mode from where it lands: an edge zone, inside the range, or beside it. Each
 * later drag then moves one edge or the whole range a whole step at a time, calling changed and
 * the listeners only when a value really changes. changed opens an action on the manager's undo
 * manager, and mouseUp, a double-click or a new sequence length closes it. resized must set
 * stepWidth before the step maths holds.
 */
#include "VLRangeBar.h"

#include "engine/VLManager.h"
#include "look/VLColours.h"

// The end starts at the sequence's last step and start keeps its default 0, so a new bar covers
// the whole sequence.
VLRangeBar::VLRangeBar (VLManager& m)
    : manager (m), end ((uint8_t) (m.sequenceLength - 1))
{
}

VLRangeBar::~VLRangeBar()
{
    // The blink must not touch a bar that is gone.
    juce::Desktop::getInstance().getAnimator().cancelAnimation (this, false);
}

uint8_t VLRangeBar::lastIndex() const noexcept
{
    // The int arithmetic with jmax makes a length of 0 give 0 rather than a negative index.
    return (uint8_t) juce::jmax (0, manager.sequenceLength - 1);
}

uint8_t VLRangeBar::stepAt (float x) const noexcept
{
    // Before the first layout, or at zero width, every x maps to step 0 and no division by zero
    // happens.
    if (stepWidth <= 0.0f)
        return 0;

    // Example: width 320 over 16 steps gives stepWidth 20, so x 45 falls in step 2.
    return (uint8_t) (int) std::floor (x / stepWidth);
}

bool VLRangeBar::inStartZone (float x, uint8_t s) const noexcept
{
    // The grab zone is 1/32 of the whole bar's width in from the left edge of the start step.
    // Example: width 320, start 2, stepWidth 20 gives x from 40 up to 50. Both callers test this
    // zone first, so where the two zones overlap on a one-step range, the start wins.
    return s == start && x < (float) s * stepWidth + (float) getWidth() * 0.03125f;
}

bool VLRangeBar::inEndZone (float x, uint8_t s) const noexcept
{
    // This mirrors the start zone at the right edge of the end step. Example: width 320, end 5
    // gives x from 110 up to 120.
    return s == end && x > (float) s * stepWidth + stepWidth - (float) getWidth() * 0.03125f;
}

void VLRangeBar::resized()
{
    // A length of 0 counts as 1 here, so the division always has a divisor.
    stepWidth = (float) getWidth() / (float) juce::jmax<uint8_t> (1, manager.sequenceLength);
}

void VLRangeBar::sequenceLengthChanged()
{
    // The pointer's step was counted in the old length: going on would jump the range.
    if (dragMode != dragNone)
    {
        // The changes made so far are kept and close as one undoable action.
        manager.undoManager.endUndoableAction();
        dragMode = dragNone;
    }

    // resized recomputes stepWidth for the new length before the repaint uses it.
    resized();
    repaint();
}

//==============================================================================
void VLRangeBar::mouseMove (const juce::MouseEvent& e)
{
    const auto x = e.position.x;
    auto shape = juce::MouseCursor::NormalCursor;

    // Outside the bar the cursor goes back to normal, and stepAt is only asked about x within the
    // width.
    if (x >= 0.0f && x < (float) getWidth())
    {
        const auto s = stepAt (x);

        if (inStartZone (x, s))
            shape = juce::MouseCursor::LeftEdgeResizeCursor;
        else if (inEndZone (x, s))
            shape = juce::MouseCursor::RightEdgeResizeCursor;
    }

    setMouseCursor (shape);
}

void VLRangeBar::mouseExit (const juce::MouseEvent&)
{
    setMouseCursor (juce::MouseCursor::NormalCursor);
}

void VLRangeBar::mouseDown (const juce::MouseEvent& e)
{
    const auto x = e.position.x;
    const auto s = stepAt (x);
    // lastStep is the reference for whole-range moves. It is set even for a press that ends up
    // with no drag.
    lastStep = s;

    // A press at an x off the bar starts no drag, so the rest of this gesture changes nothing.
    if (! (x >= 0.0f && x < (float) getWidth()))
    {
        dragMode = dragNone;
        return;
    }

    // The edge zones are tested before the interior, so a press near an edge resizes the range
    // instead of moving it.
    if (inStartZone (x, s))
        dragMode = dragStart;
    else if (inEndZone (x, s))
        dragMode = dragEnd;
    else if (start <= s && s <= end)
        dragMode = dragWhole;
    else
        dragMode = pressOutside;

    if (dragMode != pressOutside)
        return;

    // A press beside the range moves the nearer edge there and goes on as a drag of that edge.
    if (s < start)
    {
        // Example: with range 4–9, a press on step 1 makes start 1, and the press goes on as a
        // start drag.
        moveEdge (start, s);
        dragMode = dragStart;
    }
    else
    {
        // Example: with range 4–9, a press on step 12 makes end 12, kept within the last step.
        moveEdge (end, s);
        dragMode = dragEnd;
    }
}

void VLRangeBar::moveEdge (uint8_t& edge, uint8_t s)
{
    // An unchanged value returns early, so neither undo nor the listeners see a no-op.
    const auto value = juce::jmin (s, lastIndex());

    if (value == edge)
        return;

    edge = value;
    changed();

    // Comparing addresses tells which member was passed, so the matching single-edge callback is
    // the one used.
    if (&edge == &start)
        listeners.call ([this] (Listener& l) { l.rangeMinAdjusted (start); });
    else
        listeners.call ([this] (Listener& l) { l.rangeMaxAdjusted (end); });
}

void VLRangeBar::changed()
{
    repaint();
    // Only the first change of a gesture records: the snapshot holds the range from before it.
    manager.undoManager.startUndoableAction();
}

void VLRangeBar::mouseDrag (const juce::MouseEvent& e)
{
    const auto x = e.position.x;

    // Positions off the bar are ignored rather than clamped, so dragging past either end leaves
    // the range where the last position on the bar put it.
    if (! (x >= 0.0f && x < (float) getWidth()))
        return;

    const auto s = stepAt (x);

    switch (dragMode)
    {
        case dragStart:
            // Beyond the other edge the drag is ignored, not clamped.
            if (s != start && s <= end)
                moveEdge (start, s);
            break;

        case dragEnd:
            // The end likewise stops at the start, so an edge drag keeps start at or below end.
            if (s != end && s >= start)
                moveEdge (end, s);
            break;

        case dragWhole:
        {
            // The delta counts from the last step handled, so each step of pointer travel moves
            // the range once.
            if (s == lastStep)
                break;

            const int delta = (int) s - (int) lastStep;
            const int L = lastIndex();
            int newStart, newEnd;

            // At the left end, start is pinned to 0 and the range keeps its length. Example: range
            // 2–5 with delta -4 becomes 0–3.
            if ((int) start + delta < 0)
            {
                newStart = 0;
                newEnd = juce::jmin ((int) end - (int) start, L);
            }
            else if ((int) end + delta > L)
            {
                // At the right end, the end is pinned to the last step and the start is only
                // clamped, not shifted. Example: 16 steps, range 10–13, delta +4 gives 10–15.
                newStart = juce::jmin ((int) start, L);
                newEnd = L;
            }
            else
            {
                newStart = start + delta;
                newEnd = end + delta;
            }

            // Undo and the listeners hear only of real changes.
            if (newStart != start || newEnd != end)
            {
                start = (uint8_t) newStart;
                end = (uint8_t) newEnd;
                changed();
                listeners.call ([this] (Listener& l) { l.rangeAdjusted (start, end); });
            }

            // lastStep follows the pointer even when the range could not move, so pushing against
            // an end builds up no delta for later.
            lastStep = s;
            break;
        }

        default:
            break;
    }
}

void VLRangeBar::mouseUp (const juce::MouseEvent&)
{
    // Every release closes the action and clears the mode, also after a press that changed
    // nothing.
    manager.undoManager.endUndoableAction();
    dragMode = dragNone;
}

void VLRangeBar::mouseDoubleClick (const juce::MouseEvent&)
{
    const auto L = lastIndex();

    // Both edges are reported in one rangeAdjusted call, and only when the range was not already
    // whole.
    if (start != 0 || end != L)
    {
        start = 0;
        end = L;
        changed();
        listeners.call ([this, L] (Listener& l) { l.rangeAdjusted (0, L); });
    }

    // The framework reports a double-click after its release: the gesture ends here.
    manager.undoManager.endUndoableAction();

    // The bar drops to 0.9 opacity and fades back in over 100 ms as a blink; the destructor
    // cancels this fade.
    setAlpha (0.9f);
    juce::Desktop::getInstance().getAnimator().fadeIn (this, 100);
}

//==============================================================================
void VLRangeBar::paint (juce::Graphics& g)
{
    const auto W = (float) getWidth(), H = (float) getHeight();
    // Sizes scale with height. Example: H 40 gives an inset of 9.2 above and below, a bar 21.6
    // high and a corner radius of 10.
    const auto a = 23.0f * H * 0.01f;
    const auto c = 25.0f * H * 0.01f;
    const auto barHeight = juce::jmax (H - 2.0f * a, 0.0f);

    g.setColour (VLColours::dotsOff);
    g.fillRoundedRectangle (0.0f, a, W, barHeight, c);

    const auto length = (float) juce::jmax<uint8_t> (1, manager.sequenceLength);
    // The edges are rounded to whole pixels, and end + 1 puts xe at the right edge of the end
    // step. Example: 16 steps, W 320, range 2–5 gives xs 40 and xe 120.
    const auto xs = (float) juce::roundToInt ((float) start / length * W);
    const auto xe = (float) juce::roundToInt ((float) (end + 1) / length * W);

    g.setGradientFill (juce::ColourGradient (VLColours::gradientLeft, xs, 0.0f, VLColours::gradientRight, xe, 0.0f, false));
    g.fillRoundedRectangle (xs, a, juce::jmax (xe - xs, 0.0f), barHeight, c);

    // Example: H 40 gives r 13.2 and a knob diameter of 13.6. The left knob spans xs + 6.6 to xs +
    // 20.2 and the right knob mirrors it inside xe.
    const auto r = 33.0f * H * 0.01f;
    const auto d = H - 2.0f * r;
    g.setColour (VLColours::controlBackground);
    g.fillEllipse (xs + r / 2.0f, r, d, d);
    g.fillEllipse (xe - H + 3.0f * r / 2.0f, r, d, d);
}
