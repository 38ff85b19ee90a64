/*
 * Exercises the track dice randomizers by seeding `t.dice.random`, setting the dice ranges and
 * calling `randomizeSteps`, `randomizeDensity`, `randomizePitch`, `randomizePan` or
 * `randomizeAll`. Each test then reads the resulting `steps` array. The tests check that drawn
 * values stay inside their range and that both ends of a range are reached. They also check that a
 * one-value range draws nothing from the generator, that locks stop only `randomizeAll`, and that
 * `reset` notifies listeners only for fields it actually changes.
 */
#include "support/VLEngineFixture.h"

using namespace VLTest;

using DiceTest = EngineFixture;

namespace
{
    // Counts active flags among the first n steps only, so steps past the sequence length are
    // ignored; n must not exceed the size of `steps`.
    int countActive (const VLTrack& t, int n)
    {
        int c = 0;
        for (int i = 0; i < n; ++i)
            c += t.steps[(size_t) i].active ? 1 : 0;
        return c;
    }
}

TEST_F (DiceTest, ActiveCountLiesInTheStepsRange)
{
    auto& t = track (0);
    for (int seed = 0; seed < 200; ++seed)
    {
        t.dice.random.setSeed (seed);
        // Varies both ends with the seed, for example seed 13 gives a = 4 and b = 4 + 3 = 7; a
        // spans 0..8 and b reaches at most 12.
        const int a = seed % 9, b = a + seed % 5;
        t.dice.stepsRange = { a, b };
        t.randomizeSteps (false, false);
        const int count = countActive (t, 16);
        EXPECT_GE (count, a);
        EXPECT_LE (count, b);
    }
}

TEST_F (DiceTest, StepsRangeBeyondTheSequenceLengthEndsWithEveryStep)
{
    auto& t = track (0);
    // A range starting above the 16-step length is expected to activate all 16 steps while leaving
    // steps 16..31 inactive.
    t.dice.stepsRange = { 20, 32 };
    t.randomizeSteps (false, false);
    EXPECT_EQ (countActive (t, 16), 16);
    for (int i = 16; i < 32; ++i)
        EXPECT_FALSE (t.steps[(size_t) i].active) << "steps past the length are untouched";
}

TEST_F (DiceTest, DenseStepsGetDensitiesFromTheRange)
{
    auto& t = track (1);
    struct Case { int dense; juce::Range<int> range; int expectedNonZero; };
    // A zero count or one above the length of 16 is expected to leave every density at 0, while
    // counts from 1 to 16 give exactly that many nonzero densities.
    const Case cases[] = { { 4, { 1, 3 }, 4 }, { 0, { 1, 5 }, 0 }, { 16, { 2, 2 }, 16 }, { 20, { 1, 5 }, 0 }, { 7, { 5, 5 }, 7 } };

    for (const auto& c : cases)
    {
        for (int seed = 0; seed < 20; ++seed)
        {
            t.dice.random.setSeed (seed);
            t.dice.denseSteps = (uint8_t) c.dense;
            t.dice.densityRange = c.range;
            t.randomizeDensity (false, false);

            int nonZero = 0;
            for (int i = 0; i < 16; ++i)
            {
                const int d = t.steps[(size_t) i].density;
                nonZero += d != 0 ? 1 : 0;
                if (d != 0)
                {
                    EXPECT_GE (d, c.range.getStart());
                    EXPECT_LE (d, c.range.getEnd());
                }
            }
            EXPECT_EQ (nonZero, c.expectedNonZero) << "dense " << c.dense;
        }
    }
}

TEST_F (DiceTest, BothEndsOfARangeAreReached)
{
    auto& t = track (0);
    // Narrow ranges over 20 rounds of 16 steps give enough draws to hit every value, so a missing
    // end value points to an off-by-one in the draw.
    t.dice.pitchRange = { 60, 62 };
    t.dice.panRange = { -50, -49 };
    std::set<int> pitches, pans;
    for (int i = 0; i < 20; ++i)
    {
        t.randomizePitch (false, false);
        t.randomizePan (false, false);
        for (int s = 0; s < 16; ++s)
        {
            pitches.insert (t.steps[(size_t) s].pitch);
            pans.insert (t.steps[(size_t) s].pan);
        }
    }
    EXPECT_EQ (pitches, (std::set<int> { 60, 61, 62 }));
    EXPECT_EQ (pans, (std::set<int> { -50, -49 }));
}

TEST_F (DiceTest, ADegenerateRangeConsumesNoDraw)
{
    auto& d = track (0).dice;
    d.random.setSeed (1234);
    // A generator with the same seed shows whether the randomizer drew anything: if it had, the
    // next values would differ.
    juce::Random reference (1234);

    d.pitchRange = { 60, 60 };
    track (0).randomizePitch (false, false);
    for (int s = 0; s < 16; ++s)
        EXPECT_EQ (track (0).steps[(size_t) s].pitch, 60);
    EXPECT_EQ (d.random.nextInt(), reference.nextInt());

    d.stepsRange = { 5, 5 };
    track (0).randomizeSteps (false, false);
    EXPECT_EQ (countActive (track (0), 16), 5);
}

TEST_F (DiceTest, LocksHoldForTheWholePatternOnly)
{
    auto& t = track (3);
    // Steps are written as active, density, pitch, volume, pan, so every step starts inactive with
    // pitch 7.
    for (int i = 0; i < 16; ++i)
        t.setStep ((uint8_t) i, { false, 0, 7, 8, 9 });

    t.dice.lockPitch = t.dice.lockSteps = true;
    t.dice.pitchRange = { 100, 110 };
    t.dice.volumeRange = { 20, 30 };
    t.dice.stepsRange = { 16, 16 };
    // Pitch and steps are locked and must keep their values, but volume is unlocked and must be
    // redrawn into 20..30.
    t.randomizeAll (false, false);
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ (t.steps[(size_t) i].pitch, 7);
        EXPECT_FALSE (t.steps[(size_t) i].active);
        EXPECT_GE (t.steps[(size_t) i].volume, 20);
    }

    // Direct randomizer calls are expected to ignore the locks set above.
    t.randomizePitch (false, false);
    t.randomizeSteps (false, false);
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_GE (t.steps[(size_t) i].pitch, 100);
        EXPECT_TRUE (t.steps[(size_t) i].active);
    }
}

TEST_F (DiceTest, ResetOnDefaultsNotifiesNothing)
{
    struct Log : VLDice::Listener
    {
        void stepsChanged (uint8_t, const juce::Range<int>&) override { ++calls; }
        void pitchChanged (uint8_t, const juce::Range<int>&) override { ++calls; }
        void denseStepsChanged (uint8_t, uint8_t) override { ++calls; }
        int calls = 0;
    } log;

    auto& d = track (0).dice;
    d.listeners.add (&log);
    d.reset();
    EXPECT_EQ (log.calls, 0);

    d.pitchRange = { 0, 1 };
    d.denseSteps = 9;
    d.reset();
    // Only the two changed fields (pitch range and dense steps) should notify, so exactly two
    // calls are expected.
    EXPECT_EQ (log.calls, 2);
    EXPECT_EQ (d.pitchRange, juce::Range<int> (53, 67));
    EXPECT_EQ (d.denseSteps, 4);
    // The listener is a local object, so it is removed before it goes out of scope while the dice
    // keep their listener list.
    d.listeners.remove (&log);
}
