#pragma once

#include <cstdint>

// One step's length; the value indexes the play head's step-length tables.
enum class VLNoteLength : int32_t
{
    whole = 0,
    half,
    halfTriplet,
    quarter,
    quarterTriplet,
    eighth,
    eighthTriplet,
    sixteenth,
    sixteenthTriplet,
    thirtySecond,
    thirtySecondTriplet,
    sixtyFourth
};

constexpr int numNoteLengths = 12;

constexpr int toIndex (VLNoteLength value) noexcept { return static_cast<int> (value); }

// Values from stored documents or controllers may lie anywhere.
constexpr VLNoteLength clampNoteLength (int value) noexcept
{
    return static_cast<VLNoteLength> (value < 0 ? 0 : (value >= numNoteLengths ? numNoteLengths - 1 : value));
}
