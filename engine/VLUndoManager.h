#pragma once

#include <array>
#include <memory>

#include <juce_audio_processors/juce_audio_processors.h>

#include "VLNotification.h"
#include "VLUndoSnapshot.h"

class VLManager;
class VLStandalonePlayhead;
class VLTrack;

// A ring of the 40 most recent pattern snapshots. Each editing gesture records one at its
// start, kept when the gesture ends unless the state is then the same (an undo of it would
// change nothing); undo puts back the newest one not yet restored. There is no redo.
// Everything here runs on the message thread.
class VLUndoManager
{
public:
    static constexpr int numSnapshots = 40;
    using Tracks = std::array<std::unique_ptr<VLTrack>, 4>;

    // The tracks may still be empty: they are only read once a gesture starts.
    VLUndoManager (VLManager& manager, const juce::AudioProcessor* processor, const Tracks& tracks);

    // Records the state before a gesture; further calls before its end record nothing.
    void startUndoableAction();
    // Closes the open gesture: its snapshot goes into the ring, unless it equals the state now.
    void endUndoableAction();
    // Restores the newest unrestored snapshot (closing an open gesture first). Writes under the
    // processor's callback lock, so no block plays half of it, and calls the listeners only
    // once the lock is released, so no block waits for the interface.
    void undo();
    // Forgets every snapshot.
    void clear();

private:
    VLManager& manager;
    const juce::AudioProcessor* processor;
    const Tracks& tracks;

public:
    std::array<VLUndoSnapshot, numSnapshots> snapshots {};
    // The slot the next snapshot goes to.
    uint8_t position = 0;
    bool actionOpen = false;
    const bool isStandalone;

private:
    // The state before the open gesture; it enters the ring only when the gesture changed it.
    VLUndoSnapshot openSnapshot;

    void record (VLUndoSnapshot& snapshot) const;
    void restore (const VLUndoSnapshot& snapshot);
    void restoreTrack (VLTrack& track, const VLUndoTrackState& state, VLNotificationList& owed);
    // The standalone application's play head, which carries its own tempo; nullptr in a plug-in.
    VLStandalonePlayhead* standalonePlayhead() const noexcept;
    bool readStandaloneTempo (double& tempo) const;
    // Sets its tempo (under the callback lock); announcing it to the interface waits for the release.
    bool applyStandaloneTempo (double tempo);
    void announceStandaloneTempo (double tempo);

    JUCE_DECLARE_NON_COPYABLE (VLUndoManager)
};
