/*
 * Builds the fixed table of 94 commands once at load. It holds 14 actions for each of five targets
 * (all tracks, then tracks 1 to 4), a Solo and a Mute per track, and 16 preset loads. So row 14 is
 * "[1] Global Dice", row 70 "[1] Solo" and row 78 "Load Preset 1" (action 16).
 */
#include "VLMidiCommand.h"

namespace
{
    std::array<VLMidiCommand, VLGlobal::numMidiCommands> buildMidiCommands()
    {
        static const char* const actionNames[14] = {
            "Global Dice", "Steps Dice", "Density Dice", "Pitch Dice", "Volume Dice", "Pan Dice",
            "Sample Start Position", "Infinity On/Off", "Infinity Step", "Shuffle", "Quantization",
            "Volume", "First Step", "Last Step"
        };

        std::array<VLMidiCommand, VLGlobal::numMidiCommands> rows;
        size_t row = 0;

        for (uint8_t target = 0; target <= 4; ++target)
        {
            const juce::String prefix = target == 0 ? juce::String ("[ALL] ") : "[" + juce::String (target) + "] ";

            for (uint8_t action = 0; action < 14; ++action)
                rows[row++] = { target, action, prefix + actionNames[action] };
        }

        for (uint8_t track = 1; track <= 4; ++track)
        {
            const juce::String prefix = "[" + juce::String (track) + "] ";
            rows[row++] = { track, 14, prefix + "Solo" };
            rows[row++] = { track, 15, prefix + "Mute" };
        }

        // Preset loads ride in track 1's queue; the audio callback takes them from there.
        for (uint8_t action = 16; action < 32; ++action)
            rows[row++] = { 1, action, "Load Preset " + juce::String (action - 15) };

        // In debug builds this checks that the rows filled match numMidiCommands.
        jassert (row == rows.size());
        return rows;
    }
}

namespace VLGlobal
{
    const std::array<VLMidiCommand, numMidiCommands> midiCommands = buildMidiCommands();
}
