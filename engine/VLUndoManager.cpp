#include "VLUndoManager.h"

#include "VLManager.h"
#include "standalone/VLStandalonePlayhead.h"

VLUndoManager::VLUndoManager (VLManager& m, const juce::AudioProcessor* p, const Tracks& t)
    : manager (m),
      processor (p),
      tracks (t),
      isStandalone (p != nullptr && p->wrapperType == juce::AudioProcessor::wrapperType_Standalone)
{
}

void VLUndoManager::startUndoableAction()
{
    if (actionOpen)
        return;

    actionOpen = true;
    record (openSnapshot);
}

void VLUndoManager::endUndoableAction()
{
    if (! actionOpen)
        return;

    actionOpen = false;

    // A gesture that changed nothing takes no slot: the oldest snapshot stays, and the next
    // undo still changes something.
    VLUndoSnapshot now;
    record (now);

    if (now.holdsSameStateAs (openSnapshot))
        return;

    auto& snapshot = snapshots[position];
    snapshot = openSnapshot;
    snapshot.valid = true;
    position = (uint8_t) ((position + 1) % numSnapshots);
}

void VLUndoManager::clear()
{
    for (auto& snapshot : snapshots)
        snapshot.valid = false;

    actionOpen = false;
    position = 0;
}

void VLUndoManager::undo()
{
    // An undo during a gesture undoes that gesture.
    endUndoableAction();

    const auto target = (uint8_t) ((position + numSnapshots - 1) % numSnapshots);
    auto& snapshot = snapshots[target];

    if (! snapshot.valid)
        return;

    restore (snapshot);

    snapshot.valid = false;
    position = target;
}

//==============================================================================
// Each track is copied under its audio lock, which the audio thread holds while it writes
// (its control commands, the infinity roll, a fast preset) and a host thread's state load
// holds too: a snapshot never holds a half-written roll. The copy is short; the sample's
// window is read under the sample's own lock, which its writers hold.
void VLUndoManager::record (VLUndoSnapshot& snapshot) const
{
    snapshot.sequenceLength = manager.sequenceLength;

    for (size_t i = 0; i < tracks.size(); ++i)
    {
        const auto& track = *tracks[i];
        const auto& dice = track.dice;
        auto& state = snapshot.tracks[i];
        const juce::ScopedLock audioLock (track.audioLock);

        state.steps = track.steps;
        state.range = track.range;
        state.quantization = toIndex (track.requestedQuantization);
        state.shuffle = track.shuffle;
        state.volume = track.volume;
        state.infinity = track.infinity;
        state.infinityTimes = track.infinityTimes;
        {
            const juce::ScopedLock sampleLock (track.sample->lock);
            state.sampleStart = track.sample->startPosition;
            state.sampleEnd = track.sample->endPosition;
        }
        state.denseSteps = dice.denseSteps;

        for (int m = 0; m < numSequencerModes; ++m)
        {
            state.rangeFor ((VLSequencerMode) m) = dice.rangeFor ((VLSequencerMode) m);
            state.lockFor ((VLSequencerMode) m) = dice.lockFor ((VLSequencerMode) m);
        }
    }

    double tempo = 0.0;
    if (readStandaloneTempo (tempo))
        snapshot.tempo = tempo;
}

void VLUndoManager::restore (const VLUndoSnapshot& snapshot)
{
    VLNotificationList owed;
    bool tempoRestored = false;

    {
        // Held from the length change to the last track: no block plays the restored length
        // with the old steps. Only values are written here; the listeners wait for the release.
        const juce::ScopedLock callbackLock (processor->getCallbackLock());

        manager.applySequenceLength (snapshot.sequenceLength, &owed);

        for (size_t i = 0; i < tracks.size(); ++i)
            restoreTrack (*tracks[i], snapshot.tracks[i], owed);

        tempoRestored = applyStandaloneTempo (snapshot.tempo);
    }

    manager.notifyNowOrPost (owed);

    if (tempoRestored)
        announceStandaloneTempo (snapshot.tempo);
}

void VLUndoManager::restoreTrack (VLTrack& track, const VLUndoTrackState& state, VLNotificationList& owed)
{
    // Lock order: callback lock, then the track's audio lock; the setters take it again.
    const juce::ScopedLock audioLock (track.audioLock);

    for (size_t s = 0; s < state.steps.size(); ++s)
        track.writeStep ((uint8_t) s, state.steps[s], &owed);

    track.setQuantization (clampNoteLength (state.quantization), true, false);
    track.setShuffle (state.shuffle, true, false);
    track.setRange (state.range);
    track.setVolume (state.volume, false);
    track.setInfinity (state.infinity, true, false);
    track.setInfinityTimes (state.infinityTimes, false);

    // Each position is clamped against the other: set first the one the other's current
    // value would not clamp (a window moving right past the current end needs its end first).
    auto& sample = *track.sample;
    if (state.sampleStart > sample.endPosition)
    {
        sample.setEndPosition (state.sampleEnd, juce::sendNotificationAsync);
        sample.setStartPosition (state.sampleStart, juce::sendNotificationAsync);
    }
    else
    {
        sample.setStartPosition (state.sampleStart, juce::sendNotificationAsync);
        sample.setEndPosition (state.sampleEnd, juce::sendNotificationAsync);
    }

    for (int m = 0; m < numSequencerModes; ++m)
        track.writeDiceRange ((VLSequencerMode) m, state.rangeFor ((VLSequencerMode) m), &owed);

    if (state.denseSteps <= manager.sequenceLength)
        track.writeDenseSteps (state.denseSteps, &owed);

    for (int m = 0; m < numSequencerModes; ++m)
        track.writeDiceLock ((VLSequencerMode) m, state.lockFor ((VLSequencerMode) m), &owed);
}

//==============================================================================
// Only the standalone application's play head carries a tempo of its own; a plug-in's tempo
// belongs to its host and is never undone.
VLStandalonePlayhead* VLUndoManager::standalonePlayhead() const noexcept
{
    return isStandalone ? VLStandalonePlayhead::of (*processor) : nullptr;
}

bool VLUndoManager::readStandaloneTempo (double& tempo) const
{
    const auto* head = standalonePlayhead();

    if (head == nullptr)
        return false;

    tempo = head->getBpm();
    return true;
}

bool VLUndoManager::applyStandaloneTempo (double tempo)
{
    auto* head = standalonePlayhead();

    if (head == nullptr)
        return false;

    // Under the callback lock that restore holds: the position keeps its musical place.
    head->setTempo (tempo);
    return true;
}

void VLUndoManager::announceStandaloneTempo (double tempo)
{
    auto* head = standalonePlayhead();

    if (head != nullptr && head->onTempoChanged)
        head->onTempoChanged (tempo);
}
