#pragma once

#include <cstdint>

// A notification handed to the message thread: what changed, on which track, and one
// argument (a slot, or the generation of a sample load).
struct VLNotification
{
    enum class Kind : uint8_t
    {
        infinityChanged,
        infinityTimesChanged,
        shuffleChanged,
        quantizationChanged,
        volumeChanged,
        rangeChanged,
        soloChanged,
        muteChanged,
        patternChanged,
        patternRandomized,
        stepsRandomized,
        densityRandomized,
        pitchRandomized,
        volumeRandomized,
        panRandomized,
        sampleLoaded,
        sampleStartChanged,
        sampleEndChanged,
        sequenceLengthChanged,
        loadedPresetChanged,
        loadedKitChanged,
        loadFastPreset,
        // A state read off the message thread hands its listener calls over with these.
        stepChanged,
        diceLockChanged,
        diceRangeChanged,
        denseStepsChanged,
        hostContextLoaded
    };

    Kind kind = Kind::patternChanged;
    uint8_t track = 0;
    uint32_t arg = 0;
};
