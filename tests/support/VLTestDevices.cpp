/*
 * Hands out test output devices for the names the type lists; each device, once opened and started
 * with a callback, calls that callback from a thread of its own with one block of cleared stereo
 * output per pass, and counts every block into the type's shared counter. The device expects open,
 * then start; stop joins the thread before it tells the callback, and close and the destructor
 * stop first.
 */
#include "VLTestDevices.h"

namespace VLTest
{
    namespace
    {
        class TestAudioDevice : public juce::AudioIODevice, private juce::Thread
        {
        public:
            TestAudioDevice (const juce::String& deviceName, const juce::String& deviceType, TestAudioDeviceType::Options o,
                             std::atomic<long>& counter)
                : juce::AudioIODevice (deviceName, deviceType), juce::Thread ("test audio device"), options (o), blocksRun (counter)
            {
            }

            ~TestAudioDevice() override { close(); }

            juce::StringArray getOutputChannelNames() override { return { "Left", "Right" }; }
            juce::StringArray getInputChannelNames() override { return {}; }
            juce::Array<double> getAvailableSampleRates() override { return { options.sampleRate }; }
            juce::Array<int> getAvailableBufferSizes() override { return { options.blockSize }; }
            int getDefaultBufferSize() override { return options.blockSize; }

            juce::String open (const juce::BigInteger&, const juce::BigInteger& outputChannels, double, int) override
            {
                outputs = outputChannels;
                // Clears every bit from channel 2 up, so only the two named outputs can stay
                // active: requested channels 0 to 3 leave 0 and 1.
                outputs.setRange (2, outputs.getHighestBit() + 1, false);
                buffer.setSize (2, options.blockSize);
                opened = true;
                return {};
            }

            void close() override
            {
                stop();
                opened = false;
            }

            bool isOpen() override { return opened; }

            void start (juce::AudioIODeviceCallback* newCallback) override
            {
                // A start on a closed device, with no callback or while one already runs does
                // nothing, so a second start never replaces the running callback.
                if (! opened || newCallback == nullptr || callback != nullptr)
                    return;

                // The callback is prepared before it is stored and the thread starts, so it sees
                // no block before audioDeviceAboutToStart.
                newCallback->audioDeviceAboutToStart (this);
                callback = newCallback;
                startThread (juce::Thread::Priority::high);
            }

            void stop() override
            {
                if (callback == nullptr)
                    return;

                // The thread is joined before the callback is cleared: run() uses the callback
                // without a null check, and this order also keeps any block from arriving after
                // audioDeviceStopped.
                stopThread (10000);
                auto* old = callback;
                callback = nullptr;
                old->audioDeviceStopped();
            }

            bool isPlaying() override { return callback != nullptr; }
            juce::String getLastError() override { return {}; }
            int getCurrentBufferSizeSamples() override { return options.blockSize; }
            double getCurrentSampleRate() override { return options.sampleRate; }
            int getCurrentBitDepth() override { return 32; }
            juce::BigInteger getActiveOutputChannels() const override { return outputs; }
            juce::BigInteger getActiveInputChannels() const override { return {}; }
            int getOutputLatencyInSamples() override { return 0; }
            int getInputLatencyInSamples() override { return 0; }

        private:
            void run() override
            {
                // The time one block stands for: 512 samples at 48000 Hz give about 10.67 ms.
                const double blockMs = 1000.0 * options.blockSize / options.sampleRate;
                auto next = juce::Time::getMillisecondCounterHiRes();

                while (! threadShouldExit())
                {
                    buffer.clear();
                    // No inputs are passed, and at most two output channels, matching the
                    // two-channel buffer.
                    callback->audioDeviceIOCallbackWithContext (nullptr, 0, buffer.getArrayOfWritePointers(),
                                                                outputs.countNumberOfSetBits(), options.blockSize, {});
                    // The counter belongs to the device type, so it adds up the blocks of every
                    // device the type made.
                    blocksRun.fetch_add (1);

                    if (options.realTime)
                    {
                        // Deadlines advance by exact block times from the first one, so rounding
                        // in the waits does not add up to drift.
                        next += blockMs;
                        const auto now = juce::Time::getMillisecondCounterHiRes();
                        if (next > now)
                            wait ((int) (next - now));
                        else
                            next = now; // a busy machine: carry on from here rather than race to catch up
                    }
                }
            }

            TestAudioDeviceType::Options options;
            std::atomic<long>& blocksRun;
            juce::BigInteger outputs;
            juce::AudioBuffer<float> buffer;
            bool opened = false;
            juce::AudioIODeviceCallback* callback = nullptr;
        };
    }

    TestAudioDeviceType::TestAudioDeviceType (const juce::String& name, const juce::StringArray& outputNames, Options o)
        : juce::AudioIODeviceType (name), names (outputNames), options (o)
    {
    }

    juce::StringArray TestAudioDeviceType::getDeviceNames (bool wantInputNames) const
    {
        // Only outputs are listed; the type has no input devices.
        return wantInputNames ? juce::StringArray() : names;
    }

    int TestAudioDeviceType::getDefaultDeviceIndex (bool forInput) const
    {
        // The first listed name is the default output; inputs, or an empty list, give -1.
        return forInput || names.isEmpty() ? -1 : 0;
    }

    int TestAudioDeviceType::getIndexOfDevice (juce::AudioIODevice* device, bool asInput) const
    {
        // Devices are matched by name, so any device named like a listed one gives that name's
        // index.
        return device == nullptr || asInput ? -1 : names.indexOf (device->getName());
    }

    juce::AudioIODevice* TestAudioDeviceType::createDevice (const juce::String& outputName, const juce::String&)
    {
        // A name not listed gives no device, as a device that is not there would.
        if (! names.contains (outputName))
            return nullptr;

        // The device keeps a reference to this type's counter, so it must not outlive the type.
        return new TestAudioDevice (outputName, getTypeName(), options, blocksRun);
    }

    std::unique_ptr<juce::AudioIODeviceType> makeTestDeviceType (const juce::String& name, const juce::StringArray& outputNames,
                                                                 TestAudioDeviceType::Options options)
    {
        return std::make_unique<TestAudioDeviceType> (name, outputNames, options);
    }
}
