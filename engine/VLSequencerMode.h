/*
 * Names the five step aspects, maps each to an index from 0 to 4, and clamps any integer into
 * range: 7 gives pan and -2 gives steps.
 */
#pragma once

#include <cstdint>

// The step aspect being shown, edited and diced.
enum class VLSequencerMode : int32_t
{
    steps = 0,
    density,
    pitch,
    volume,
    pan
};

constexpr int numSequencerModes = 5;

constexpr int toIndex (VLSequencerMode value) noexcept { return static_cast<int> (value); }

constexpr VLSequencerMode clampSequencerMode (int value) noexcept
{
    return static_cast<VLSequencerMode> (value < 0 ? 0 : (value >= numSequencerModes ? numSequencerModes - 1 : value));
}
