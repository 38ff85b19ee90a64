#pragma once

#include <cstdint>
#include <vector>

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
        // A "Load Preset" command switched the pattern: arg is the slot and, above it, the
        // rebuild of the prepared presets it came from.
        fastPresetApplied,
        // A state read off the message thread hands its listener calls over with these.
        stepChanged,
        diceLockChanged,
        diceRangeChanged,
        denseStepsChanged,
        hostContextLoaded,
        // Not a notification: how many kinds there are.
        numKinds
    };

    static constexpr int numKinds = (int) Kind::numKinds;
    static constexpr int numTracks = 4;
    // Keys within a kind and track: steps of a track, or dice aspects.
    static constexpr int numKeys = 32;

    // Notifications with one key stand for one thing: a later one may replace an earlier.
    int key() const noexcept
    {
        if (kind == Kind::stepChanged || kind == Kind::diceLockChanged || kind == Kind::diceRangeChanged)
            return (int) (arg & (numKeys - 1));

        return 0;
    }

    Kind kind = Kind::patternChanged;
    uint8_t track = 0;
    uint32_t arg = 0;
};

// The listener calls a change made under a lock owes, made once the lock is released.
using VLNotificationList = std::vector<VLNotification>;
