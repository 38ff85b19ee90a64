#pragma once

#include <atomic>
#include <memory>
#include <set>

#include <juce_audio_devices/juce_audio_devices.h>

#include "standalone/VLStandaloneHolder.h"

// Audio and MIDI devices of the tests' own, for the standalone holder where no real device is
// needed: an audio device type whose output devices run their callbacks on a thread of their
// own, and MIDI inputs that are only a list and a set of enabled ones.
namespace VLTest
{
    class TestAudioDeviceType : public juce::AudioIODeviceType
    {
    public:
        struct Options
        {
            double sampleRate = 48000.0;
            int blockSize = 512;
            // Callbacks paced like a real device; otherwise back to back, as fast as they run.
            bool realTime = true;
        };

        TestAudioDeviceType (const juce::String& name, const juce::StringArray& outputNames, Options options);
        TestAudioDeviceType (const juce::String& name, const juce::StringArray& outputNames)
            : TestAudioDeviceType (name, outputNames, Options()) {}

        void scanForDevices() override {}
        juce::StringArray getDeviceNames (bool wantInputNames) const override;
        int getDefaultDeviceIndex (bool forInput) const override;
        int getIndexOfDevice (juce::AudioIODevice* device, bool asInput) const override;
        bool hasSeparateInputsAndOutputs() const override { return true; }
        juce::AudioIODevice* createDevice (const juce::String& outputName, const juce::String& inputName) override;

        // [message thread] A device that appears later (a card plugged in, a JACK server started).
        void plugIn (const juce::String& outputName) { names.addIfNotAlreadyThere (outputName); }

        // Blocks run by every device of this type so far.
        std::atomic<long> blocksRun { 0 };

    private:
        juce::StringArray names;
        Options options;
    };

    // Shorthand for a holder's device list: each call adds one type.
    std::unique_ptr<juce::AudioIODeviceType> makeTestDeviceType (const juce::String& name, const juce::StringArray& outputNames,
                                                                 TestAudioDeviceType::Options options = {});

    class TestMidiInputs : public VLStandaloneHolder::MidiInputs
    {
    public:
        juce::Array<juce::MidiDeviceInfo> getAvailable() override { return available; }
        bool isEnabled (const juce::String& identifier) override { return enabled.count (identifier) > 0; }

        void setEnabled (const juce::String& identifier, bool shouldBe) override
        {
            // Like the device manager: an input that is not there cannot be switched on.
            bool present = false;
            for (const auto& device : available)
                present = present || device.identifier == identifier;

            if (shouldBe && present)
                enabled.insert (identifier);
            else if (! shouldBe)
                enabled.erase (identifier);
        }

        juce::Array<juce::MidiDeviceInfo> available;
        std::set<juce::String> enabled;
    };
}
