/*
 * Checks where the sequencer's notes start, to the exact sample. All timings assume a sixteenth
 * step of 6,000 samples: 24,000 samples a quarter at the default 120 bpm. A parameterised suite
 * plays every step of track 0 under a quantization, shuffle and density, then compares the first
 * onsets. The single tests drive the rig's play head through pre-roll, musical versus sample
 * positions, host drift, tempo changes, stop and restart, absolute clocking, deferred quantization
 * and infinity rolls. They check the processor's play-head state or the rendered onsets.
 */
#include "support/VLEngineFixture.h"

#include "engine/VLGlobal.h"

using namespace VLTest;

namespace
{
    struct ClockCase
    {
        const char* name;
        VLNoteLength quantization;
        double shuffle;
        int density;
        int sampleLength;
        // The +1 exists because a note's fade-in starts at zero, so the first non-zero sample
        // comes one later. A note starting at 6,000 is seen at 6,001.
        std::vector<int> expected; // onset sample indices (note start + 1: the fade-in starts at 0)
    };

    class StepClockOnsets : public EngineFixture, public ::testing::WithParamInterface<ClockCase> {};
}

TEST_P (StepClockOnsets, LandSampleExact)
{
    const auto& c = GetParam();
    loadDc (0, 0.5f, 1, 48000.0, c.sampleLength);
    // Every step is active with the case's density. The sample is shorter than one hit, so each
    // hit gives a separate onset.
    setAllSteps (0, { true, (uint8_t) c.density, 60, 127, 0 });
    track (0).setQuantization (c.quantization, false, true);
    track (0).setShuffle (c.shuffle, false, false);

    const auto out = play (48000);
    // Only the first N onsets are compared, so later notes falling inside the 48,000 samples do
    // not matter.
    EXPECT_EQ (firstN (onsets (out, 0), c.expected.size()), c.expected);
}

INSTANTIATE_TEST_SUITE_P (
    Engine, StepClockOnsets,
    ::testing::Values (
        ClockCase { "sixteenths", VLNoteLength::sixteenth, 0.0, 0, 2000, expectedEvery (1, 6000, 8) },
        ClockCase { "shuffle100", VLNoteLength::sixteenth, 100.0, 0, 2000, { 1, 9001, 12001, 21001, 24001, 33001 } },
        ClockCase { "shuffle50", VLNoteLength::sixteenth, 50.0, 0, 2000, { 1, 7501, 12001, 19501, 24001 } },
        ClockCase { "sixteenthTriplets", VLNoteLength::sixteenthTriplet, 0.0, 0, 2000, expectedEvery (1, 4000, 12) },
        ClockCase { "eighths", VLNoteLength::eighth, 0.0, 0, 2000, expectedEvery (1, 12000, 4) },
        ClockCase { "density4SixHits", VLNoteLength::sixteenth, 0.0, 4, 500, expectedEvery (1, 1000, 12) },
        ClockCase { "density1TwoHits", VLNoteLength::sixteenth, 0.0, 1, 500, expectedEvery (1, 3000, 8) },
        ClockCase { "density5EightHits", VLNoteLength::sixteenth, 0.0, 5, 500, expectedEvery (1, 750, 16) }),
    [] (const auto& info) { return std::string (info.param.name); });


using StepClock = EngineFixture;

TEST_F (StepClock, PreRollSkipsSamplesBeforePositionZero)
{
    loadDc (0, 0.5f, 1, 48000.0, 2000);
    setSteps (0, { 0 });

    // Starting 100 samples before zero delays the first note by 100, plus the fade-in sample:
    // onset 101. After a stop the same holds for −1,000, giving onset 1,001.
    rig->playHead.timeInSamples = -100;
    auto out = play (512);
    EXPECT_EQ (firstOnset (out, 0), 101);

    rig->playHead.playing = false;
    rig->render (512);
    rig->playHead.timeInSamples = -1000;
    out = play (2048);
    EXPECT_EQ (firstOnset (out, 0), 1001);
}

TEST_F (StepClock, PpqPositionStandsInForMissingSampleTime)
{
    rig->playHead.timeInSamples = 0;
    // 2.5 quarters × 24,000 samples a quarter = position 60,000.
    rig->playHead.ppqPosition = 2.5;
    play (512);
    EXPECT_EQ (processor().playhead.position, 60000);

    // A musical position wins over the sample count; one of exactly 0 beside a running count
    // is a play head that has none.
    rig->playHead.timeInSamples = 1000;
    play (512);
    EXPECT_EQ (processor().playhead.position, 60000);
    rig->playHead.ppqPosition = 0.0;
    play (512);
    EXPECT_EQ (processor().playhead.position, 1512);

    // With no position, no tempo and a stopped transport, the play head falls back to position 0
    // and 120 bpm.
    rig->playHead.ppqPosition.reset();
    rig->playHead.reportsPosition = false;
    rig->playHead.reportsBpm = false;
    rig->playHead.playing = false;
    rig->render (512);
    EXPECT_EQ (processor().playhead.position, 0);
    EXPECT_EQ (processor().playhead.bpm.load(), 120.0);
    EXPECT_FALSE (processor().playhead.isPlaying);
}

TEST_F (StepClock, AMusicalPositionThatDriftsIsFollowedWithinTheHostsRounding)
{
    // The host's musical position runs 0.1 % ahead of its sample count, rounded to 1/960 of a
    // quarter (25 samples here): samples are counted on, and its position is taken again only
    // where the two are 1/480 of a quarter (50 samples) apart.
    rig->playHead.playing = true;
    int taken = 0;
    double furthest = 0.0;
    int64_t last = 0;

    for (int block = 0; block < 2000; ++block)
    {
        // The host's position runs 0.1% fast, which is 0.512 samples a block. Rounding to 1/960 of
        // a quarter (25 samples) adds up to ±12.5 samples of noise.
        rig->playHead.ppqPosition = std::round (block * 512 * 1.001 / 24000.0 * 960.0) / 960.0;
        rig->render (512);
        const int64_t position = processor().playhead.position;
        taken += block > 0 && position != last + 512 ? 1 : 0;
        furthest = std::max (furthest, std::abs ((double) position - *rig->playHead.ppqPosition * 24000.0));
        last = position;
    }

    // The clock may lag by at most the 50-sample threshold, plus one sample. At 0.512 samples of
    // drift a block it crosses the threshold about every 98 blocks, roughly 20 times in 2,000. The
    // bounds 13–33 allow for rounding noise.
    EXPECT_LE (furthest, 51.0);
    EXPECT_GT (taken, 2000 / 150);
    EXPECT_LT (taken, 2000 / 60);
}

TEST_F (StepClock, TempoChangeRecomputesStepLengthsInTheSameBlock)
{
    play (512);
    EXPECT_DOUBLE_EQ (processor().playhead.stepLengths[toIndex (VLNoteLength::sixteenth)], 6000.0);

    rig->playHead.bpm = 240.0;
    play (512);
    // Doubling the tempo halves the step to 3,000 samples. The shuffle pair, two steps, becomes
    // 6,000.
    EXPECT_DOUBLE_EQ (processor().playhead.stepLengths[toIndex (VLNoteLength::sixteenth)], 3000.0);
    EXPECT_DOUBLE_EQ (processor().playhead.pairLengths[toIndex (VLNoteLength::sixteenth)], 6000.0);
}

TEST_F (StepClock, StopFadesOutAndRestartBeginsAtRangeStart)
{
    loadDc (0, 0.5f, 1, 48000.0, 48000);
    setSteps (0, { 0 });

    play (3072);
    rig->playHead.playing = false;
    const auto stopped = rig->render (512);
    const auto* d = stopped.getReadPointer (0);
    // A DC sample at 0.5 fades linearly over the stop block: 0.5 at its start, 0.25 halfway
    // through, near zero at its end.
    EXPECT_NEAR (d[0], 0.5f, 1.0e-4f);
    EXPECT_NEAR (d[256], 0.25f, 1.0e-3f);
    EXPECT_LT (std::abs (d[511]), 0.002f);

    EXPECT_EQ (firstOnset (rig->render (1024), 0), -1) << "a stopped transport stays silent";

    // Incremental clock: a restart on step 5's boundary plays the range start (step 0).
    rig->playHead.timeInSamples = 30000;
    EXPECT_EQ (firstOnset (play (512), 0), 1);
}

TEST_F (StepClock, StartInsideAStepWaitsForTheNextBoundary)
{
    loadDc (0, 0.5f, 1, 48000.0, 2000);
    setSteps (0, { 0, 1 });

    rig->playHead.timeInSamples = 3000;
    const auto out = play (12000);
    // The partial step counts as step 0; step 1 sounds at the next boundary (position 6000).
    EXPECT_EQ (firstOnset (out, 0), 3001);

    setSteps (0, { 1 });
    rig->playHead.playing = false;
    rig->render (512);
    // 12 samples is 0.001 of a 12,000-sample pair, so 11,990 snaps to 12,000 and step 0 begins
    // there. Step 1 would start 6,010 samples into a 6,000-sample block, so the block stays
    // silent.
    rig->playHead.timeInSamples = 12000 - 10; // within 0.001 of a pair: snaps onto the boundary
    EXPECT_EQ (firstOnset (play (6000), 0), -1) << "step 0 is inactive, step 1 comes 6000 later";
}

TEST_F (StepClock, AbsoluteModeFollowsTheHostPosition)
{
    const juce::ScopedValueSetter<bool> mode (VLGlobal::absoluteStepClock, true);
    loadDc (0, 0.5f, 1, 48000.0, 2000);
    setSteps (0, { 0, 1 });

    // Position 100000 lies in step 16 = step 0 of the range, 2000 samples in: it stays silent;
    // step 1 starts at 102000.
    rig->playHead.timeInSamples = 100000;
    EXPECT_EQ (firstOnset (play (4096), 0), 2001);
}

TEST_F (StepClock, QuantizationChangeWaitsForTheRangeStart)
{
    loadDc (0, 0.5f, 1, 48000.0, 2000);
    setAllSteps (0);
    // A range of four steps makes one pass 24,000 samples long.
    track (0).setRange ({ 0, 3 });

    play (3072);
    track (0).setQuantization (VLNoteLength::eighth, false, false);
    EXPECT_EQ (track (0).activeQuantization, VLNoteLength::sixteenth);

    const auto out = play (80000 - 3072);
    // The sixteenths continue (6,001, 12,001, 18,001) until the range restarts at 24,000. From
    // there they are eighths, 12,000 apart. The offsets are shifted by 3,072 because this render
    // starts where the first one stopped.
    std::vector<int> expected = { 6001, 12001, 18001, 24001, 36001, 48001, 60001, 72001 };
    for (auto& e : expected)
        e -= 3072;
    EXPECT_EQ (firstN (onsets (out, 0), expected.size()), expected);
}

TEST_F (StepClock, InfinityRollsAtEveryNthPassAfterTheStart)
{
    loadDc (0, 0.5f, 1, 48000.0, 2000);
    setAllSteps (0);
    track (0).setRange ({ 0, 3 });
    auto& dice = track (0).dice;
    // Every aspect but pitch is locked, and the pitch range is full, so a roll shows up as a
    // change in the step pitches.
    dice.lockSteps = dice.lockDensity = dice.lockVolume = dice.lockPan = true;
    dice.pitchRange = { 0, 127 };
    track (0).setInfinity (true, false, false);
    track (0).setInfinityTimes (2, false);

    // A pass of the range is 24000 samples; rolls come at 48000 and 96000, not at the start.
    std::vector<int> rollBlocks;
    auto pitches = [&] {
        std::array<uint8_t, 16> p {};
        for (int i = 0; i < 16; ++i)
            p[(size_t) i] = track (0).steps[(size_t) i].pitch;
        return p;
    };

    rig->playHead.playing = true;
    auto before = pitches();
    for (int block = 0; block < 110000 / 1000; ++block)
    {
        rig->render (1000, 1000);
        const auto now = pitches();
        if (now != before)
            rollBlocks.push_back (block);
        before = now;
    }

    // With blocks of 1,000 samples, a roll at 48,000 shows up in block 48 and one at 96,000 in
    // block 96.
    EXPECT_EQ (rollBlocks, (std::vector<int> { 48, 96 }));
}
