#pragma once

#include <functional>
#include <atomic>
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
class VLStandaloneHolder : public juce::AudioIODeviceCallback, private juce::AsyncUpdater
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
    // The device written is the one last chosen, or named by the file, even when it is not open
    // now; only without either, the one open.
    void savePluginState();
    // [message thread] Reads "state.xml" and opens what it names; start-up only. A file that
    // does not parse, or is larger than maxStateBytes, is set aside and the defaults are used.
    void reloadSettings();

    // No settings file comes near this; a larger one is taken as damaged without being read.
    static constexpr juce::int64 maxStateBytes = 1 << 20;

    // [message thread] Opens the output device of that type and exact name, with no inputs, as
    // the settings panel's choice; a device that stopped (its JACK server went away) is opened
    // anew, the same one included. Once it plays it is the device the settings remember.
    // Returns the device manager's error text.
    juce::String chooseOutputDevice (const juce::String& type, const juce::String& name);

    // [message thread] The open device while it plays, or nullptr.
    juce::AudioIODevice* getPlayingDevice();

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
    // The device chosen in the settings panel, or else the one "state.xml" named.
    juce::String rememberedDevice;
    // The device between its start and stop calls to this holder, whichever thread made them.
    std::atomic<juce::AudioIODevice*> runningDevice { nullptr };

    struct OutputDevice
    {
        juce::String type, name;
    };
    // The output device named exactly so, or else equal to name but for case; empty names when none is.
    OutputDevice findOutputDevice (const juce::String& name);

    // [message thread] After a device stopped: when none plays now, the transport stops and the
    // settings panel shows no device open.
    void handleAsyncUpdate() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLStandaloneHolder)
};
