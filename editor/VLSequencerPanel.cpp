/*
 * Builds numRows track rows, each with solo, mute, clear and drag-handle buttons, lays them out in
 * bands of a quarter of the height, and keeps them matched to the manager and the tracks through
 * listener callbacks. A 10 ms timer posts position updates for the rows through the message queue.
 * Dropping one row's handle onto another row copies the source track into the target as one
 * undoable action. The target row is highlighted while the pointer is over it.
 */
#include "VLSequencerPanel.h"

#include "VLKeyFocus.h"
#include "look/VLLook.h"

namespace
{
    using VLLook::share;

    // A row index from outside (a drag's description, a pointer position) kept to the four rows.
    uint8_t toRow (int value) { return (uint8_t) juce::jlimit (0, VLSequencerPanel::numRows - 1, value); }
}

VLSequencerPanel::VLSequencerPanel (VLManager& m) : manager (m)
{
    const auto& images = VLImages::images();

    for (int i = 0; i < numRows; ++i)
    {
        auto& track = manager.getTrack (i);

        rows[(size_t) i] = std::make_unique<VLTrackView> (manager, i);
        auto& row = *rows[(size_t) i];
        row.setMode (manager.sequencerMode);
        row.onFileDropped = [&track] (juce::File file) { track.loadSample (file); };
        addAndMakeVisible (row);

        auto& solo = *(soloButtons[(size_t) i] = std::make_unique<juce::TextButton> ("S"));
        solo.setLookAndFeel (&soloLook);
        solo.setClickingTogglesState (true);
        // The initial states come from the track without notification, so building the panel calls
        // neither setSolo nor setMute.
        solo.setToggleState (track.isSolo(), juce::dontSendNotification);
        // With clicking toggling the state, the toggle happens before onClick, so the lambda reads
        // the new state.
        solo.onClick = [&track, &solo] { track.setSolo (solo.getToggleState(), false, false); };
        addAndMakeVisible (solo);

        auto& mute = *(muteButtons[(size_t) i] = std::make_unique<juce::TextButton> ("M"));
        mute.setLookAndFeel (&muteLook);
        mute.setClickingTogglesState (true);
        mute.setToggleState (track.isMuted(), juce::dontSendNotification);
        mute.onClick = [&track, &mute] { track.setMute (mute.getToggleState(), false); };
        addAndMakeVisible (mute);

        auto& clear = *(clearButtons[(size_t) i] = std::make_unique<juce::DrawableButton> ("E", juce::DrawableButton::ImageFitted));
        clear.setImages (images.erase.get(), nullptr, images.eraseDown.get());
        clear.onClick = [this, i] { clearRow (i); };
        addAndMakeVisible (clear);

        auto& handle = *(dragButtons[(size_t) i] = std::make_unique<VLDragButton>());
        handle.row = &row;
        // The drag code below accepts descriptions made of "td" and a row number, the same form as
        // this ID.
        handle.setComponentID ("td" + juce::String (i));
        addAndMakeVisible (handle);
    }

    VLKeyFocus::keepAway (*this);
    manager.addListener (this);

    for (int i = 0; i < numRows; ++i)
        manager.getTrack (i).listeners.add (this);

    for (auto& separator : separators)
    {
        separator = std::make_unique<VLLineDots>();
        addAndMakeVisible (*separator);
    }

    startTimer (10);
}

VLSequencerPanel::~VLSequencerPanel()
{
    // The timer stops and every listener is removed before any child goes, so no callback reaches
    // a panel being torn down.
    stopTimer();

    for (int i = 0; i < numRows; ++i)
        manager.getTrack (i).listeners.remove (this);

    manager.removeListener (this);

    // Resetting in the destructor body destroys the children before any member, the looks they use
    // included.
    for (size_t i = 0; i < rows.size(); ++i)
    {
        rows[i].reset();
        soloButtons[i].reset();
        muteButtons[i].reset();
        clearButtons[i].reset();
        dragButtons[i].reset();
    }

    for (auto& separator : separators)
        separator.reset();
}

//==============================================================================
void VLSequencerPanel::resized()
{
    const int W = getWidth(), H = getHeight();
    // cl and cr are clipped so that together they never exceed W, and the rows fill the width
    // between them.
    const int cl = juce::jmin (share (W, 5.2f), W);
    const int cr = juce::jmin (share (W, 5.2f), W - cl);
    const int e = share (W, 1.25f);
    const int marginY = share (H, 1.0f);

    rowHeight = (float) H * 25.0f * 0.01f;

    const int side = (int) juce::jmin ((float) H * 10.0f * 0.01f, (float) W * 10.0f * 0.01f);
    const juce::Rectangle<int> leftColumn (e, 0, juce::jmax (0, cl - 2 * e), H);
    const juce::Rectangle<int> rightColumn (W - cr + e, 0, juce::jmax (0, cr - 2 * e), H);
    int bandTop = 0;

    for (size_t i = 0; i < rows.size(); ++i)
    {
        // The last band is cut at the bottom edge when the quarter-height bands would overrun H.
        const int bandHeight = juce::jmin ((int) rowHeight, H - bandTop);
        const int inner = juce::jmax (0, bandHeight - 2 * marginY);

        rows[i]->setBounds (cl, bandTop + marginY, juce::jmax (0, W - cl - cr), inner);
        rows[i]->dragScale = (float) H;

        const auto cell = leftColumn.withY (bandTop).withHeight (bandHeight).reduced (share (W, 1.0f), marginY);
        const int hc = inner;
        // Solo is centred in the top half of the inner band and mute in the lower half, each a
        // square of side min(10% of H, 10% of W).
        const int top = juce::jmin (hc, share (hc, 50.0f));
        const int x = cell.getX() + (cell.getWidth() - side) / 2;
        soloButtons[i]->setBounds (x, cell.getY() + (top - side) / 2, side, side);
        muteButtons[i]->setBounds (x, cell.getY() + top + (hc - top - side) / 2, side, side);

        // Clear takes the top 35% of the inner band in the right column, and the drag handle fills
        // the rest below it.
        const int clearHeight = juce::jmin (inner, share (inner, 35.0f));
        clearButtons[i]->setBounds (rightColumn.getX(), bandTop + marginY, rightColumn.getWidth(), clearHeight);
        clearButtons[i]->setEdgeIndent ((int) (rowHeight * 0.08f));
        dragButtons[i]->setBounds (rightColumn.getX(), bandTop + marginY + clearHeight, rightColumn.getWidth(), inner - clearHeight);

        bandTop += bandHeight;
    }

    // Centred in the gaps after each step group of the first row.
    const auto& row0 = *rows[0];
    // n is the number of steps in a quarter of the sequence. Example: 16 steps gives 4 and 32
    // steps gives 8.
    const int n = juce::jmax (1, manager.sequenceLength / 4);
    const auto left = [&] (int j) { return row0.getX() + row0.cells[(size_t) j]->getX(); };
    const auto right = [&] (int j) { return left (j) + row0.cells[(size_t) j]->getWidth(); };
    // The gap after the first group is used for all three separators.
    const int gap = juce::jmax (0, left (n) - right (n - 1));
    const int height = (int) ((float) H * 0.9f);
    const int top = juce::jmin (share (H, 2.0f), H);

    // The 3-pixel separators follow cells n-1, 2n-1 and 3n-1. Example: n 4 places them after cells
    // 3, 7 and 11.
    for (int k = 1; k <= 3; ++k)
        separators[(size_t) k - 1]->setBounds (right (k * n - 1) + (gap - 3) / 2, top + (juce::jmax (0, H - top) - height) / 2,
                                               3, height);
}

void VLSequencerPanel::paint (juce::Graphics& g)
{
    g.setColour (VLColours::dotsOff);

    for (size_t i = 0; i < rows.size(); ++i)
    {
        const auto solo = soloButtons[i]->getBounds();
        // The pill runs from the solo's top to the mute's bottom, and jmax keeps its bottom from
        // rising above its top.
        const auto pill = solo.withBottom (juce::jmax (solo.getY(), muteButtons[i]->getBottom()));
        g.fillRoundedRectangle (pill.toFloat(), (float) solo.getHeight() * 50.0f * 0.01f);
    }
}

//==============================================================================
void VLSequencerPanel::sequencerModeChanged (VLSequencerMode mode)
{
    for (auto& row : rows)
        row->setMode (mode);
}

void VLSequencerPanel::sequenceLengthChanged (uint8_t)
{
    for (auto& row : rows)
        row->updateSequenceLength();

    repaint();
}

void VLSequencerPanel::loadedPresetChanged (juce::String)
{
    // Every pattern load (a preset, a fast preset by MIDI, a host state) announces its preset.
    for (auto& row : rows)
        row->endGesture();
}

void VLSequencerPanel::soloChanged (uint8_t track, bool on)
{
    // toRow keeps an out-of-range track number from indexing past the button arrays.
    soloButtons[toRow (track)]->setToggleState (on, juce::dontSendNotification);
}

void VLSequencerPanel::muteChanged (uint8_t track, bool on)
{
    muteButtons[toRow (track)]->setToggleState (on, juce::dontSendNotification);
}

void VLSequencerPanel::clearRow (int row)
{
    auto& track = manager.getTrack (row);
    // The track's audioLock is held over every step's change and its listener call together.
    const juce::ScopedLock sl (track.audioLock);

    // Every step within the length is told, also one that was off already.
    for (int j = 0; j < manager.sequenceLength && j < VLTrack::maxSteps; ++j)
    {
        track.steps[(size_t) j].active = false;
        track.listeners.call ([&track, j] (VLTrack::Listener& l) { l.stepChanged (track.index, (uint8_t) j); });
    }
}

void VLSequencerPanel::timerCallback()
{
    postPositionUpdate();
}

void VLSequencerPanel::postPositionUpdate()
{
    // The call may still be queued when the editor closes: it must find the panel gone.
    juce::MessageManager::callAsync ([panel = juce::Component::SafePointer<VLSequencerPanel> (this)]
    {
        if (panel != nullptr)
            for (auto& row : panel->rows)
                row->updatePosition();
    });
}

//==============================================================================
bool VLSequencerPanel::isInterestedInDragSource (const SourceDetails& details)
{
    // Only descriptions starting with "td", the handles' form, are accepted.
    return details.description.toString().startsWith ("td");
}

void VLSequencerPanel::itemDragEnter (const SourceDetails& details)
{
    // The source row is the number after the prefix, so "td2" gives 2. Calling itemDragMove
    // highlights the target at once, before the first move.
    dragSourceTrack = toRow (details.description.toString().getTrailingIntValue());
    itemDragMove (details);
}

void VLSequencerPanel::itemDragMove (const SourceDetails& details)
{
    // A point on the bottom edge (or below) would be row 4 of four.
    const int r = rowHeight > 0.0f ? (int) ((float) details.localPosition.y / rowHeight) : 0;
    // Example: with rowHeight 50, y 130 gives row 2, and y 200 would give 4, which is kept to 3.
    setDragTarget (toRow (r));
}

void VLSequencerPanel::setDragTarget (uint8_t row)
{
    // Nothing repaints while the pointer stays in the same row.
    if (row == dragTargetTrack)
        return;

    // The old target loses its tint before the new one gets it, so at most one row is highlighted.
    if (dragTargetTrack != none)
    {
        rows[dragTargetTrack]->dragOver = false;
        rows[dragTargetTrack]->repaint();
    }

    dragTargetTrack = row;

    if (dragTargetTrack != none)
    {
        rows[dragTargetTrack]->dragOver = true;
        rows[dragTargetTrack]->repaint();
    }
}

void VLSequencerPanel::itemDragExit (const SourceDetails&)
{
    // Leaving the panel forgets the source, so only a fresh enter can lead to a copy.
    dragSourceTrack = none;
    setDragTarget (none);
}

void VLSequencerPanel::itemDropped (const SourceDetails& details)
{
    auto& undo = manager.undoManager;
    undo.startUndoableAction();

    // A drop onto its own row, or with no known source, only opens and closes an empty action.
    if (dragSourceTrack != none && dragTargetTrack != none && dragSourceTrack != dragTargetTrack)
        manager.getTrack (dragTargetTrack).copyFromOther (&manager.getTrack (dragSourceTrack));

    undo.endUndoableAction();
    // Reusing the exit path clears the source and the highlight after every drop.
    itemDragExit (details);
}
