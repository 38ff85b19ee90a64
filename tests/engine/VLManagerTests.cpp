/*
 * Checks where VLManager puts its folders and what setSequenceLength does to the tracks. Shrinking
 * from 32 to 16 clamps each track's range, dense-step count and dice step range. Growing back
 * resets steps 16..31 on every track. Listeners hear the length only after the message loop runs.
 * An audio thread running at the same time never sees the long length paired with stale steps.
 * Each test works through the EngineFixture's manager() and track() accessors.
 */
#include "support/VLEngineFixture.h"

using namespace VLTest;

using ManagerTest = EngineFixture;

// Every expected path is built from the fixture's test home, and both sample folders must already
// exist once the manager is constructed.
TEST_F (ManagerTest, FoldersFollowTheUsersFolders)
{
    const auto home = getTestHome();
    auto& m = manager();
    EXPECT_EQ (m.dataFolder, home.getChildFile (".config/Velmorashen/Korvanti"));
    EXPECT_EQ (m.factorySamplesFolder, home.getChildFile ("Documents/Velmorashen/Korvanti/Korvanti Sounds/Factory"));
    EXPECT_EQ (m.userSamplesFolder, home.getChildFile ("Documents/Velmorashen/Korvanti/Korvanti Sounds/User"));
    EXPECT_TRUE (m.factorySamplesFolder.isDirectory());
    EXPECT_TRUE (m.userSamplesFolder.isDirectory());
    EXPECT_EQ (VLManager::wildcardForAudioFormats, "*.wav;*.bwf;*.aiff;*.aif");
}

TEST_F (ManagerTest, ShrinkingClampsRangesDenseStepsAndDiceSteps)
{
    auto& m = manager();
    m.setSequenceLength (32);

    // Each case gives a track's state at length 32 and what that state must become after the
    // shrink to 16.
    struct Case { VLTrackRange range; int dense; juce::Range<int> diceSteps; VLTrackRange expectRange; int expectDense; juce::Range<int> expectDice; };
    // Worked case 0: range 20..31 lies past the new last step, so it collapses to 15..15, dense 24
    // drops to 16, and dice steps 18..30 become 16..16. Track ranges clamp to the last index 15,
    // while dice step counts clamp to the length 16.
    const Case cases[] = {
        { { 20, 31 }, 24, { 18, 30 }, { 15, 15 }, 16, { 16, 16 } },
        { { 4, 27 }, 3, { 10, 30 }, { 4, 15 }, 3, { 10, 16 } },
        { { 0, 15 }, 16, { 3, 4 }, { 0, 15 }, 16, { 3, 4 } },
        { { 16, 16 }, 32, { 16, 16 }, { 15, 15 }, 16, { 16, 16 } },
    };

    for (int i = 0; i < 4; ++i)
    {
        // Each track gets its own row, so all four cases are checked in one shrink.
        track (i).setRange (cases[i].range);
        track (i).dice.denseSteps = (uint8_t) cases[i].dense;
        track (i).dice.stepsRange = cases[i].diceSteps;
    }

    m.setSequenceLength (16);
    EXPECT_EQ (m.sequenceLength, 16);
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (track (i).range, cases[i].expectRange);
        EXPECT_EQ (track (i).dice.denseSteps, cases[i].expectDense);
        EXPECT_EQ (track (i).dice.stepsRange, cases[i].expectDice);
    }
}

TEST_F (ManagerTest, GrowingResetsTheNewSteps)
{
    auto& m = manager();
    m.setSequenceLength (32);
    // Step 20 only exists while the length is 32; it is set here so the later growth has something
    // to reset.
    track (2).setStep (20, { true, 3, 90, 10, 5 });
    m.setSequenceLength (16);
    EXPECT_TRUE (track (2).steps[20].active) << "shrinking keeps them";
    // Growing must hand back default steps in 16..31 on all four tracks, not whatever the short
    // sequence kept in memory.
    m.setSequenceLength (32);
    for (int t = 0; t < 4; ++t)
        for (int i = 16; i < 32; ++i)
            EXPECT_EQ (track (t).steps[(size_t) i], VLTrack::Step());
}

TEST_F (ManagerTest, LengthNotificationsReportTheFinalLength)
{
    struct Log : VLManager::Listener
    {
        void sequenceLengthChanged (uint8_t length) override { lengths.push_back (length); }
        std::vector<int> lengths;
    } log;
    manager().addListener (&log);

    // Setting the length it already has is expected to notify nobody.
    manager().setSequenceLength (16);
    pumpFor (40);
    EXPECT_TRUE (log.lengths.empty());

    manager().setSequenceLength (32);
    // Both notifications arrive during pumpFor, after the second call, and both carry 16, the
    // length in force when they are delivered.
    manager().setSequenceLength (16);
    pumpFor (40);
    EXPECT_EQ (log.lengths, (std::vector<int> { 16, 16 }));

    // Neither value is 16 or 32, and the pair leaves the length at 16.
    manager().setSequenceLength (255);
    manager().setSequenceLength (0);
    EXPECT_EQ (manager().sequenceLength, 16) << "other lengths become 16 or 32";
    // The listener is removed before the local log leaves scope, so the manager keeps no pointer
    // to a destroyed object.
    manager().removeListener (&log);
}

TEST_F (ManagerTest, ALengthChangeNeverMeetsABlockHalfway)
{
    // A block running on another thread must see either the old length with its steps or the
    // new one with its reset steps.
    loadDc (0);
    setAllSteps (0);
    std::atomic<bool> stop { false };
    // The audio thread runs blocks in a loop until stop is set, checking the length/steps pairing
    // after each block.
    std::thread audio ([&] {
        juce::AudioBuffer<float> buffer (10, 256);
        while (! stop)
        {
            juce::MidiBuffer midi;
            rig->processOnce (buffer, midi);
            // Length and steps are read while holding track 0's audioLock, so the check only
            // passes if a length change and its step reset are never seen apart by a lock holder.
            const juce::ScopedLock sl (track (0).audioLock);
            if (manager().sequenceLength == 32)
                for (int i = 16; i < 32; ++i)
                    ASSERT_FALSE (track (0).steps[(size_t) i].active);
        }
    });

    for (int i = 0; i < 200; ++i)
    {
        manager().setSequenceLength (32);
        for (int s = 16; s < 32; ++s)
            EXPECT_FALSE (track (0).steps[(size_t) s].active);
        manager().setSequenceLength (16);
        // Step 20 is re-armed while the sequence is short, so every following growth must clear it
        // again.
        track (0).steps[20].active = true;
    }
    // The thread is stopped and joined before the lambda's captured locals go out of scope.
    stop = true;
    audio.join();
}
