#pragma once

#include "engine/VLMidiCommand.h"

namespace VLTest
{
    // The row of the MIDI command table for a target (0: all tracks, 1 to 4) and action; -1 if none.
    inline int commandFor (int target, int action)
    {
        for (int i = 0; i < VLGlobal::numMidiCommands; ++i)
            if (VLGlobal::midiCommands[(size_t) i].target == target && VLGlobal::midiCommands[(size_t) i].action == action)
                return i;
        return -1;
    }
}
