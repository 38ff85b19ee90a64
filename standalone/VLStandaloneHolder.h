#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <juce_audio_utils/juce_audio_utils.h>

#include "VLStandalonePlayhead.h"

class VLProcessor;
class VLEditor;
class VLManager;

// What the standalone application runs: the processor and its editor, the audio device and
// the player that calls the processor from it, the play head, and the settings file
// "state.xml" (the audio device, the collapsed flag and the enabled MIDI inputs; no pattern).
class VLStandaloneHolder : public juce::AudioIODeviceCallback
{
public:
    // The MIDI inputs the holder switches on and off: the system's, through the device manager,
    // in the application; a test's own where a machine has no MIDI sequencer.
    class MidiInputs
    {
    public:
        virtual ~MidiInputs() = default;
        // In the order the system lists them.
        virtual juce::Array<juce::MidiDeviceInfo> getAvailable() = 0;
        virtual bool isEnabled (const juce::String& identifier) = 0;
        // Switches the input and attaches the player's MIDI collector to it, or detaches it.
        virtual void setEnabled (const juce::String& identifier, bool enabled) = 0;
    };

    // The audio device types and MIDI inputs to use; empty members stand for the system's
    // (ALSA, and JACK where a server runs).
    struct Devices
    {
        std::vector<std::unique_ptr<juce::AudioIODeviceType>> audioTypes;
        std::unique_ptr<MidiInputs> midiInputs;
    };

    // [message thread] Builds the processor, opens the devices "state.xml" names (or the
    // defaults), then creates the editor.
    explicit VLStandaloneHolder (Devices devices = {});
    ~VLStandaloneHolder() override;

    // [message thread] Writes "state.xml"; a failure is not reported (the next start uses defaults).
    void savePluginState();
    // [message thread] Reads "state.xml" and opens what it names; start-up only.
    void reloadSettings();

    // [message thread] The MIDI inputs of the settings panel's list.
    juce::Array<juce::MidiDeviceInfo> getAvailableMidiInputs() const;
    bool isMidiInputEnabled (const juce::String& identifier) const;
    void setMidiInputEnabled (const juce::String& identifier, bool enabled);

    // [audio thread]
    void audioDeviceIOCallbackWithContext (const float* const* inputChannelData, int numInputChannels,
                                           float* const* outputChannelData, int numOutputChannels, int numSamples,
                                           const juce::AudioIODeviceCallbackContext& context) override;
    void audioDeviceAboutToStart (juce::AudioIODevice* device) override;
    void audioDeviceStopped() override;

    std::unique_ptr<VLProcessor> processor;
    std::unique_ptr<VLEditor> editor;
    VLManager* manager = nullptr;
    juce::AudioDeviceManager deviceManager;
    juce::AudioProcessorPlayer player { false };
    // Silence handed to the player as the device's input, which is never used.
    juce::AudioBuffer<float> emptyBuffer;
    VLStandalonePlayhead playhead;
    juce::File stateFile;

private:
    std::unique_ptr<MidiInputs> midiInputs;

    // The name of an output device of some type equal to name (ignoring case), or "".
    juce::String findOutputDevice (const juce::String& name);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLStandaloneHolder)
};
