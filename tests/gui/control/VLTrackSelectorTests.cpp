// The track selector: what each choice shows, and what "ALL" writes.
#include "VLControlTestSupport.h"

#include <thread>

using namespace VLTest;
using namespace VLTest::Control;

namespace
{
    // Values that tell the four tracks apart in every control the panel shows.
    struct TrackValues
    {
        VLNoteLength quantization;
        double shuffle, volume;
        bool infinity;
        uint8_t infinityTimes;
        bool lockPitch;
        juce::Range<int> pitch;
        uint8_t denseSteps;
        VLTrackRange range;
    };

    const TrackValues values[] = {
        { VLNoteLength::quarter,             10.0, 90.0, false, 3,  true,  { 40, 50 }, 2,  { 1, 15 } },
        { VLNoteLength::eighthTriplet,       25.0, 89.5, true,  7,  false, { 41, 51 }, 5,  { 2, 9 } },
        { VLNoteLength::thirtySecond,        50.0, 0.0,  true,  32, true,  { 42, 52 }, 9,  { 7, 7 } },
        { VLNoteLength::sixtyFourth,         75.0, 33.3, false, 1,  false, { 43, 53 }, 16, { 4, 12 } },
    };

    const char* volumeTexts[] = { "90%", "90%", "0%", "33%" };

    void giveEachTrackItsValues (VLManager& m)
    {
        for (int t = 0; t < 4; ++t)
        {
            auto& track = m.getTrack (t);
            const auto& v = values[t];
            track.setQuantization (v.quantization, true, true);
            track.setShuffle (v.shuffle, true, false);
            track.setVolume (v.volume, false);
            track.setInfinity (v.infinity, true, false);
            track.setInfinityTimes (v.infinityTimes, false);
            track.dice.lockPitch = v.lockPitch;
            track.dice.pitchRange = v.pitch;
            track.dice.denseSteps = v.denseSteps;
            track.setRange (v.range);
        }
    }

    ::testing::AssertionResult showsTrack (VLControlPanel& p, int t)
    {
        const auto& v = values[t];
        const auto& pitch = p.dicePanel.diceSteppers[2];

        if (p.rangeBar.start != v.range.start || p.rangeBar.end != v.range.end)
            return ::testing::AssertionFailure() << "range " << (int) p.rangeBar.start << ".." << (int) p.rangeBar.end;
        if (p.quantizationBox.getSelectedId() != toIndex (v.quantization) + 1)
            return ::testing::AssertionFailure() << "quantization " << p.quantizationBox.getText();
        if (p.shuffleSlider.getValue() != v.shuffle || p.volumeSlider.getValue() != v.volume)
            return ::testing::AssertionFailure() << "sliders " << p.shuffleSlider.getValue() << " " << p.volumeSlider.getValue();
        if (p.volumeLabel.getText() != volumeTexts[t])
            return ::testing::AssertionFailure() << "label " << p.volumeLabel.getText();
        if (p.infinityButton.getToggleState() != v.infinity || p.infinityStepper.value != v.infinityTimes)
            return ::testing::AssertionFailure() << "infinity " << (int) p.infinityStepper.value;
        if (pitch.min != v.pitch.getStart() || pitch.max != v.pitch.getEnd())
            return ::testing::AssertionFailure() << "pitch range " << pitch.min << ".." << pitch.max;
        if (p.dicePanel.stepsStepper.value != v.denseSteps)
            return ::testing::AssertionFailure() << "dense steps " << (int) p.dicePanel.stepsStepper.value;
        return ::testing::AssertionSuccess();
    }
}

class VLTrackSelector : public EditorFixture
{
};

TEST_F (VLTrackSelector, eachChoiceShowsItsTrackAndAllShowsTrackZero)
{
    giveEachTrackItsValues (manager());
    settle();
    auto& p = panel (editor());

    // Pitch mode, so the lock toggle shows the pitch locks.
    click (p.dicePanel.modeButtons[2]);
    settle();

    // "ALL" after "3": track 0's values, not what "3" left behind.
    for (const int choice : { 1, 2, 3, 4, 3, 0, 2, 0 })
    {
        SCOPED_TRACE (choice);
        select (editor(), choice);

        EXPECT_EQ (manager().selectedTrack, choice);
        for (int j = 0; j < 5; ++j)
            EXPECT_EQ (p.trackSelectorButtons[(size_t) j].getToggleState(), j == choice) << j;

        const int shown = juce::jmax (0, choice - 1);
        EXPECT_TRUE (showsTrack (p, shown));

        // With "ALL" the lock shows on only when all four tracks have it.
        EXPECT_EQ (p.lockButton.getToggleState(), choice == 0 ? false : values[shown].lockPitch);
    }

    // Showing track 0 under "ALL" writes nothing to the tracks.
    for (int t = 0; t < 4; ++t)
    {
        EXPECT_EQ (manager().getTrack (t).requestedQuantization, values[t].quantization) << t;
        EXPECT_EQ (manager().getTrack (t).shuffle, values[t].shuffle) << t;
        EXPECT_EQ (manager().getTrack (t).volume, values[t].volume) << t;
    }
}

// A selection changes nothing an undo puts back, so it takes no step of the history.
TEST_F (VLTrackSelector, aSelectionRecordsNoUndoStep)
{
    giveEachTrackItsValues (manager());
    settle();

    for (const int choice : { 2, 0, 4, 1 })
    {
        select (editor(), choice);
        EXPECT_EQ (undoPosition (manager()), 0) << choice;
    }
}

// A host may load its state on a thread of its own while the interface is open: the
// selection that comes with the state records no undo step, however the loads and the
// interface's work interleave.
TEST_F (VLTrackSelector, aHostStateLoadedOnAnotherThreadRecordsNoUndoStep)
{
    giveEachTrackItsValues (manager());
    manager().selectedTrack = 3;
    juce::MemoryBlock first, second;
    processor().getStateInformation (first);

    for (int t = 0; t < 4; ++t)
    {
        manager().getTrack (t).setQuantization (VLNoteLength::whole, true, true);
        manager().getTrack (t).setStep ((uint8_t) t, { true, 2, 70, 80, 5 });
        manager().getTrack (t).sample->setStartPosition (0.25, juce::dontSendNotification);
    }
    manager().selectedTrack = 2;
    processor().getStateInformation (second);

    // Each state the interface takes in empties the history; nothing may record in between.
    std::atomic<bool> running { true };
    std::thread host ([&] {
        for (int i = 0; running; ++i)
        {
            const auto& state = i % 2 == 0 ? first : second;
            processor().setStateInformation (state.getData(), (int) state.getSize());
        }
    });

    EXPECT_FALSE (pumpUntil ([&] { return undoPosition (manager()) != 0; }, 2000));
    running = false;
    host.join();
    pumpFor (100);

    EXPECT_EQ (undoPosition (manager()), 0);
    for (const auto& snapshot : manager().undoManager.snapshots)
        EXPECT_FALSE (snapshot.valid);
}

TEST_F (VLTrackSelector, aSelectionOvertakenByAllWritesNothing)
{
    giveEachTrackItsValues (manager());
    settle();

    // Track 2 selected (a sample finished loading), then "ALL" (a host state) before the
    // quantization box could tell back.
    for (const uint8_t t : { (uint8_t) 2, (uint8_t) 0 })
    {
        manager().selectedTrack = t;
        manager().callListeners ([t] (VLManager::Listener& l) { l.selectedTrackChanged (t); });
    }
    settle();

    for (int t = 0; t < 4; ++t)
        EXPECT_EQ (manager().getTrack (t).requestedQuantization, values[t].quantization) << t;
    EXPECT_EQ (undoPosition (manager()), 0);
}

TEST_F (VLTrackSelector, withAllSelectedEditsReachEveryTrack)
{
    giveEachTrackItsValues (manager());
    settle();
    auto& p = panel (editor());
    select (editor(), 0);

    click (p.infinityButton);
    settle();
    for (int t = 0; t < 4; ++t)
        EXPECT_TRUE (manager().getTrack (t).infinity) << t;

    // The volume bar: a click at three quarters of its width.
    click (p.volumeSlider, { p.volumeSlider.getWidth() * 0.75f, p.volumeSlider.getHeight() * 0.5f });
    settle();
    for (int t = 0; t < 4; ++t)
        EXPECT_NEAR (manager().getTrack (t).volume, 75.0, 1.0) << t;
    EXPECT_EQ (p.volumeLabel.getText(), VLControlPanel::volumeText (manager().getTrack (0).volume));

    // One increment of the infinity count: every track takes the shown value plus one.
    click (p.infinityStepper.incButton);
    settle();
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ (manager().getTrack (t).infinityTimes, values[0].infinityTimes + 1) << t;
    EXPECT_EQ (p.infinityStepper.value, values[0].infinityTimes + 1);

    // A double-click on the range bar: the whole sequence on every track.
    doubleClick (p.rangeBar);
    settle();
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ (manager().getTrack (t).range, (VLTrackRange { 0, 15 })) << t;

    EXPECT_EQ (undoPosition (manager()), 4);
}

TEST_F (VLTrackSelector, theRangeBarEditsTheSelectedTrackAndFollowsItsRange)
{
    auto& p = panel (editor());
    auto& bar = p.rangeBar;
    select (editor(), 3);
    const auto step = [&] (int s) { return juce::Point<float> (bar.stepWidth * ((float) s + 0.5f), bar.getHeight() * 0.5f); };

    // A press right of the range moves its end there.
    manager().getTrack (2).setRange ({ 2, 5 });
    settle();
    click (bar, step (9));
    settle();
    EXPECT_EQ (manager().getTrack (2).range, (VLTrackRange { 2, 9 }));
    EXPECT_EQ (manager().getTrack (1).range, (VLTrackRange { 0, 15 }));

    // The whole range dragged left.
    drag (bar, step (4), step (1));
    settle();
    EXPECT_EQ (manager().getTrack (2).range, (VLTrackRange { 0, 7 }));
    EXPECT_EQ (bar.start, 0);
    EXPECT_EQ (bar.end, 7);

    // At 32 steps the bar spans twice as many.
    click (p.sequenceLengthSwitch);
    settle();
    EXPECT_FLOAT_EQ (bar.stepWidth, (float) bar.getWidth() / 32.0f);
}
