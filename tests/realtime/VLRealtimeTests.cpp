/*
 * Drives the processor block by block through a Rig with a busy pattern and checks two things:
 * that it makes no heap allocations or frees while processing, and that its output stays finite
 * and free of denormals across sample rates and block sizes. Each allocation test wraps only the
 * processing call in a VLAllocationCounter::Scope, so advancing the play head and pumping the
 * message thread between blocks are not counted. The counters are reset after any warm-up. One
 * test checks that the counter does see new and delete.
 */
#include "VLAllocationCounter.h"

#include <cfloat>

#include "support/VLEngineFixture.h"

#include "engine/VLMidiCommand.h"

using namespace VLTest;

namespace
{
    // A busy pattern: every aspect varies, retriggers on, infinity rolling every pass.
    void makeBusy (VLProcessor& processor, const juce::File& mono, const juce::File& stereo)
    {
        auto& manager = processor.manager;
        manager.setSequenceLength (32);

        for (int t = 0; t < 4; ++t)
        {
            auto& track = manager.getTrack (t);
            // Every field cycles with the step and track. For example, track 0 step 2 gives
            // active, 2, 34, 54, -24, and one step in three is inactive.
            for (int i = 0; i < 32; ++i)
                track.setStep ((uint8_t) i, { (i + t) % 3 != 0, (uint8_t) ((i + t) % 6), (uint8_t) ((i * 17 + t * 5) % 128),
                                              (uint8_t) (40 + (i * 7) % 88), (int8_t) ((i * 13) % 101 - 50) });
            track.setRange ({ 0, 31 });
            track.setQuantization (t % 2 == 0 ? VLNoteLength::sixtyFourth : VLNoteLength::thirtySecondTriplet, false, true);
            // Shuffle is 0, 20, 40 and 60 for tracks 0 to 3.
            track.setShuffle (t * 20.0, false, false);
            track.setInfinity (true, false, false);
            track.setInfinityTimes (1, false);
            track.dice.stepsRange = { 4, 28 };
            track.dice.pitchRange = { 0, 127 };
            // Even tracks read the mono file and odd tracks the other one.
            track.loadSample (t % 2 == 0 ? mono : stereo);
        }

        // Playback must not start before every track's sample is loaded.
        for (int t = 0; t < 4; ++t)
            pumpUntil ([&] { return manager.getTrack (t).sample->isLoaded(); });

        // The "Load Preset" commands below switch between these: the busy pattern with its
        // samples, a copy without, and a 16-step one (so the length changes too).
        auto saveOnSlot = [&] (const juce::String& name, bool withSamples, int slot) {
            // Every preset whose name matches is assigned to the slot, so a duplicate name gets
            // the slot too.
            manager.savePreset (name, withSamples);
            for (int i = 0; i < manager.presets->getNumChildElements(); ++i)
                if (manager.getPresetName (i) == name)
                    manager.setAssignedFastPresetForPreset (i, slot);
        };

        saveOnSlot ("busy", true, 0);
        saveOnSlot ("busy copy", false, 6);
        // The short preset is saved at length 16, then the length goes back to 32 so the pattern
        // still plays all 32 steps.
        manager.setSequenceLength (16);
        saveOnSlot ("short", false, 3);
        manager.setSequenceLength (32);
    }

    // The value is 127 when block * 37 + command is even, else (block * 11 + command) % 128. The
    // offset is (command * 5) % 256. For example, block 4, command 3 gives value 47 at sample 15.
    juce::MidiBuffer controlChanges (int block)
    {
        // Every kind of command (fast-preset loads of slots 1, 4, 7 ... too), on all tracks, at different offsets.
        juce::MidiBuffer midi;
        for (int command = 0; command < VLGlobal::numMidiCommands; command += 3)
            midi.addEvent (juce::MidiMessage::controllerEvent (1, 14 + command, (block * 37 + command) % 2 == 0 ? 127 : (block * 11 + command) % 128),
                           (command * 5) % 256);
        return midi;
    }
}

TEST (Realtime, SteadyPlaybackAllocatesNothingOnTheAudioThread)
{
    VL_SKIP_WITHOUT_ALLOCATION_COUNTER();
    Rig rig (48000.0, 256);
    // A six-channel file too: only its first two channels are read.
    makeBusy (*rig.processor, writeDcWav ("mono.wav", 1, 44100.0, 4000), writeDcWav ("six.wav", 6, 96000.0, 9000));

    const int channels = rig.processor->getTotalNumOutputChannels();
    juce::AudioBuffer<float> buffer (channels, 256);
    rig.playHead.playing = true;

    // Prepared midi buffers: the host owns them and fills them before the callback.
    std::vector<juce::MidiBuffer> midi;
    // The MIDI buffers are built and sized before any counting begins, so neither the vector nor
    // the buffers' storage is allocated inside a counted block.
    for (int block = 0; block < 400; ++block)
    {
        midi.push_back (block % 4 == 0 ? controlChanges (block) : juce::MidiBuffer());
        midi.back().ensureSize (4096);
    }

    auto runBlocks = [&] (int from, int to) {
        for (int block = from; block < to; ++block)
        {
            {
                // The flag is thread-local, so whatever the message thread allocates during
                // pumpFor is not counted.
                const VLAllocationCounter::Scope counting;
                rig.processOnce (buffer, midi[(size_t) block]);
            }
            rig.playHead.timeInSamples += 256;
            if (block % 50 == 0)
                pumpFor (1); // the message thread drains notifications as it would in a host
        }
    };

    // Preset-change notices reach this listener through the message thread, which is why the count
    // is read only after pumpFor (20).
    struct PresetLoads : VLManager::Listener
    {
        void loadedPresetChanged (juce::String) override { ++count; }
        int count = 0;
    } presetLoads;
    rig.processor->manager.addListener (&presetLoads);

    runBlocks (0, 100); // warm-up: nothing is expected to allocate here either, but it is not counted
    VLAllocationCounter::reset();
    runBlocks (100, 400);

    EXPECT_EQ (VLAllocationCounter::allocations.load(), 0);
    EXPECT_EQ (VLAllocationCounter::frees.load(), 0);
    pumpFor (20);
    // The counted run covers 300 blocks, and one in four carries commands, so 75 blocks send
    // fast-preset loads.
    EXPECT_GT (presetLoads.count, 10) << "the fast-preset commands did switch presets";
    rig.processor->manager.removeListener (&presetLoads);
}

TEST (Realtime, OutputIsFiniteAndFreeOfDenormals)
{
    const juce::File mono = writeDcWav ("mono.wav", 1, 44100.0, 3000, 0.9f);
    const juce::File stereo = writeAudioFile (getTestHome().getChildFile ("sine.wav"), AudioFileType::wav, 2, 48000.0, 8000,
                                              [] (int c, int i) { return 0.8f * (float) std::sin (0.03 * i * (c + 1)) * std::exp (-i / 2000.0f); });

    for (double rate : { 44100.0, 48000.0, 96000.0 })
    {
        for (int block : { 1, 64, 512, 1000, 4096 })
        {
            SCOPED_TRACE (std::to_string ((int) rate) + " Hz, block " + std::to_string (block));
            Rig rig (rate, block);
            makeBusy (*rig.processor, mono, stereo);
            for (int t = 0; t < 4; ++t)
                rig.processor->manager.getTrack (t).setVolume (5.0 + 30.0 * t, false);

            rig.playHead.playing = true;
            // Half a second is played, then 8192 samples stopped, so the decaying tails, where
            // denormals would appear, are checked too.
            const auto out = rig.render ((int) rate / 2, block);
            rig.playHead.playing = false;
            const auto tail = rig.render (8192, block);

            int bad = 0;
            for (const auto* b : { &out, &tail })
                for (int c = 0; c < b->getNumChannels(); ++c)
                    for (int i = 0; i < b->getNumSamples(); ++i)
                    {
                        const float v = b->getSample (c, i);
                        // FLT_MIN is the smallest normal float, so a nonzero value below it is
                        // denormal.
                        if (! std::isfinite (v) || (v != 0.0f && std::abs (v) < FLT_MIN))
                            ++bad;
                    }

            EXPECT_EQ (bad, 0);
            // This keeps the test from passing on silence.
            EXPECT_GT (out.getMagnitude (0, 0, out.getNumSamples()), 0.01f);
        }
    }
}

TEST (Realtime, TheCounterSeesAllocations)
{
    VL_SKIP_WITHOUT_ALLOCATION_COUNTER();
    VLAllocationCounter::reset();
    {
        const VLAllocationCounter::Scope counting;
        // There are two allocations: one for the vector object and one for its 100 ints. The
        // delete frees both.
        auto* p = new std::vector<int> (100);
        delete p;
    }
    EXPECT_EQ (VLAllocationCounter::allocations.load(), 2);
    EXPECT_EQ (VLAllocationCounter::frees.load(), 2);
}

TEST (Realtime, TheHighestPitchOfTheFastestFileAllocatesNothing)
{
    VL_SKIP_WITHOUT_ALLOCATION_COUNTER();
    // The largest resampling ratio the engine meets: a 768 kHz file at pitch 127 at 44.1 kHz.
    Rig rig (44100.0, 64);
    // 768000 frames at 768 kHz make one second of audio. That is a ratio of about 17.4 against
    // 44.1 kHz even before the pitch raises it.
    ASSERT_TRUE (rig.loadSample (0, writeDcWav ("fast.wav", 2, 768000.0, 768000, 0.5f)));
    auto& track = rig.processor->manager.getTrack (0);
    for (int i = 0; i < 16; ++i)
        track.setStep ((uint8_t) i, { true, 5, 127, 127, 0 });

    juce::AudioBuffer<float> buffer (rig.processor->getTotalNumOutputChannels(), 64);
    rig.playHead.playing = true;
    VLAllocationCounter::reset();

    for (int block = 0; block < 200; ++block)
    {
        // The buffer is made outside the counting scope, and the scope ends first, so neither its
        // construction nor its destruction is counted.
        juce::MidiBuffer midi;
        {
            const VLAllocationCounter::Scope counting;
            rig.processOnce (buffer, midi);
        }
        rig.playHead.timeInSamples += 64;
    }

    EXPECT_EQ (VLAllocationCounter::allocations.load(), 0);
    // Only the last block's output is left in the buffer.
    EXPECT_GT (buffer.getMagnitude (0, 0, 64), 0.0f);
}

TEST (Realtime, APreviewPlaysWithoutAllocating)
{
    VL_SKIP_WITHOUT_ALLOCATION_COUNTER();
    Rig rig (44100.0, 256);
    auto& player = *rig.processor->manager.samplePlayer;
    player.startPreview (writeDcWav ("preview.wav", 2, 96000.0, 96000, 0.5f));
    // The preview starts only once it reports playing. It plays without the play head running.
    ASSERT_TRUE (pumpUntil ([&] { return player.isPlaying(); }));

    juce::AudioBuffer<float> buffer (rig.processor->getTotalNumOutputChannels(), 256);
    VLAllocationCounter::reset();

    for (int block = 0; block < 50; ++block)
    {
        juce::MidiBuffer midi;
        const VLAllocationCounter::Scope counting;
        rig.processOnce (buffer, midi);
    }

    EXPECT_EQ (VLAllocationCounter::allocations.load(), 0);
    // 50 blocks of 256 samples at 44.1 kHz last about 0.29 s. The one-second preview is therefore
    // still sounding in the last block.
    EXPECT_GT (buffer.getMagnitude (0, 0, 256), 0.1f);
}
