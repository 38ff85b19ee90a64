#pragma once

#include <cstdint>

// First and last step of a track's play range, both inclusive.
struct VLTrackRange
{
    uint8_t start = 0;
    uint8_t end = 15;

    bool operator== (const VLTrackRange& other) const noexcept { return start == other.start && end == other.end; }
    bool operator!= (const VLTrackRange& other) const noexcept { return ! operator== (other); }

    // Keeps 0 <= start <= end <= 31 for values read from outside.
    static VLTrackRange clamped (int start, int end) noexcept
    {
        auto clampStep = [] (int v) { return v < 0 ? 0 : (v > 31 ? 31 : v); };
        const int s = clampStep (start);
        const int e = clampStep (end);
        return { static_cast<uint8_t> (s), static_cast<uint8_t> (e < s ? s : e) };
    }
};
