#include "VLMidiCommand.h"

namespace
{
    std::array<VLMidiCommand, VLGlobal::numMidiCommands> buildCommands()
    {
        static const char* const actionNames[] = { "Global Dice", "Steps Dice", "Density Dice", "Pitch Dice", "Volume Dice",
                                                   "Pan Dice", "Sample Start Position", "Infinity On/Off", "Infinity Step",
                                                   "Shuffle", "Quantization", "Volume", "First Step", "Last Step" };
        std::array<VLMidiCommand, VLGlobal::numMidiCommands> rows;
        size_t row = 0;

        for (int target = 0; target <= 4; ++target)
            for (int action = 0; action < 14; ++action)
                rows[row++] = { (uint8_t) target, (uint8_t) action,
                                (target == 0 ? juce::String ("[ALL] ") : "[" + juce::String (target) + "] ") + actionNames[action] };

        for (int track = 1; track <= 4; ++track)
        {
            rows[row++] = { (uint8_t) track, 14, "[" + juce::String (track) + "] Solo" };
            rows[row++] = { (uint8_t) track, 15, "[" + juce::String (track) + "] Mute" };
        }

        for (int slot = 0; slot < 16; ++slot)
            rows[row++] = { 1, (uint8_t) (16 + slot), "Load Preset " + juce::String (slot + 1) };

        return rows;
    }
}

namespace VLGlobal
{
    const std::array<VLMidiCommand, numMidiCommands> midiCommands = buildCommands();
}
