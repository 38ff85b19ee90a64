#pragma once

#include <juce_core/juce_core.h>

#include "VLSequencerMode.h"

// Process-wide constant tables.
namespace VLGlobal
{
    // Evenly spaced hits inside a step of density d (d = 0 is a single hit).
    inline constexpr uint8_t densityValues[6] = { 1, 2, 3, 4, 6, 8 };
    inline constexpr int maxDensity = 5;

    // Bounds the dice steppers allow, by sequencer mode.
    extern const juce::Range<int> diceRange[numSequencerModes];

    // The framework's host type, read once at program load.
    extern const int pluginHostType;

    // Pro Tools and Cubase count steps from the absolute host position; every other host
    // (and the standalone application) counts steps on. Tests may switch it.
    extern bool absoluteStepClock;
}
