/*
 * Holds everything an undo restores on one track as plain values, so a snapshot copies and
 * compares it by value. The five per-aspect ranges and five locks are reached through rangeFor and
 * lockFor. These index an array of member addresses with the mode passed through
 * clampSequencerMode. The const overloads reuse the non-const ones. Equality covers every field,
 * so two states are equal only when each setting, step and range matches.
 */
#pragma once

#include <array>
#include <cstdint>

#include <juce_core/juce_core.h>

#include "VLNoteLength.h"
#include "VLSequencerMode.h"
#include "VLTrack.h"
#include "VLTrackRange.h"

// What an undo puts back on one track: its pattern, settings, sample window and dice.
// The sample file is not part of it: an undo never changes which sample a track plays.
struct VLUndoTrackState
{
    std::array<VLTrack::Step, VLTrack::maxSteps> steps {};
    VLTrackRange range;
    int32_t quantization = toIndex (VLNoteLength::sixteenth);
    double shuffle = 0.0;
    double volume = 90.0;
    bool infinity = false;
    uint8_t infinityTimes = 1;
    double sampleStart = 0.0, sampleEnd = 1.0;
    juce::Range<int32_t> stepsRange, densityRange, pitchRange, volumeRange, panRange;
    uint8_t denseSteps = 0;
    bool lockSteps = false, lockDensity = false, lockPitch = false, lockVolume = false, lockPan = false;

    juce::Range<int32_t>& rangeFor (VLSequencerMode aspect) noexcept
    {
        // The array order must follow the order toIndex gives the VLSequencerMode values, or an
        // aspect would read another aspect's range; lockFor below keeps the same order.
        juce::Range<int32_t>* ranges[] = { &stepsRange, &densityRange, &pitchRange, &volumeRange, &panRange };
        return *ranges[toIndex (clampSequencerMode (toIndex (aspect)))];
    }

    bool& lockFor (VLSequencerMode aspect) noexcept
    {
        bool* locks[] = { &lockSteps, &lockDensity, &lockPitch, &lockVolume, &lockPan };
        return *locks[toIndex (clampSequencerMode (toIndex (aspect)))];
    }

    const juce::Range<int32_t>& rangeFor (VLSequencerMode aspect) const noexcept
    {
        // The const_cast only lets the non-const overload take a member's address; nothing is
        // written through it.
        return const_cast<VLUndoTrackState*> (this)->rangeFor (aspect);
    }

    bool lockFor (VLSequencerMode aspect) const noexcept { return const_cast<VLUndoTrackState*> (this)->lockFor (aspect); }

    bool operator== (const VLUndoTrackState& o) const noexcept
    {
        return steps == o.steps && range == o.range && quantization == o.quantization && shuffle == o.shuffle
            && volume == o.volume && infinity == o.infinity && infinityTimes == o.infinityTimes
            && sampleStart == o.sampleStart && sampleEnd == o.sampleEnd && stepsRange == o.stepsRange
            && densityRange == o.densityRange && pitchRange == o.pitchRange && volumeRange == o.volumeRange
            && panRange == o.panRange && denseSteps == o.denseSteps && lockSteps == o.lockSteps
            && lockDensity == o.lockDensity && lockPitch == o.lockPitch && lockVolume == o.lockVolume
            && lockPan == o.lockPan;
    }
    bool operator!= (const VLUndoTrackState& o) const noexcept { return ! operator== (o); }
};
