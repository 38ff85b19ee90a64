// The range bar on its own, at its size in the editor (888 x 27), driven by the real pointer.
#include "VLSequencerTestSupport.h"

#include "editor/VLRangeBar.h"

using namespace VLTest;

namespace
{
    // Applies the bar's changes to track 0 as the control panel does, and keeps what it heard.
    struct ToTrack : VLRangeBar::Listener
    {
        // The track is held by reference; Bench declares the rig above the listener, so the rig is
        // built first and the track outlives this listener.
        explicit ToTrack (VLTrack& t) : track (t) {}

        // Each callback writes the track first and then logs one line, so heard keeps the calls in
        // the order the bar made them; the drag from 10 to 130 in
        // handleDragsSendOnlyTheirEdgeAndWholeDragsBoth logs only "min 1" and "min 2", one line
        // for each step the start actually reached.
        void rangeMinAdjusted (uint8_t s) override { track.setRangeStart (s, false); heard.add ("min " + juce::String (s)); }
        void rangeMaxAdjusted (uint8_t s) override { track.setRangeEnd (s, false); heard.add ("max " + juce::String (s)); }
        // A whole-range move arrives as one call with both edges, and the track takes it as a
        // single setRange.
        void rangeAdjusted (uint8_t s, uint8_t e) override
        {
            track.setRange ({ s, e });
            heard.add ("both " + juce::String (s) + " " + juce::String (e));
        }

        VLTrack& track;
        // Cleared by Bench::setRange, so a case's log holds only what its own gesture sent.
        juce::StringArray heard;
    };

    struct Bench
    {
        // The length is set before the bar is made, so the bar's first layout, when the window
        // sizes it to 888 x 27, already uses it; a later length change needs resized(), as
        // stepsFollowTheSequenceLengthAfterLayout shows.
        explicit Bench (uint8_t length)
        {
            manager().setSequenceLength (length);
            bar = std::make_unique<VLRangeBar> (manager());
            bar->listeners.add (&listener);
            window = std::make_unique<TestWindow> (*bar, 888, 27);
        }

        // The window goes first because it shows the bar; the listener is taken off while the bar
        // still exists, and the null check covers aBarDeletedWhileItBlinksIsLeftAlone, which
        // resets the bar itself.
        ~Bench()
        {
            window.reset();
            if (bar != nullptr)
                bar->listeners.remove (&listener);
        }

        VLManager& manager() { return rig.processor->manager; }

        // Sets the track and the bar together, without waiting for any notification to bring the
        // bar up to date, then drops whatever the listener logged during setup.
        void setRange (uint8_t start, uint8_t end)
        {
            manager().getTrack (0).setRange ({ start, end });
            bar->start = start;
            bar->end = end;
            bar->repaint();
            listener.heard.clear();
        }

        VLTrackRange trackRange() { return manager().getTrack (0).range; }

        Rig rig;
        // Initialised from rig, which is declared above and therefore built first.
        ToTrack listener { rig.processor->manager.getTrack (0) };
        std::unique_ptr<VLRangeBar> bar;
        std::unique_ptr<TestWindow> window;
    };

    struct GestureCase
    {
        const char* name;
        uint8_t length;
        uint8_t start, end;
        float from, to;
        int moves; // 0: a click at `from`
        uint8_t expectedStart, expectedEnd;
        // The undo snapshots the gesture must leave: 1 for any change, 0 when the range ends where
        // it began.
        int snapshots;
    };

    // At 888 pixels a step is 55.5 pixels wide with 16 steps and 27.75 with 32; the handle zones
    // are 27.75 pixels (1/32 of the bar) either way.
    const GestureCase gestureCases[] = {
        { "start handle", 16, 0, 15, 10.0f, 250.0f, 8, 4, 15, 1 },
        { "end handle", 16, 0, 15, 880.0f, 600.0f, 8, 0, 10, 1 },
        { "whole range", 16, 2, 5, 200.0f, 420.0f, 8, 6, 9, 1 },
        { "press left of the range", 16, 4, 8, 80.0f, 80.0f, 0, 1, 8, 1 },
        { "press right of the range goes on as an end drag", 16, 4, 8, 700.0f, 820.0f, 4, 4, 14, 1 },
        { "press left goes on as a start drag", 16, 4, 8, 80.0f, 30.0f, 2, 0, 8, 1 },
        { "whole range stops at the last step", 16, 10, 13, 640.0f, 887.0f, 8, 12, 15, 1 },
        { "one jump past the end widens", 16, 10, 13, 640.0f, 860.0f, 1, 10, 15, 1 },
        { "one jump past step 0 keeps the width", 16, 2, 5, 200.0f, 20.0f, 1, 0, 3, 1 },
        { "start dragged past the end stops at it", 16, 4, 8, 227.0f, 700.0f, 8, 8, 8, 1 },
        { "end dragged before the start stops at it", 16, 4, 8, 490.0f, 30.0f, 8, 4, 4, 1 },
        { "one step, 16 steps: right half takes the end", 16, 5, 5, 318.0f, 520.0f, 4, 5, 9, 1 },
        { "one step, 16 steps: left half takes the start", 16, 5, 5, 280.0f, 60.0f, 4, 1, 5, 1 },
        { "one step, 32 steps: every press takes the start", 32, 5, 5, 160.0f, 60.0f, 4, 2, 5, 1 },
        { "32 steps: whole range to the last step", 32, 20, 25, 600.0f, 887.0f, 12, 26, 31, 1 },
        { "a press inside that moves nowhere records nothing", 16, 2, 9, 300.0f, 300.0f, 0, 2, 9, 0 },
    };
}

// A fresh Bench for each case, so no range, undo history or drag state carries over. In the "start
// handle" case a step is 55.5 pixels at 16 steps, x = 10 lies in step 0's 27.75-pixel start zone,
// and x = 250 is in step 4 (250 / 55.5 = 4.5), which gives 4..15.
TEST (VLRangeBar, gesturesMoveTheRangeWithOneSnapshotEach)
{
    for (const auto& c : gestureCases)
    {
        SCOPED_TRACE (c.name);
        Bench bench (c.length);
        bench.setRange (c.start, c.end);
        auto& undo = bench.manager().undoManager;
        const int before = undo.position;

        if (c.moves == 0)
            click (*bench.bar, { c.from, 13.0f });
        else
            drag (*bench.bar, { c.from, 13.0f }, { c.to, 13.0f }, {}, c.moves);

        pumpFor (20);
        EXPECT_EQ (bench.bar->start, c.expectedStart);
        EXPECT_EQ (bench.bar->end, c.expectedEnd);
        EXPECT_EQ (bench.trackRange(), (VLTrackRange { c.expectedStart, c.expectedEnd }));
        EXPECT_EQ (snapshotsSince (undo, before), c.snapshots);
        // After the release no undo action may be left open and the bar must be back in dragNone,
        // so the next gesture starts from a known state.
        EXPECT_FALSE (undo.actionOpen);
        EXPECT_EQ (bench.bar->dragMode, VLRangeBar::dragNone);

        // Undo puts back the range from before the gesture.
        undo.undo();
        EXPECT_EQ (bench.trackRange(), (VLTrackRange { c.start, c.end }));
    }
}

TEST (VLRangeBar, handleDragsSendOnlyTheirEdgeAndWholeDragsBoth)
{
    Bench bench (16);
    bench.setRange (0, 15);

    drag (*bench.bar, { 10.0f, 13.0f }, { 130.0f, 13.0f }, {}, 4);
    EXPECT_EQ (bench.listener.heard, juce::StringArray ({ "min 1", "min 2" }));

    bench.listener.heard.clear();
    // The range is 2..15 after the first drag; x = 300 is inside it, and 60 pixels left is a
    // little more than one 55.5-pixel step, so the whole range moves to 1..14 in one call that
    // carries both edges.
    drag (*bench.bar, { 300.0f, 13.0f }, { 240.0f, 13.0f }, {}, 2);
    EXPECT_EQ (bench.listener.heard, juce::StringArray ({ "both 1 14" }));
}

TEST (VLRangeBar, doubleClickResetsToTheWholeSequenceAndBlinks)
{
    Bench bench (16);
    bench.setRange (3, 9);
    auto& undo = bench.manager().undoManager;
    const int before = undo.position;

    doubleClick (*bench.bar, { 360.0f, 13.0f });
    pumpFor (20);

    EXPECT_EQ (bench.trackRange(), (VLTrackRange { 0, 15 }));
    EXPECT_EQ (bench.listener.heard, juce::StringArray ({ "both 0 15" }));
    EXPECT_EQ (snapshotsSince (undo, before), 1);
    // The blink shows in the bar's alpha; waiting for it to return to 1 shows that the blink ends.
    EXPECT_TRUE (pumpUntil ([&] { return bench.bar->getAlpha() == 1.0f; }));

    // On the whole sequence: nothing sent, nothing recorded, a blink all the same.
    bench.listener.heard.clear();
    doubleClick (*bench.bar, { 360.0f, 13.0f });
    EXPECT_TRUE (bench.listener.heard.isEmpty());
    EXPECT_EQ (snapshotsSince (undo, before), 1);
    EXPECT_TRUE (pumpUntil ([&] { return bench.bar->getAlpha() == 1.0f; }));
}

// The window and bar are destroyed right after a double-click, while the blink is running; the
// animator must then be idle, and pumping for 150 ms lets any pending callback run with no bar
// left.
TEST (VLRangeBar, aBarDeletedWhileItBlinksIsLeftAlone)
{
    Bench bench (16);
    bench.setRange (3, 9);
    doubleClick (*bench.bar, { 360.0f, 13.0f });
    bench.window.reset();
    bench.bar.reset();
    EXPECT_FALSE (juce::Desktop::getInstance().getAnimator().isAnimating());
    pumpFor (150);
}

TEST (VLRangeBar, stepsFollowTheSequenceLengthAfterLayout)
{
    Bench bench (16);
    bench.setRange (0, 15);
    bench.manager().setSequenceLength (32);
    // The bar picks up the new step width only on layout, so resized() is called by hand; end is
    // set to 31 so that the range spans the longer sequence.
    bench.bar->resized();
    bench.bar->end = 31;
    bench.listener.heard.clear();

    // 27.75 pixels a step now: x = 130 is step 4.
    drag (*bench.bar, { 10.0f, 13.0f }, { 130.0f, 13.0f }, {}, 4);
    EXPECT_EQ (bench.bar->start, 4);
    EXPECT_EQ (bench.trackRange().start, 4);
}

TEST (VLRangeBar, hoverShowsTheResizeCursorOverTheHandles)
{
    Bench bench (16);
    bench.setRange (2, 9);

    // Range 2..9 at 55.5 pixels a step: step 2 spans 111 to 166.5, with its start zone up to
    // 138.75, and step 9 spans 499.5 to 555, with its end zone from 527.25.
    const struct { float x; juce::MouseCursor::StandardCursorType cursor; } cases[] = {
        { 112.0f, juce::MouseCursor::LeftEdgeResizeCursor },  // step 2, first 27.75 pixels
        { 140.0f, juce::MouseCursor::NormalCursor },          // step 2, past the zone
        { 540.0f, juce::MouseCursor::RightEdgeResizeCursor }, // step 9, last 27.75 pixels
        { 300.0f, juce::MouseCursor::NormalCursor },
    };

    for (const auto& c : cases)
    {
        mouseMove (*bench.bar, { c.x, 13.0f });
        EXPECT_EQ (bench.bar->getMouseCursor(), juce::MouseCursor (c.cursor)) << c.x;
    }
}
