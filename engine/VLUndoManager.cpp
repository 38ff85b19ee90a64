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

    auto& snapshot = snapshots[position];
    record (snapshot);
    snapshot.valid = true;
}

void VLUndoManager::endUndoableAction()
{
    if (! actionOpen)
        return;

    actionOpen = false;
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
// Recording takes no lock: the message thread writes these values, and the few that the
// audio thread's control commands change are copied as they are at this moment.
void VLUndoManager::record (VLUndoSnapshot& snapshot) const
{
    snapshot.sequenceLength = manager.sequenceLength;

    for (size_t i = 0; i < tracks.size(); ++i)
    {
        const auto& track = *tracks[i];
        const auto& dice = track.dice;
        auto& state = snapshot.tracks[i];

        state.steps = track.steps;
        state.range = track.range;
        state.quantization = toIndex (track.requestedQuantization);
        state.shuffle = track.shuffle;
        state.volume = track.volume;
        state.infinity = track.infinity;
        state.infinityTimes = track.infinityTimes;
        state.sampleStart = track.sample->startPosition;
        state.sampleEnd = track.sample->endPosition;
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
    // Held from before the length change to the last track (the lock is recursive, so the
    // length change takes it again): no block plays the restored length with the old steps.
    const juce::ScopedLock callbackLock (processor->getCallbackLock());

    manager.setSequenceLength (snapshot.sequenceLength);

    for (size_t i = 0; i < tracks.size(); ++i)
        restoreTrack (*tracks[i], snapshot.tracks[i]);

    applyStandaloneTempo (snapshot.tempo);
}

void VLUndoManager::restoreTrack (VLTrack& track, const VLUndoTrackState& state)
{
    // Lock order: callback lock, then the track's audio lock; the setters take it again.
    const juce::ScopedLock audioLock (track.audioLock);

    for (size_t s = 0; s < state.steps.size(); ++s)
        track.setStep ((uint8_t) s, state.steps[s]);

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

    auto& dice = track.dice;

    for (int m = 0; m < numSequencerModes; ++m)
    {
        const auto aspect = (VLSequencerMode) m;

        if (dice.rangeFor (aspect) != state.rangeFor (aspect))
        {
            dice.rangeFor (aspect) = state.rangeFor (aspect);
            dice.callRangeChanged (aspect, dice.rangeFor (aspect));
        }
    }

    if (dice.denseSteps != state.denseSteps && state.denseSteps <= manager.sequenceLength)
    {
        dice.denseSteps = state.denseSteps;
        dice.listeners.call ([&] (VLDice::Listener& l) { l.denseStepsChanged (track.index, dice.denseSteps); });
    }

    for (int m = 0; m < numSequencerModes; ++m)
    {
        const auto aspect = (VLSequencerMode) m;

        if (dice.lockFor (aspect) != state.lockFor (aspect))
        {
            dice.lockFor (aspect) = state.lockFor (aspect);
            dice.callLockChanged (aspect, dice.lockFor (aspect));
        }
    }
}

//==============================================================================
// Only the standalone application's play head carries a tempo of its own; a plug-in's tempo
// belongs to its host and is never undone.
bool VLUndoManager::readStandaloneTempo (double& tempo) const
{
    const auto* head = isStandalone ? VLStandalonePlayhead::of (*processor) : nullptr;

    if (head == nullptr)
        return false;

    tempo = head->getBpm();
    return true;
}

void VLUndoManager::applyStandaloneTempo (double tempo)
{
    auto* head = isStandalone ? VLStandalonePlayhead::of (*processor) : nullptr;

    if (head == nullptr)
        return;

    // Under the callback lock that restore holds: the position keeps its musical place.
    head->setTempo (tempo);

    if (head->onTempoChanged)
        head->onTempoChanged (tempo);
}
