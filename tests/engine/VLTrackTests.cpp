/*
 * Tests for a sequencer track's setters and what they notify. Each test takes a track from the
 * engine fixture, attaches a TrackLog to it, and drives setters directly. It then checks both the
 * stored fields and the notifications that reached the log. Posted notifications appear only after
 * take() pumps the message loop. Step writes appear in calls at once.
 */
#include "support/VLEngineFixture.h"

using namespace VLTest;

namespace
{
    // Records the track notifications that reach the message thread, as text.
    struct TrackLog : VLTrack::Listener
    {
        // Registers in the constructor and unregisters in the destructor, so the track never keeps
        // a pointer to a destroyed log.
        explicit TrackLog (VLTrack& t) : track (t) { track.listeners.add (this); }
        ~TrackLog() override { track.listeners.remove (this); }

        void stepChanged (uint8_t, uint8_t s) override { calls.push_back ("step " + std::to_string (s)); }
        void rangeChanged (uint8_t, VLTrackRange r) override { calls.push_back ("range " + std::to_string (r.start) + "-" + std::to_string (r.end)); }
        void quantizationChanged (uint8_t, VLNoteLength q) override { calls.push_back ("quantization " + std::to_string (toIndex (q))); }
        void shuffleChanged (uint8_t, double v) override { calls.push_back ("shuffle " + std::to_string ((int) v)); }
        void volumeChanged (uint8_t, double v) override { calls.push_back ("volume " + std::to_string ((int) v)); }
        void infinityChanged (uint8_t, bool v) override { calls.push_back (std::string ("infinity ") + (v ? "on" : "off")); }
        void infinityTimesChanged (uint8_t, uint8_t v) override { calls.push_back ("times " + std::to_string (v)); }
        void soloChanged (uint8_t, bool v) override { calls.push_back (std::string ("solo ") + (v ? "on" : "off")); }
        void muteChanged (uint8_t, bool v) override { calls.push_back (std::string ("mute ") + (v ? "on" : "off")); }
        void patternRandomized (uint8_t) override { calls.push_back ("pattern"); }
        void pitchRandomized (uint8_t) override { calls.push_back ("pitches"); }

        // Pumps the message loop so posted callbacks run, then returns the collected calls and
        // clears them, so each check sees only what happened since the previous take().
        std::vector<std::string> take()
        {
            pumpFor (40);
            auto result = calls;
            calls.clear();
            return result;
        }

        VLTrack& track;
        std::vector<std::string> calls;
    };

    using Calls = std::vector<std::string>;
}

using TrackTest = EngineFixture;

TEST_F (TrackTest, SettersNotifyOnlyOnChange)
{
    auto& t = track (0);
    TrackLog log (t);

    // Each value here equals the fixture track's stored one, so nothing should be posted.
    t.setVolume (90.0, false);
    t.setInfinityTimes (1, false);
    t.setRange ({ 0, 15 });
    t.setMute (false, false);
    t.setShuffle (0.0, true, false);
    t.setQuantization (VLNoteLength::sixteenth, true, false);
    EXPECT_EQ (log.take(), Calls {}) << "values equal to the stored ones";

    t.setVolume (40.0, false);
    t.setVolume (60.0, false);
    // Posting twice yields "volume 60" twice because each callback reads the track's current
    // volume when it runs, not the value passed to the setter.
    EXPECT_EQ (log.take(), (Calls { "volume 60", "volume 60" })) << "each posts, reading the value when it runs";

    t.setShuffle (50.0, false, false);
    t.setInfinity (true, false, false);
    EXPECT_EQ (log.take(), Calls {}) << "notify = false";
    // Shuffle 50 gives swing 0.625, and the copy test below gives 0.6 for shuffle 40. Both fit 0.5
    // + shuffle / 400.
    EXPECT_DOUBLE_EQ (t.swing, 0.625);

    t.setInfinityTimes (4, false);
    t.setQuantization (VLNoteLength::eighth, true, false);
    EXPECT_EQ (log.take(), (Calls { "times 4", "quantization 5" }));
}

TEST_F (TrackTest, RangeEndsNeverCross)
{
    auto& t = track (0);
    TrackLog log (t);

    t.setRange ({ 0, 7 });
    // A start past the current end is ignored rather than pushing the end along.
    t.setRangeStart (10, false);
    EXPECT_EQ (t.range, (VLTrackRange { 0, 7 }));

    t.setRange ({ 5, 9 });
    t.setRangeEnd (3, false);
    EXPECT_EQ (t.range, (VLTrackRange { 5, 9 }));

    t.setRangeEnd (40, false);
    EXPECT_EQ (t.range, (VLTrackRange { 5, 31 })) << "an end past the last step is clamped";

    // With both ends given out of order, the end is raised to the start: { 20, 3 } becomes { 20,
    // 20 }.
    t.setRange ({ 20, 3 });
    EXPECT_EQ (t.range, (VLTrackRange { 20, 20 }));
    // Drains the posted range notifications while the log is still registered.
    log.take();
}

TEST_F (TrackTest, SoloAndMuteClearEachOther)
{
    auto& t = track (0);
    TrackLog log (t);

    t.setMute (true, false);
    EXPECT_EQ (log.take(), Calls { "mute on" });

    t.setSolo (true, false, false);
    EXPECT_FALSE (t.isMuted());
    // Soloing a muted track unmutes it. The mute change is still posted even though the solo call
    // passed notify false.
    EXPECT_EQ (log.take(), Calls { "mute off" }) << "solo's own callback is not posted without notify";

    t.setMute (true, false);
    EXPECT_FALSE (t.isSolo());
    EXPECT_EQ (log.take(), (Calls { "mute on", "solo off" }));
}

TEST_F (TrackTest, QuantizationWaitsWhilePlayingUnlessImmediate)
{
    auto& t = track (0);
    t.setQuantization (VLNoteLength::quarter, false, false);
    // While stopped, even a non-immediate request becomes the active quantization at once.
    EXPECT_EQ (t.activeQuantization, VLNoteLength::quarter) << "stopped: at once";

    play (1024);
    t.setQuantization (VLNoteLength::eighth, false, false);
    EXPECT_EQ (t.requestedQuantization, VLNoteLength::eighth);
    EXPECT_EQ (t.activeQuantization, VLNoteLength::quarter);

    // The third argument forces the switch while playing, without waiting.
    t.setQuantization (VLNoteLength::sixtyFourth, false, true);
    EXPECT_EQ (t.activeQuantization, VLNoteLength::sixtyFourth);
}

TEST_F (TrackTest, StepWritesNotifyAtOnceAndResetKeepsStepsBeyondTheLength)
{
    auto& t = track (1);
    TrackLog log (t);

    t.setStep (3, { true, 2, 70, 90, -10 });
    // Read from calls directly, without take(), to show the step notification was delivered
    // synchronously.
    EXPECT_EQ (log.calls, Calls { "step 3" }) << "at once, on the calling thread";
    t.setStep (3, { true, 2, 70, 90, -10 });
    // A repeat of the same step and an index past the last step both leave calls unchanged.
    t.setStep (40, { true, 2, 70, 90, -10 });
    EXPECT_EQ (log.calls.size(), 1u);
    log.calls.clear();

    t.setStep (9, { true, 9, 200, 255, 100 });
    // Clamping here maps density 9 to 5, 200 and 255 to 127, and 100 to 50.
    EXPECT_EQ (t.steps[9], (VLTrack::Step { true, 5, 127, 127, 50 })) << "values from outside are clamped";

    // Written straight into the array, bypassing setStep, to check that reset() leaves step 20
    // alone.
    t.steps[20] = { true, 1, 61, 99, 3 };
    t.reset();
    EXPECT_EQ (log.calls.size(), 17u);
    EXPECT_EQ (t.steps[3], VLTrack::Step());
    EXPECT_EQ (t.steps[20], (VLTrack::Step { true, 1, 61, 99, 3 }));
}

TEST_F (TrackTest, RandomisationPostsThePatternAndItsOwnCallback)
{
    auto& t = track (2);
    TrackLog log (t);

    t.dice.pitchRange = { 10, 20 };
    t.randomizePitch (true, false);
    auto calls = log.take();
    EXPECT_EQ (std::count (calls.begin(), calls.end(), "pitches"), 1);
    // A pitch randomisation posts one "pitches" plus one step notification for each of 16 steps.
    EXPECT_EQ (std::count_if (calls.begin(), calls.end(), [] (auto& c) { return c.rfind ("step ", 0) == 0; }), 16);

    t.randomizeAll (false, false);
    calls = log.take();
    // With notify false, only the 16 step notifications arrive and no "pattern" callback is
    // posted.
    EXPECT_EQ (std::count (calls.begin(), calls.end(), "pattern"), 0);
    EXPECT_EQ (calls.size(), 16u);
}

TEST_F (TrackTest, CopyFromOtherTakesPatternAndMixButNotSampleOrDice)
{
    auto& a = track (0);
    auto& b = track (1);
    b.setStep (2, { true, 1, 50, 80, 10 });
    b.setRange ({ 2, 9 });
    b.setQuantization (VLNoteLength::eighthTriplet, false, true);
    b.setVolume (33.0, false);
    b.setShuffle (40.0, false, false);
    b.setSolo (true, false, false);
    b.dice.pitchRange = { 1, 2 };

    a.copyFromOther (&b);
    EXPECT_EQ (a.steps[2], b.steps[2]);
    EXPECT_EQ (a.range, b.range);
    EXPECT_EQ (a.activeQuantization, VLNoteLength::eighthTriplet);
    EXPECT_EQ (a.volume, 33.0);
    EXPECT_DOUBLE_EQ (a.swing, 0.6);
    // Solo and the dice settings stay with the receiving track. Pattern, range, quantization,
    // volume and swing are copied.
    EXPECT_FALSE (a.isSolo());
    EXPECT_NE (a.dice.pitchRange, b.dice.pitchRange);
}
