// The range bar and the sample thumbnail where the control panel puts them in a real editor at
// 1024 x 768: the selected track's range and sample, edited with the real pointer.
#include "VLSequencerTestSupport.h"

#include "look/VLColours.h"

using namespace VLTest;
using R = juce::Rectangle<int>;

namespace
{
    class InEditorTest : public EditorFixture
    {
    protected:
        VLControlPanel& controls() { return *editor().controlPanel; }
        VLTrack& track (int i) { return manager().getTrack (i); }
        VLUndoManager& undo() { return manager().undoManager; }
        R inEditor (juce::Component& c) { return editor().getLocalArea (&c, c.getLocalBounds()); }

        void select (int track)
        {
            click (controls().trackSelectorButtons[(size_t) track]);
            pumpFor (40);
        }

        VLTrackRange range (int t) { return track (t).range; }
    };
}

TEST_F (InEditorTest, theRangeBarEditsTheSelectedTracksOneSnapshotAGesture)
{
    auto& bar = controls().rangeBar;
    ASSERT_EQ (inEditor (bar), R (68, 358, 888, 27));
    select (2);
    const auto y = 13.0f;

    struct Step
    {
        const char* name;
        float from, to; // 55.5 pixels a step, handle zones of 27.75
        VLTrackRange expected;
    };

    const Step steps[] = {
        { "start handle to step 4", 10.0f, 250.0f, { 4, 15 } },
        { "end handle to step 10", 880.0f, 600.0f, { 4, 10 } },
        { "whole range three steps right", 360.0f, 530.0f, { 7, 13 } },
        { "whole range pushed to the end keeps its width", 420.0f, 887.0f, { 9, 15 } },
    };

    std::vector<VLTrackRange> history { range (1) };

    for (const auto& s : steps)
    {
        SCOPED_TRACE (s.name);
        const int before = undo().position;
        drag (bar, { s.from, y }, { s.to, y }, {}, 10);
        pumpFor (40);

        EXPECT_EQ (range (1), s.expected);
        EXPECT_EQ (bar.start, s.expected.start);
        EXPECT_EQ (bar.end, s.expected.end);
        EXPECT_EQ (snapshotsSince (undo(), before), 1);
        for (const int other : { 0, 2, 3 })
            EXPECT_EQ (range (other), (VLTrackRange { 0, 15 })) << other;
        history.push_back (range (1));
    }

    // Inside the range: the first click of a double-click beside it would move an edge.
    const int before = undo().position;
    doubleClick (bar, { 700.0f, y });
    pumpFor (40);
    EXPECT_EQ (range (1), (VLTrackRange { 0, 15 }));
    EXPECT_EQ (snapshotsSince (undo(), before), 1);

    // Each undo puts back the range from before one gesture; the bar follows.
    for (auto it = history.rbegin(); it != history.rend(); ++it)
    {
        undo().undo();
        pumpFor (40);
        EXPECT_EQ (range (1), *it);
        EXPECT_EQ (bar.start, it->start);
        EXPECT_EQ (bar.end, it->end);
    }
}

TEST_F (InEditorTest, theRangeBarWritesEveryTrackWithAllAndStaysWithinTheSequence)
{
    auto& bar = controls().rangeBar;
    select (0);

    drag (bar, { 10.0f, 13.0f }, { 140.0f, 13.0f }, {}, 6);
    pumpFor (40);
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ (range (t), (VLTrackRange { 2, 15 })) << t;

    // 32 steps: the end handle reaches step 31 and no further.
    click (controls().sequenceLengthSwitch);
    ASSERT_TRUE (pumpUntil ([&] { return manager().sequenceLength == 32 && bar.stepWidth == 27.75f; }));
    doubleClick (bar, { 300.0f, 13.0f });
    pumpFor (40);
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ (range (t), (VLTrackRange { 0, 31 })) << t;

    drag (bar, { 300.0f, 13.0f }, { 887.0f, 13.0f }, {}, 10); // whole range: already at the end
    EXPECT_EQ (range (0), (VLTrackRange { 0, 31 }));

    // Back to 16: the engine cuts the ranges and the bar shows the cut one.
    click (controls().sequenceLengthSwitch);
    ASSERT_TRUE (pumpUntil ([&] { return manager().sequenceLength == 16 && bar.end == 15; }));
    EXPECT_EQ (range (0), (VLTrackRange { 0, 15 }));
}

TEST_F (InEditorTest, aLengthChangeDuringARangeDragEndsIt)
{
    auto& bar = controls().rangeBar;
    const auto y = 13.0f;
    select (2);
    manager().setSequenceLength (32);
    ASSERT_TRUE (pumpUntil ([&] { return bar.stepWidth == 27.75f; }));
    track (1).setRange ({ 8, 15 });
    ASSERT_TRUE (pumpUntil ([&] { return bar.start == 8 && bar.end == 15; }));
    const int before = undo().position;

    // The whole range one step right (step 12 to 13 at 27.75 pixels a step).
    mouseDown (bar, { 347.0f, y });
    mouseDrag (bar, { 375.0f, y });
    ASSERT_EQ (range (1), (VLTrackRange { 9, 16 }));

    // A preset or MIDI halves the length mid-drag; a 3-pixel move must not jump the range.
    manager().setSequenceLength (16);
    ASSERT_TRUE (pumpUntil ([&] { return bar.stepWidth == 55.5f; }));
    const auto cut = range (1);
    mouseDrag (bar, { 378.0f, y });
    mouseUp (bar, { 378.0f, y });
    pumpFor (40);

    EXPECT_EQ (range (1), cut);
    EXPECT_EQ (snapshotsSince (undo(), before), 1);
    EXPECT_FALSE (undo().actionOpen);
    undo().undo();
    EXPECT_EQ (range (1), (VLTrackRange { 8, 15 }));
}

TEST_F (InEditorTest, theThumbnailShowsTheSelectedSampleAndItsMarkersMoveIt)
{
    auto& view = controls().thumbnailView;
    ASSERT_EQ (inEditor (view), R (747, 161, 118, 59));

    std::array<float, 32> peaks;
    peaks.fill (0.9f);
    ASSERT_TRUE (harness().rig().loadSample (2, writeSectionsFile ("loud.wav", peaks)));
    // A successful load selects its track.
    ASSERT_TRUE (pumpUntil ([&] { return view.shownTrack == 3; }));
    ASSERT_TRUE (pumpUntil ([&] {
        const juce::ScopedLock sl (track (2).sample->lock);
        return ! track (2).sample->thumbnailPath.isEmpty();
    }));
    pumpFor (40);

    // The bars stand in the top 75 % in the accent gradient.
    const auto picture = editor().createComponentSnapshot (inEditor (view));
    EXPECT_GT (picture.getPixelAt (60, 30).getRed(), 0xe0);

    auto& sample = *track (2).sample;
    const int before = undo().position;
    drag (view, { 3.0f, 30.0f }, { 40.0f, 30.0f }, {}, 6);
    EXPECT_DOUBLE_EQ (sample.startPosition, 40.0 / 118.0);
    drag (view, { 115.0f, 30.0f }, { 90.0f, 30.0f }, {}, 6);
    EXPECT_DOUBLE_EQ (sample.endPosition, 90.0 / 118.0);
    EXPECT_EQ (snapshotsSince (undo(), before), 2);

    // Outside the markers the bars turn dark.
    const auto cut = editor().createComponentSnapshot (inEditor (view));
    EXPECT_EQ (cut.getPixelAt (18, 30), VLColours::controlBackground);
    EXPECT_GT (cut.getPixelAt (60, 30).getRed(), 0xe0);

    undo().undo();
    EXPECT_DOUBLE_EQ (sample.endPosition, 1.0);
    undo().undo();
    EXPECT_DOUBLE_EQ (sample.startPosition, 0.0);

    // "ALL" or a track without a sample: nothing shown, nothing edited.
    for (const int t : { 0, 1 })
    {
        select (t);
        EXPECT_TRUE (pumpUntil ([&] { return view.shownTrack == t; }));
        const int at = undo().position;
        drag (view, { 3.0f, 30.0f }, { 40.0f, 30.0f }, {}, 4);
        EXPECT_EQ (snapshotsSince (undo(), at), 0);
        EXPECT_EQ (sample.startPosition, 0.0);
    }
}

// A load that finishes while a gesture is held selects its track only once the button is let
// go: the gesture goes on with the track it started on, as one undo step.
TEST_F (InEditorTest, aLoadThatFinishesDuringAGestureSelectsItsTrackAtTheRelease)
{
    auto* gate = new GateFormat (0);
    manager().formatManager.registerFormat (gate, false);
    std::array<float, 32> peaks;
    peaks.fill (0.9f);
    const auto wav = writeSectionsFile ("late.wav", peaks);
    const auto late = wav.withFileExtension ("gate");
    ASSERT_TRUE (wav.copyFileTo (late));
    ASSERT_TRUE (harness().rig().loadSample (1, wav));

    auto& bar = controls().rangeBar;
    auto& view = controls().thumbnailView;
    auto& pitch = controls().dicePanel.diceSteppers[2];
    click (controls().dicePanel.modeButtons[2]);

    struct Gesture
    {
        const char* name;
        juce::Component& component;
        juce::Point<float> from, halfway, to;
        std::function<juce::String (VLTrack&)> value;
    };

    const auto rangeOf = [] (VLTrack& t) { return juce::String (t.range.start) + ".." + juce::String (t.range.end); };
    const auto startOf = [] (VLTrack& t) { return juce::String (t.sample->startPosition); };
    const auto pitchOf = [] (VLTrack& t) { return juce::String (t.dice.pitchRange.getEnd()); };
    const auto inc = pitch.getLocalArea (&pitch.maxIncButton, pitch.maxIncButton.getLocalBounds()).toFloat().getCentre();

    const Gesture gestures[] = {
        { "range start", bar, { 10.0f, 13.0f }, { 140.0f, 13.0f }, { 250.0f, 13.0f }, rangeOf },
        { "start marker", view, { 3.0f, 30.0f }, { 20.0f, 30.0f }, { 40.0f, 30.0f }, startOf },
        { "held stepper", pitch, inc, inc, inc, pitchOf },
    };

    for (const auto& g : gestures)
    {
        SCOPED_TRACE (g.name);
        select (2);
        ASSERT_TRUE (pumpUntil ([&] {
            const juce::ScopedLock sl (track (1).sample->lock);
            return view.shownTrack == 2 && ! track (1).sample->thumbnailPath.isEmpty();
        }));
        const auto before = g.value (track (1));
        const auto other = g.value (track (3));
        const int position = undo().position;

        gate->open.reset();
        track (3).loadSample (late);
        ASSERT_TRUE (gate->held.wait (scaledMs (5000)));

        mouseDown (g.component, g.from);
        mouseDrag (g.component, g.halfway);
        gate->open.signal();
        ASSERT_TRUE (pumpUntil ([&] { return track (3).sample->isLoaded(); }));
        pumpFor (600);
        mouseDrag (g.component, g.to);
        EXPECT_EQ (manager().selectedTrack, 2);
        mouseUp (g.component, g.to);

        EXPECT_TRUE (pumpUntil ([&] { return manager().selectedTrack == 4; }));
        const auto after = g.value (track (1));
        EXPECT_NE (after, before);
        EXPECT_EQ (g.value (track (3)), other);
        EXPECT_EQ (snapshotsSince (undo(), position), 1);

        // The held stepper steps on with the track it started on.
        if (&g.component == &pitch)
        {
            EXPECT_GT (after.getIntValue(), before.getIntValue() + 3);
        }

        undo().undo();
        pumpFor (40);
        EXPECT_EQ (g.value (track (1)), before);
    }
}
