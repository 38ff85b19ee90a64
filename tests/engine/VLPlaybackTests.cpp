/*
 * Renders sample tracks through the engine fixture and checks the output against levels the tests
 * compute themselves. The checks cover the resampling ratio from pitch and file rate, gain from
 * step volume, track volume and pan, mute and solo, the mute ramp, per-layout bus routing, the
 * crossfade between notes, and per-note step volume across block sizes. Most tests loop over a
 * case table and build a new Rig for each case, so no sample, step or layout carries over. Levels
 * are read well after a note starts, past its fade-in and ramps.
 */
#include "support/VLEngineFixture.h"

using namespace VLTest;

using Playback = EngineFixture;

namespace
{
    // Slope of a rendered ramp between two indices.
    double slope (const juce::AudioBuffer<float>& b, int channel, int from, int to)
    {
        // With an input ramp of i/96000, a note played at ratio r advances r input samples per
        // output sample, so the slope times 96000 gives r. For pitch 72 the slope is 2/96000,
        // which gives 2.
        return (b.getSample (channel, to) - b.getSample (channel, from)) / (double) (to - from);
    }
}

TEST_F (Playback, PitchIsTheResamplingRatio)
{
    struct Case { int pitch; double fileRate; double ratio; };
    // The expected ratio is 2^((pitch-60)/12) times fileRate/48000: pitch 60 plays a 48 kHz file
    // unchanged, and a 44.1 kHz file at pitch 60 gives 0.91875.
    const Case cases[] = { { 60, 48000.0, 1.0 }, { 72, 48000.0, 2.0 }, { 48, 48000.0, 0.5 },
                           { 67, 48000.0, std::pow (2.0, 7.0 / 12.0) }, { 60, 44100.0, 44100.0 / 48000.0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("pitch " + std::to_string (c.pitch) + " at " + std::to_string ((int) c.fileRate));
        rig = std::make_unique<Rig>();
        // A slow ramp: the output's slope is the input's times the ratio.
        const auto file = writeAudioFile (getTestHome().getChildFile ("ramp.wav"), AudioFileType::wav, 1, c.fileRate,
                                          96000, [] (int, int i) { return (float) i / 96000.0f; });
        ASSERT_TRUE (rig->loadSample (0, file));
        track (0).setVolume (100.0, false);
        setSteps (0, { 0 }, { true, 0, (uint8_t) c.pitch, 127, 0 });

        const auto out = play (4096);
        // The tolerance scales with the ratio (0.2%), so the 0.5 and 2.0 cases are held equally
        // tight.
        EXPECT_NEAR (slope (out, 0, 1000, 3000) * 96000.0, c.ratio, c.ratio * 0.002);
    }
}

TEST_F (Playback, StepVolumeTrackVolumeAndPanSetTheLevel)
{
    struct Case { const char* name; int stepVolume; int pan; double trackVolume; float left, right; };
    // Step volume maps linearly onto -24..0 dB. 100 gives 100/127*24-24 ≈ -5.10 dB, a factor of
    // about 0.556.
    const float stepGain100 = std::pow (10.0f, 0.05f * (100.0f / 127.0f * 24.0f - 24.0f));
    // Track volume takes 0.24 dB per unit below 100. 90 gives -2.4 dB, about 0.759. The curve
    // would leave 0 at -24 dB, but the zero cases expect silence.
    const float track90 = std::pow (10.0f, (90.0f * 0.24f - 24.0f) / 20.0f);
    const Case cases[] = {
        { "unity", 127, 0, 100.0, 0.5f, 0.5f },
        { "stepVolume100", 100, 0, 100.0, 0.5f * stepGain100, 0.5f * stepGain100 },
        { "stepVolume0", 0, 0, 100.0, 0.0f, 0.0f },
        { "trackVolume90", 127, 0, 90.0, 0.5f * track90, 0.5f * track90 },
        { "trackVolume0", 127, 0, 0.0, 0.0f, 0.0f },
        { "panRight25", 127, 25, 100.0, 0.25f, 0.5f },
        { "panLeft50", 127, -50, 100.0, 0.5f, 0.0f },
        { "panRight50", 127, 50, 100.0, 0.0f, 0.5f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        rig = std::make_unique<Rig>();
        loadDc (0, 0.5f, 2);
        track (0).setVolume (c.trackVolume, false);
        // Pan cases use a stereo sample: +25 halves the left side (0.25) and ±50 silences the
        // opposite side, while centre leaves both at 0.5.
        setSteps (0, { 0 }, { true, 0, 60, (uint8_t) c.stepVolume, (int8_t) c.pan });

        // Past the first block: the step gain ramps in from the previous note's over one render.
        const auto out = play (2048);
        EXPECT_NEAR (out.getSample (0, 1500), c.left, 1.0e-4f);
        EXPECT_NEAR (out.getSample (1, 1500), c.right, 1.0e-4f);
    }
}

TEST_F (Playback, PanDoesNothingToAMonoSample)
{
    // A one-channel sample puts the same 0.5 on both outputs even at full right pan.
    loadDc (0, 0.5f, 1);
    setSteps (0, { 0 }, { true, 0, 60, 127, 50 });
    const auto out = play (2048);
    EXPECT_NEAR (out.getSample (0, 1500), 0.5f, 1.0e-5f);
    EXPECT_NEAR (out.getSample (1, 1500), 0.5f, 1.0e-5f);
}

TEST_F (Playback, FreshTrackPlaysAtTheGainOfItsDefaultVolume)
{
    loadDc (0, 0.5f, 1);
    track (0).setVolume (90.0, false);
    setSteps (0, { 0 });
    // The second half reaches this same level with the volume never set. It passes only if a fresh
    // track's default volume gives the gain of 90.
    const float expected = 0.5f * std::pow (10.0f, (90.0f * 0.24f - 24.0f) / 20.0f);
    EXPECT_NEAR (play (2048).getSample (0, 1500), expected, 1.0e-5f);

    // The same with a volume never touched.
    rig = std::make_unique<Rig>();
    ASSERT_TRUE (rig->loadSample (0, writeDcWav ("dc.wav")));
    setSteps (0, { 0 });
    EXPECT_NEAR (play (2048).getSample (0, 1500), expected, 1.0e-5f);
}

TEST_F (Playback, MuteAndSoloDecideWhatIsHeard)
{
    struct Case { bool mute0, solo0, mute1, solo1; bool hear0, hear1; };
    // Fields are mute0, solo0, mute1, solo1, then which tracks are heard. Once any track is
    // soloed, only soloed tracks sound, and a solo overrides that track's own mute (rows 4 and 5).
    const Case cases[] = {
        { false, false, false, false, true, true },
        { true, false, false, false, false, true },
        { false, true, false, false, true, false },
        { false, true, false, true, true, true },
        { true, true, false, false, true, false }, // solo clears mute
        { false, false, true, true, false, true },
        { false, true, true, false, true, false },
    };

    int row = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE ("row " + std::to_string (row++));
        rig = std::make_unique<Rig>();
        loadDc (0, 0.5f);
        loadDc (1, 0.25f);
        setAllSteps (0);
        setAllSteps (1);
        track (0).setMute (c.mute0, false);
        track (0).setSolo (c.solo0, false, false);
        track (1).setMute (c.mute1, false);
        track (1).setSolo (c.solo1, false, false);

        const auto out = play (4096);
        // Each track's own bus is read, so the two levels (0.5 and 0.25) can be checked apart.
        EXPECT_NEAR (out.getSample (trackBusChannel (1), 3000), c.hear0 ? 0.5f : 0.0f, 1.0e-5f);
        EXPECT_NEAR (out.getSample (trackBusChannel (2), 3000), c.hear1 ? 0.25f : 0.0f, 1.0e-5f);
    }
}

TEST_F (Playback, MuteRampsOverOneMillisecond)
{
    // A two-second file, so the note is still sounding through both renders.
    loadDc (0, 0.5f, 1, 48000.0, 96000);
    setSteps (0, { 0 });
    play (2048);

    track (0).setMute (true, false);
    // The ramp starts at the first sample of the next block and reaches zero at sample 47. Sample
    // 23 is at 1-24/48 = 0.5 of the level, which gives 0.25.
    const auto out = play (512);
    // 48 samples at 48 kHz: linear from 1 to 0.
    EXPECT_NEAR (out.getSample (0, 0), 0.5f * (1.0f - 1.0f / 48.0f), 1.0e-4f);
    EXPECT_NEAR (out.getSample (0, 23), 0.25f, 1.0e-4f);
    EXPECT_EQ (out.getSample (0, 47), 0.0f);
    EXPECT_EQ (out.getSample (0, 300), 0.0f);
}

TEST_F (Playback, EachTrackReachesTheMainBusAndOnlyItsOwnBus)
{
    loadDc (0, 0.5f);
    loadDc (2, 0.125f);
    setAllSteps (0);
    setAllSteps (2);

    const auto out = play (2048);
    const int at = 1500;
    // The main bus carries the sum 0.5 + 0.125. trackBusChannel(n) is the bus of track n-1, so bus
    // 2 belongs to the empty track 1.
    EXPECT_NEAR (out.getSample (0, at), 0.625f, 1.0e-5f);
    EXPECT_NEAR (out.getSample (1, at), 0.625f, 1.0e-5f);
    EXPECT_NEAR (out.getSample (trackBusChannel (1), at), 0.5f, 1.0e-5f);
    EXPECT_NEAR (out.getSample (trackBusChannel (1) + 1, at), 0.5f, 1.0e-5f);
    EXPECT_EQ (out.getSample (trackBusChannel (2), at), 0.0f);
    EXPECT_NEAR (out.getSample (trackBusChannel (3), at), 0.125f, 1.0e-5f);
    EXPECT_EQ (out.getSample (trackBusChannel (4), at), 0.0f);
}

namespace
{
    struct LayoutCase
    {
        const char* name;
        juce::AudioChannelSet main, trackBus;
        int sampleChannels;
        float mainExpected[2];  // per main channel
        float busExpected[2];   // per channel of track bus 1
    };
}

TEST_F (Playback, RoutingFoldsAndSpreadsChannelsByLayout)
{
    using Set = juce::AudioChannelSet;
    // The stereo sample is L 0.5, R 0.25; a mono sample is 0.5.
    const LayoutCase cases[] = {
        { "monoSampleStereoMain", Set::stereo(), Set::stereo(), 1, { 0.5f, 0.5f }, { 0.5f, 0.5f } },
        { "stereoSampleMonoMain", Set::mono(), Set::stereo(), 2, { 0.375f, 0 }, { 0.5f, 0.25f } },
        { "stereoSampleMonoTrackBus", Set::stereo(), Set::mono(), 2, { 0.5f, 0.25f }, { 0.375f, 0 } },
        { "stereoEverywhere", Set::stereo(), Set::stereo(), 2, { 0.5f, 0.25f }, { 0.5f, 0.25f } },
        { "monoEverywhere", Set::mono(), Set::mono(), 1, { 0.5f, 0 }, { 0.5f, 0 } },
        { "trackBusDisabled", Set::stereo(), Set::disabled(), 1, { 0.5f, 0.5f }, { 0, 0 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        rig = std::make_unique<Rig>();
        auto layout = processor().getBusesLayout();
        // Output bus 0 is the main bus and bus 1 is track 0's bus.
        layout.outputBuses.getReference (0) = c.main;
        layout.outputBuses.getReference (1) = c.trackBus;
        ASSERT_TRUE (processor().setBusesLayout (layout));
        // Prepared again after the layout change, before anything is loaded or rendered.
        processor().prepareToPlay (48000.0, 512);

        const auto file = writeAudioFile (getTestHome().getChildFile ("lr.wav"), AudioFileType::wav, c.sampleChannels,
                                          48000.0, 48000, [] (int ch, int) { return ch == 0 ? 0.5f : 0.25f; });
        ASSERT_TRUE (rig->loadSample (0, file));
        track (0).setVolume (100.0, false);
        setAllSteps (0);

        const auto out = play (2048);
        // Channel counts come from the layout, so the second expected entry goes unchecked for a
        // mono bus, and both go unchecked for a disabled one.
        const int mainChannels = c.main.size();
        for (int ch = 0; ch < mainChannels; ++ch)
            EXPECT_NEAR (out.getSample (ch, 1500), c.mainExpected[ch], 1.0e-5f) << "main " << ch;

        const int busChannels = c.trackBus.size();
        for (int ch = 0; ch < busChannels; ++ch)
            EXPECT_NEAR (out.getSample (mainChannels + ch, 1500), c.busExpected[ch], 1.0e-5f) << "bus " << ch;

        // Nothing beyond its own bus: the next bus (track 2) stays silent.
        const int next = mainChannels + busChannels;
        // firstOnset returning -1 means no sample on that channel ever sounds.
        EXPECT_EQ (firstOnset (out, next), -1);
    }
}

TEST_F (Playback, CrossfadeRunsOverSixteenSamplesAcrossABlockEnd)
{
    // Two notes 6000 apart, the second starting 5 samples before a block ends: 5 + 11 samples of fade.
    loadDc (0, 0.5f, 1, 48000.0, 48000);
    setSteps (0, { 0, 1 });
    // The second argument is the block size: blocks of 6005 end 5 samples after the second note
    // starts at 6000.
    const auto out = play (12000, 6005);

    for (int k = 0; k < 16; ++k)
    {
        // Old note (0.5) fades out while the new one (0.5) fades in: the sum stays 0.5 except
        // the fade-out's steps of 1/16 and the fade-in's of k/16: (16-k)/16 + k/16 = 1.
        EXPECT_NEAR (out.getSample (0, 6000 + k), 0.5f, 1.0e-5f) << k;
    }

    // A note alone: fade-in from 0.
    EXPECT_EQ (out.getSample (0, 0), 0.0f);
    // The fade-in spans 16 samples, so sample 8 is 8/16 of 0.5.
    EXPECT_NEAR (out.getSample (0, 8), 0.25f, 1.0e-6f);
}

TEST_F (Playback, EachNoteHasItsStepVolumeFromItsFirstSample)
{
    loadDc (0, 0.5f, 1);
    setSteps (0, { 0, 1 }, { true, 0, 60, 127, 0 });
    track (0).setStep (1, { true, 0, 60, 64, 0 });
    // 64 gives 64/127*24-24 ≈ -11.9 dB, about 0.254, so quiet ≈ 0.127.
    const float quiet = 0.5f * std::pow (10.0f, 0.05f * (64.0f / 127.0f * 24.0f - 24.0f));

    // Block sizes of 7, 512 and 6000 put the second note's start at different offsets within a
    // block; with 6000 it falls exactly on a block boundary.
    for (int block : { 7, 512, 6000 })
    {
        rig = std::make_unique<Rig>();
        loadDc (0, 0.5f, 1);
        setSteps (0, { 0 });
        track (0).setStep (1, { true, 0, 60, 64, 0 });
        const auto out = play (8000, block);
        // Sample 6016 is the first one after the crossfade. The quiet level must already hold
        // there, not ramp in from the previous note's 127.
        EXPECT_NEAR (out.getSample (0, 6000 + 16), quiet, 1.0e-5f) << "block " << block;
        EXPECT_NEAR (out.getSample (0, 6000 + 400), quiet, 1.0e-5f) << "block " << block;
    }
}
