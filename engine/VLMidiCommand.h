#pragma once

#include <array>
#include <cstdint>

#include <juce_core/juce_core.h>

// One command a MIDI controller can trigger.
struct VLMidiCommand
{
    uint8_t target = 0; // 0 = all four tracks, 1..4 = that track
    uint8_t action = 0; // 0..31: what the command does to a track, 16..31 load a fast preset
    juce::String name;  // shown in the settings panel's mapping list
};

namespace VLGlobal
{
    inline constexpr int numMidiCommands = 94;

    // Built at program load, never changed; the row index is the command number of every binding.
    extern const std::array<VLMidiCommand, numMidiCommands> midiCommands;
}
