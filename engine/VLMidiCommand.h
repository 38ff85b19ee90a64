#pragma once

#include <array>

#include <juce_core/juce_core.h>

// One row of the command table: which tracks it reaches (0 = all) and what it does.
struct VLMidiCommand
{
    uint8_t target = 0;
    uint8_t action = 0;
    juce::String name;
};

namespace VLGlobal
{
    inline constexpr int numMidiCommands = 94;
    extern const std::array<VLMidiCommand, numMidiCommands> midiCommands;
}
