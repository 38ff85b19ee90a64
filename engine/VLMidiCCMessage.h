#pragma once

#include <cstdint>

// One queued control command for a track.
struct VLMidiCCMessage
{
    int command = 0;      // row of VLGlobal::midiCommands
    uint8_t value = 0;    // controller value 0..127
    int sampleOffset = 0; // carried, not used: commands act before the block's first sample
};
