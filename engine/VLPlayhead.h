#pragma once

#include <atomic>
#include <cstdint>

#include "VLNoteLength.h"

// The transport as the engine sees it. Written only by the audio callback; the interface
// reads the playing flag, tempo, position and beat phase (atomics, so no read is torn).
struct VLPlayhead
{
    std::atomic<bool> isPlaying { false };
    std::atomic<double> bpm { 120.0 };
    std::atomic<int64_t> position { 0 };
    std::atomic<double> beatPhase { 0.0 };
    double wholeNoteLength = 0.0;
    double stepLengths[numNoteLengths] {};
    double pairLengths[numNoteLengths] {};

    // Recomputes the step tables when the whole-note length changes.
    void setWholeNoteLength (double whole) noexcept;
};
