#pragma once

#include <array>
#include <cstdint>

#include "VLUndoTrackState.h"

// One slot of the undo ring: the pattern of all four tracks before a gesture.
struct VLUndoSnapshot
{
    bool valid = false;
    std::array<VLUndoTrackState, 4> tracks {};
    // Only the standalone application keeps a tempo of its own; a plug-in follows its host.
    double tempo = 120.0;
    uint8_t sequenceLength = 16;

    // The same state (whether the slot is valid aside).
    bool holdsSameStateAs (const VLUndoSnapshot& o) const noexcept
    {
        return tracks == o.tracks && tempo == o.tempo && sequenceLength == o.sequenceLength;
    }
};
