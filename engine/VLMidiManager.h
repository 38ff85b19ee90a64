#pragma once

#include <array>

#include <juce_audio_basics/juce_audio_basics.h>

#include "VLCommandQueue.h"

// Placeholder until the full MIDI manager lands: default bindings (command i on CC 14 + i), omni.
class VLMidiManager
{
public:
    VLMidiManager() = default;

    void collectCommands (juce::MidiBuffer& midi, std::array<VLCommandQueue, 4>& queues, int startOffset);
    void setSampleRate (double rate);
    double getSampleRate() const;

    uint8_t inputChannel = 0;

private:
    double sampleRate = 44100.0;
    juce::CriticalSection lock;
};
