/*
 * Shows one track's steps as cells in four equal groups and edits them with the mouse. The
 * constructor makes every cell and registers with the track, whose step and range notifications
 * repaint only the cells concerned; updatePosition, called from outside, moves the playing
 * highlight. A press on a cell opens an undo action that endGesture closes, from mouseUp, a length
 * change or another caller; values pass through writeValue, which clips them to the mode's dice
 * limits.
 */
#include "VLTrackView.h"

#include "engine/VLGlobal.h"
#include "look/VLColours.h"

namespace
{
    // The values an aspect takes (both ends included).
    juce::Range<int> limitsOf (VLSequencerMode mode)
    {
        return VLGlobal::diceRange[toIndex (mode)];
    }

    bool within (int value, juce::Range<int> limits)
    {
        return value >= limits.getStart() && value <= limits.getEnd();
    }
}

VLTrackView::VLTrackView (VLManager& m, int trackIndex)
    : manager (m), playhead (*m.playhead), track (&m.getTrack (trackIndex))
{
    for (uint8_t i = 0; i < VLTrack::maxSteps; ++i)
    {
        auto cell = std::make_unique<VLTrackStepView> (*track, i);
        // The "sw" prefix lets cellAt tell step cells from any other child.
        cell->setComponentID ("sw" + juce::String (i));
        // Clicks reach the row, which finds the cell itself.
        cell->setInterceptsMouseClicks (false, false);
        cell->setOpaque (true);
        addChildComponent (*cell);
        // The first 16 cells always show; the rest only within the sequence length, as in
        // updateSequenceLength.
        cell->setVisible (i < 16 || i < manager.sequenceLength);
        cells[i] = std::move (cell);
    }

    track->listeners.add (this);
    // Applies the track's current range at once, so cells outside it start dimmed.
    rangeChanged (track->index, track->getSettings().range);
}

VLTrackView::~VLTrackView()
{
    // Notifications stop before the cells go, so stepChanged never reaches a destroyed cell.
    track->listeners.remove (this);

    for (auto& cell : cells)
        cell.reset();
}

//==============================================================================
void VLTrackView::setMode (VLSequencerMode newMode)
{
    for (auto& cell : cells)
    {
        cell->mode = newMode;
        cell->repaint();
    }

    mode = newMode;
}

void VLTrackView::updateSequenceLength()
{
    endGesture();

    for (int i = 16; i < VLTrack::maxSteps; ++i)
        cells[(size_t) i]->setVisible (i < manager.sequenceLength);

    resized();
    repaint();
}

void VLTrackView::updatePosition()
{
    // The highlight shows only while the playhead plays at a position of 0 or more and the track
    // flags its playing step as shown; otherwise it clears to none.
    uint8_t shown = none;

    if (playhead.isPlaying && playhead.position >= 0 && track->startedShown.load (std::memory_order_relaxed))
        shown = track->playingStep.load (std::memory_order_relaxed);

    if (shown == playingCell)
        return;

    if (playingCell < VLTrack::maxSteps)
    {
        auto& old = *cells[playingCell];
        if (std::exchange (old.playing, false))
            old.repaint();
    }

    playingCell = shown;

    if (playingCell < VLTrack::maxSteps)
    {
        auto& cell = *cells[playingCell];
        if (! std::exchange (cell.playing, true))
            cell.repaint();
    }
}

//==============================================================================
void VLTrackView::resized()
{
    const int W = getWidth(), H = getHeight();
    const int length = manager.sequenceLength;
    // Steps per group of four: 32 steps give 8, 16 give 4, and fewer than 8 give 1.
    const int n = juce::jmax (1, length / 4);
    // Each group gets 25 % of the width and 1 % margins, and a cell gets the inner width over n,
    // truncated: W = 400 and n = 8 give G = 100, M = 4, inner = 92 and C = 11, leaving 4 px unused
    // per group.
    const int G = (int) ((float) (W * 25) * 0.01f);
    const int M = (int) ((float) W * 0.01f);

    int groupX = 0, free = W;

    for (int k = 0; k < 4; ++k)
    {
        const int groupWidth = juce::jmin (G, free);
        const int inner = juce::jmax (groupWidth - 2 * M, 0);
        const int C = (int) ((float) ((inner * 100) / n) * 0.01f);
        int x = groupX + M, innerFree = inner;

        for (int j = 0; j < n; ++j)
        {
            const int index = k * n + j;
            const int width = juce::jmin (C, innerFree);

            if (index < VLTrack::maxSteps)
                cells[(size_t) index]->setBounds (x, 0, width, H);

            x += width;
            innerFree -= width;
        }

        groupX += groupWidth;
        free -= groupWidth;
    }

    // Cells past the length get empty bounds, so cellAt never finds them.
    for (int i = length; i < VLTrack::maxSteps; ++i)
        cells[(size_t) i]->setBounds ({});
}

void VLTrackView::paint (juce::Graphics& g)
{
    if (! dragOver)
        return;

    const auto W = (float) getWidth();
    g.setColour (VLColours::sequencerDragging);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 1.5f * W * 0.01f);
}

VLTrackStepView* VLTrackView::cellAt (juce::Point<int> position) const
{
    for (int i = getNumChildComponents(); --i >= 0;)
    {
        auto* child = getChildComponent (i);

        if (child->getBounds().contains (position) && child->getComponentID().startsWith ("sw"))
            return dynamic_cast<VLTrackStepView*> (child);
    }

    return nullptr;
}

//==============================================================================
int VLTrackView::valueOf (uint8_t index) const
{
    return track->getStep (index).get (mode);
}

void VLTrackView::writeValue (uint8_t index, int value)
{
    // Clipped to the mode's dice limits, so no gesture stores a value outside them; the step's
    // other aspects stay as read.
    value = limitsOf (mode).clipValue (value);
    auto step = track->getStep (index);
    step.set (mode, value);

    // Under the audio lock, so no block renders half a step; listeners are called at once.
    track->setStep (index, step);
}

void VLTrackView::mouseDown (const juce::MouseEvent& e)
{
    auto* cell = cellAt (e.getPosition());

    if (cell == nullptr)
        return;

    // Every press on a cell records, also one that changes nothing.
    manager.undoManager.startUndoableAction();
    const auto index = cell->index;

    if (mode == VLSequencerMode::steps)
    {
        if (lastToggled == none)
        {
            // The press sets the step to the opposite of its state, and the whole drag then paints
            // that same value.
            drawValue = track->getStep (index).active ? 0 : 1;
            writeValue (index, drawValue);
            drawing = true;
            drawnCells.push_back (index);
            lastToggled = index;
        }
        else
        {
            // A second touch while the first is held resets every step between the two.
            for (int i = juce::jmin (lastToggled, index); i <= juce::jmax (lastToggled, index); ++i)
                track->setStep ((uint8_t) i, VLTrack::Step());

            drawing = false;
            drawnCells.clear();
        }

        return;
    }

    const auto centre = cell->getY() + cell->getHeight() / 2;
    // Above the centre adds 1, below subtracts 1; a result outside the limits is not written, but
    // the drag still starts.
    const auto changed = valueOf (index) + (e.position.y < (float) centre ? 1 : -1);

    if (within (changed, limitsOf (mode)))
        writeValue (index, changed);

    valueDragging = true;
    dragStep = index;
    // Read after the press's write, so the drag continues from the stepped value.
    dragStartValue = valueOf (index);
}

void VLTrackView::mouseDrag (const juce::MouseEvent& e)
{
    if (mode == VLSequencerMode::steps && drawing)
    {
        auto* cell = cellAt (e.getPosition());

        if (cell == nullptr || std::find (drawnCells.begin(), drawnCells.end(), cell->index) != drawnCells.end())
            return;

        // Each cell at most once per gesture, whatever the pointer's path.
        if ((track->getStep (cell->index).active ? 1 : 0) != drawValue)
            writeValue (cell->index, drawValue);

        drawnCells.push_back (cell->index);
        return;
    }

    if (! valueDragging)
        return;

    // Up raises the value; dragScale pixels cover 0..127. A panel laid out at no height must
    // not divide by zero.
    const auto dy = juce::roundToInt (e.position.y - e.mouseDownPosition.y);
    const auto scale = juce::jmax (1.0f, dragScale);
    // Down lowers the value: with scale 100, dy = 10 gives ceil (12.7) = 13 and a value 13 lower,
    // dy = -10 gives -12 and a value 12 higher; the clamp keeps the float within int before the
    // cast.
    const auto delta = juce::jlimit (-1000.0f, 1000.0f, std::ceil ((float) dy * 127.0f / scale));
    const auto value = limitsOf (mode).clipValue (dragStartValue - (int) delta);

    if (value != valueOf (dragStep))
        writeValue (dragStep, value);
}

void VLTrackView::mouseUp (const juce::MouseEvent&)
{
    endGesture();
}

void VLTrackView::endGesture()
{
    // Closes the action only when a press on a cell opened one; a press that missed every cell
    // leaves these flags unset, as does a gesture already ended.
    if (drawing || valueDragging || lastToggled != none)
        manager.undoManager.endUndoableAction();

    drawing = false;
    drawnCells.clear();
    valueDragging = false;
    lastToggled = none;
}

//==============================================================================
bool VLTrackView::isInterestedInFileDrag (const juce::StringArray&)
{
    return true;
}

void VLTrackView::fileDragEnter (const juce::StringArray&, int, int)
{
    dragOver = true;
    repaint();
}

void VLTrackView::fileDragExit (const juce::StringArray&)
{
    dragOver = false;
    repaint();
}

void VLTrackView::filesDropped (const juce::StringArray& files, int, int)
{
    // Only the first dropped file goes on, and none when no callback is set.
    if (! files.isEmpty() && onFileDropped)
        onFileDropped (juce::File (files[0]));

    dragOver = false;
    repaint();
}

//==============================================================================
void VLTrackView::stepChanged (uint8_t, uint8_t step)
{
    if (step < VLTrack::maxSteps)
        cells[step]->repaint();
}

void VLTrackView::rangeChanged (uint8_t, VLTrackRange range)
{
    for (auto& cell : cells)
    {
        const bool in = range.start <= cell->index && cell->index <= range.end;

        if (std::exchange (cell->inRange, in) != in)
            cell->repaint();
    }

    repaint();
}

void VLTrackView::refreshUIWhenLoadFastPreset()
{
    repaint();
}
