#include "VLMidiManager.h"

#include "VLMidiCommand.h"

void VLMidiManager::collectCommands (juce::MidiBuffer& midi, std::array<VLCommandQueue, 4>& queues, int startOffset)
{
    for (auto& q : queues)
        q.clear();

    for (const auto metadata : midi)
    {
        const auto message = metadata.getMessage();

        if (! message.isController() || (inputChannel != 0 && message.getChannel() != inputChannel))
            continue;

        const int command = message.getControllerNumber() - 14;

        if (command < 0 || command >= VLGlobal::numMidiCommands)
            continue;

        const VLMidiCCMessage cc { command, (uint8_t) juce::jlimit (0, 127, message.getControllerValue()),
                                   juce::jmax (0, metadata.samplePosition - startOffset) };
        const int target = VLGlobal::midiCommands[(size_t) command].target;

        if (target == 0)
            for (auto& q : queues)
                q.push (cc);
        else
            queues[(size_t) target - 1].push (cc);
    }

    midi.clear();
}

void VLMidiManager::setSampleRate (double rate)
{
    const juce::ScopedLock sl (lock);
    sampleRate = rate;
}

double VLMidiManager::getSampleRate() const
{
    const juce::ScopedLock sl (lock);
    return sampleRate;
}
