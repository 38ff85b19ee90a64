#include "support/VLTestHelpers.h"

#include <thread>

#include "engine/VLProcessor.h"
#include "engine/VLSamplePlayer.h"

using namespace VLTest;

namespace
{
    // An audio thread that renders a block of 512 samples about every 10 ms while it lives.
    struct AudioCallback
    {
        explicit AudioCallback (Rig& r) : rig (r), thread ([this] { run(); })
        {
            while (rendered < 3)
                juce::Thread::sleep (1);
        }

        ~AudioCallback()
        {
            running = false;
            thread.join();
        }

        void run()
        {
            juce::AudioBuffer<float> buffer (rig.processor->getTotalNumOutputChannels(), 512);
            while (running)
            {
                juce::MidiBuffer midi;
                rig.processOnce (buffer, midi);
                if (buffer.getSample (0, 511) == 0.0f && buffer.getSample (0, 0) != 0.0f)
                    fades = fades + 1;
                ++rendered;
                juce::Thread::sleep (10);
            }
        }

        Rig& rig;
        std::atomic<bool> running { true };
        std::atomic<int> rendered { 0 }, fades { 0 };
        std::thread thread;
    };
}

// The interface stops a preview on every click it handles. With blocks coming it waits for the
// one that fades the preview out; with none coming (a host that stopped processing, no device)
// it must not wait for one at all.
TEST (PreviewStop, NeverWaitsForACallbackThatIsNotComing)
{
    for (const bool callbackRuns : { true, false })
    {
        SCOPED_TRACE (callbackRuns ? "audio callback running" : "no audio callback");
        Rig rig;
        auto& player = *rig.processor->manager.samplePlayer;
        player.startPreview (writeDcWav ("long.wav", 2, 48000.0, 480000, 0.5f));
        ASSERT_TRUE (pumpUntil ([&] { return player.isPlaying(); }));

        std::unique_ptr<AudioCallback> audio;
        if (callbackRuns)
            audio = std::make_unique<AudioCallback> (rig);

        const auto before = juce::Time::getMillisecondCounterHiRes();
        player.stopPreview();
        const auto took = juce::Time::getMillisecondCounterHiRes() - before;

        EXPECT_FALSE (player.isPlaying());
        EXPECT_LT (took, 500.0) << "a block's time at most, never the transport's second";

        if (audio != nullptr)
        {
            const int stoppedAt = audio->rendered;
            while (audio->rendered < stoppedAt + 3)
                juce::Thread::sleep (1);
            EXPECT_EQ (audio->fades, 1) << "the preview fades out in one block";
        }

        // Later blocks are silent, and a new preview plays again.
        auto out = rig.render (512);
        EXPECT_EQ (out.getMagnitude (0, 0, 512), 0.0f);
        player.startPreview (writeDcWav ("again.wav", 2, 48000.0, 48000, 0.5f));
        ASSERT_TRUE (pumpUntil ([&] { return player.isPlaying(); }));
        out = rig.render (512);
        EXPECT_NEAR (out.getSample (0, 100), 0.5f, 1.0e-3f);
    }
}

// A preview still being opened when the stop comes never starts.
TEST (PreviewStop, DropsAPreviewStillLoading)
{
    const auto heldFile = getTestHome().getChildFile ("slow.held");
    ASSERT_TRUE (writeDcWav ("slow.wav").copyFileTo (heldFile));

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    auto* held = new HeldFormat();
    formats.registerFormat (held, false);

    VLSamplePlayer player (formats);
    player.prepareToPlay (512, 48000.0);
    player.startPreview (heldFile);
    ASSERT_TRUE (held->entered.wait (scaledMs (5000)));

    player.stopPreview();
    held->release.signal();
    ASSERT_TRUE (pumpUntil ([&] { return ! player.isLoading(); }));
    pumpFor (20);
    EXPECT_FALSE (player.isPlaying());
}
