/*
 * Runs the standalone holder's audio callback from this test thread against a test device opened
 * by hand, with four samples and patterns loaded. There are 200 uncounted blocks, then 400 counted
 * ones. Control changes are queued to the player's collector between blocks, outside the counting
 * scope.
 */
#include "VLAllocationCounter.h"

#include "support/VLTestDevices.h"
#include "support/VLTestHelpers.h"

#include "engine/VLProcessor.h"
#include "standalone/VLStandaloneHolder.h"

using namespace VLTest;

// The standalone holder's audio callback (the player, the processor, the play head's
// advance, MIDI from the enabled inputs) allocates nothing once it runs.
TEST (Realtime, StandaloneCallbackAllocatesNothing)
{
    VL_SKIP_WITHOUT_ALLOCATION_COUNTER();
    VLStandaloneHolder::Devices devices;
    devices.audioTypes.push_back (makeTestDeviceType ("Test", {})); // no device opens: this thread drives it
    devices.midiInputs = std::make_unique<TestMidiInputs>();
    VLStandaloneHolder holder (std::move (devices));
    ASSERT_EQ (holder.deviceManager.getCurrentAudioDevice(), nullptr);

    TestAudioDeviceType type ("Driven", { "Device" });
    std::unique_ptr<juce::AudioIODevice> device (type.createDevice ("Device", {}));
    juce::BigInteger outputs;
    outputs.setRange (0, 2, true);
    device->open ({}, outputs, 48000.0, 512);
    // No device manager drives this device, so the holder has to be told about it directly before
    // its callback is called.
    holder.audioDeviceAboutToStart (device.get());

    auto& manager = *holder.manager;
    for (int t = 0; t < 4; ++t)
    {
        // Even tracks get mono files and odd tracks stereo ones.
        ASSERT_TRUE (loadSample (manager, t, writeDcWav ("dc" + juce::String (t) + ".wav", 1 + t % 2, 44100.0, 3000)));
        for (int i = 0; i < 16; ++i)
            manager.getTrack (t).setStep ((uint8_t) i, { (i + t) % 2 == 0, (uint8_t) (i % 4), (uint8_t) (40 + i * 5), 100, 0 });
    }

    {
        // The play head changes under the callback lock, the same lock the processor holds while
        // it processes.
        const juce::ScopedLock sl (holder.processor->getCallbackLock());
        holder.playhead.setPlaying (true);
    }

    juce::AudioBuffer<float> out (2, 512);
    auto& collector = holder.player.getMidiMessageCollector();

    auto runBlocks = [&] (int count, bool counted) {
        for (int block = 0; block < count; ++block)
        {
            // Control changes arrive from the inputs on their own thread between blocks.
            auto cc = juce::MidiMessage::controllerEvent (1, 14 + 11 + block % 4, block % 128);
            // The timestamp is in seconds, taken from the same clock the collector uses for live
            // input.
            cc.setTimeStamp (juce::Time::getMillisecondCounterHiRes() * 0.001);
            collector.addMessageToQueue (cc);

            // One block in three is 256 samples, the rest 512, so the callback sees varying sizes
            // within the 512 it was prepared for.
            const int n = block % 3 == 0 ? 256 : 512;
            if (counted)
            {
                const VLAllocationCounter::Scope counting;
                holder.audioDeviceIOCallbackWithContext (nullptr, 0, out.getArrayOfWritePointers(), 2, n, {});
            }
            else
            {
                holder.audioDeviceIOCallbackWithContext (nullptr, 0, out.getArrayOfWritePointers(), 2, n, {});
            }

            if (block % 50 == 0)
                pumpFor (1);
        }
    };

    runBlocks (200, false);
    VLAllocationCounter::reset();
    runBlocks (400, true);

    EXPECT_EQ (VLAllocationCounter::allocations.load(), 0);
    EXPECT_EQ (VLAllocationCounter::frees.load(), 0);
    // Even at 256 samples each, the 600 blocks would give 153600 samples, so this only shows that
    // the play head advanced.
    EXPECT_GT (holder.playhead.getTimeInSamples(), 400 * 256);

    // This balances audioDeviceAboutToStart.
    holder.audioDeviceStopped();
}
