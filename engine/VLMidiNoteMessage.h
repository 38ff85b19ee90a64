#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// The one outgoing message the audio callback may hand to the host's MIDI output.
struct VLMidiNoteMessage
{
    bool pending = false;
    juce::MidiMessage message;
};
