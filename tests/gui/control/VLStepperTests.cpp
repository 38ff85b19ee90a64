// The dice range steppers, the dense-steps stepper, the infinity stepper and the 16/32 switch.
#include "VLControlTestSupport.h"

using namespace VLTest;
using namespace VLTest::Control;
using Mode = VLSequencerMode;

namespace
{
    // Times at which a stepper reported a step, counted from the press.
    struct StepClock : VLDiceStepper::Listener, VLStepsStepper::Listener
    {
        // Each listener callback ignores its arguments and records only when it fired, so one
        // clock serves both stepper kinds.
        void maxChanged (Mode, int) override { tick(); }
        void minChanged (Mode, int) override { tick(); }
        void stepsChanged (unsigned char) override { tick(); }
        // The unsigned counter difference is taken before the cast, so the elapsed milliseconds
        // come out right as long as pressedAt was set for this press.
        void tick() { times.push_back ((int) (juce::Time::getMillisecondCounter() - pressedAt)); }

        // pressedAt must be set before the first step arrives; holdFor sets it just before the
        // press, or every time would be measured from zero.
        juce::uint32 pressedAt = 0;
        std::vector<int> times;
    };

    // Presses at the button's centre, runs the message loop for ms so the repeat timer can fire,
    // then releases at the same point, so the pointer never leaves the button.
    void holdFor (juce::Component& button, int ms, StepClock& clock)
    {
        clock.pressedAt = juce::Time::getMillisecondCounter();
        mouseDown (button, centreOf (button));
        pumpFor (ms);
        mouseUp (button, centreOf (button));
    }

    // The first step on the press, the second after the initial delay, then one per period.
    void expectRepeats (const std::vector<int>& times, int initialMs, int periodMs)
    {
        // Three steps are the fewest that give the press step, the delayed step and at least one
        // gap to check the period against.
        ASSERT_GE (times.size(), 3u);
        // A first step under half the delay shows it came from the press itself, not from a timer.
        EXPECT_LT (times[0], initialMs / 2);
        // 20 ms of slack allows for timer granularity: with a 300 ms delay the second step must
        // come at least 280 ms after the first.
        EXPECT_GE (times[1] - times[0], initialMs - 20);

        std::vector<int> gaps;
        for (size_t i = 2; i < times.size(); ++i)
            gaps.push_back (times[i] - times[i - 1]);
        // Sorting gives the median gap, which a few late or catch-up steps cannot move much. With
        // an 80 ms period the median must lie within 28 ms of 80, so between 52 and 108.
        std::sort (gaps.begin(), gaps.end());
        // A busy machine delays some repeats (the button then catches up); most keep the period.
        EXPECT_NEAR (gaps[gaps.size() / 2], periodMs, periodMs * 0.35);
    }
}

class VLSteppers : public EditorFixture
{
protected:
    VLControlPanel& p() { return panel (editor()); }
    VLDicePanel& dice() { return p().dicePanel; }
    VLTrack& track (int t) { return manager().getTrack (t); }

    // Settling after the click lets the dice panel switch to that mode's steppers before a test
    // reads them.
    void chooseMode (Mode m)
    {
        click (dice().modeButtons[(size_t) toIndex (m)]);
        settle();
    }

    // Track 1 alone selected, its pitch range shown in the pitch stepper.
    VLDiceStepper& pitchStepperShowing (juce::Range<int> range)
    {
        // Choice 1 selects track 0. The range is written after the selection and the mode change
        // and then pushed with showDiceOf, so the stepper shows exactly this range.
        select (editor(), 1);
        chooseMode (Mode::pitch);
        track (0).dice.pitchRange = range;
        dice().showDiceOf (track (0).dice);
        // Index 2 is the pitch stepper, the same one the track selector tests read for the pitch
        // range.
        return dice().diceSteppers[2];
    }
};

TEST_F (VLSteppers, buttonsMoveTheRangeWithinItsEndsOneUndoEach)
{
    // Choice 3 selects track 2, whose dice the test edits.
    select (editor(), 3);
    chooseMode (Mode::volume);
    auto& stepper = dice().diceSteppers[3];
    auto& dice3 = track (2).dice;
    // A range one wide reaches both of its inner ends within a few presses.
    dice3.volumeRange = { 60, 61 };
    dice().showDiceOf (dice3);

    struct Press
    {
        // A pointer to member lets one loop drive any of the four buttons, paired with the min and
        // max expected after that press.
        VLStepperButton VLDiceStepper::*button;
        int min, max;
    };

    // maxDec stops at min, minInc at max, maxInc at 127, minDec at 0.
    const Press presses[] = {
        { &VLDiceStepper::maxDecButton, 60, 60 }, { &VLDiceStepper::maxDecButton, 60, 60 },
        { &VLDiceStepper::minIncButton, 60, 60 }, { &VLDiceStepper::maxIncButton, 60, 61 },
        { &VLDiceStepper::minIncButton, 61, 61 }, { &VLDiceStepper::minDecButton, 60, 61 },
    };

    // Trace from 60..61: maxDec gives 60..60; maxDec again and minInc are blocked; maxInc gives
    // 60..61; minInc gives 61..61; minDec gives 60..61.
    for (const auto& press : presses)
    {
        const auto before = undoPosition (manager());
        const auto range = dice3.volumeRange;
        click (stepper.*(press.button));
        // The button's name tells which press in the table failed.
        EXPECT_EQ (dice3.volumeRange, juce::Range<int> (press.min, press.max)) << (stepper.*(press.button)).getName();
        EXPECT_EQ (stepper.min, press.min);
        EXPECT_EQ (stepper.max, press.max);
        // A press at an end changes nothing and records nothing.
        EXPECT_EQ (undoPosition (manager()), before + (dice3.volumeRange != range ? 1 : 0));
    }

    // At the full 0..127 span, maxInc and minDec both press at their outer bounds, so neither
    // changes the range.
    dice3.volumeRange = { 0, 127 };
    dice().showDiceOf (dice3);
    click (stepper.maxIncButton);
    click (stepper.minDecButton);
    EXPECT_EQ (dice3.volumeRange, juce::Range<int> (0, 127));
}

TEST_F (VLSteppers, aHoldRepeatsAfterItsDelayAndIsOneUndoTakenBeforeTheFirstStep)
{
    auto& stepper = pitchStepperShowing ({ 10, 20 });

    StepClock clock;
    stepper.listeners.add (&clock);
    const auto before = undoPosition (manager());
    // A 900 ms hold with a 300 ms delay and an 80 ms period gives the press step, one near 300 ms,
    // then about seven more.
    holdFor (stepper.maxIncButton, 900, clock);
    stepper.listeners.remove (&clock);

    expectRepeats (clock.times, 300, 80);
    // Each recorded step raised the max by one, so the end is 20 plus the number of steps.
    EXPECT_EQ (track (0).dice.pitchRange, juce::Range<int> (10, 20 + (int) clock.times.size()));
    // The whole hold, however many steps it took, adds a single undo position.
    EXPECT_EQ (undoPosition (manager()), before + 1);

    // The snapshot holds the range from before the press.
    click (*editor().headerPanel->undoButton);
    settle();
    EXPECT_EQ (track (0).dice.pitchRange, juce::Range<int> (10, 20));
}

TEST_F (VLSteppers, aHeldButtonPausesWhileThePointerIsOffIt)
{
    auto& stepper = pitchStepperShowing ({ 10, 20 });
    auto& button = stepper.maxIncButton;
    // The point is in the stepper's coordinates, moved to x 2, which the test takes to be off the
    // max-increment button.
    const auto off = stepper.getLocalPoint (&button, centreOf (button)).withX (2.0f);
    const auto before = undoPosition (manager());

    StepClock clock;
    stepper.listeners.add (&clock);
    mouseDown (button, centreOf (button));
    pumpFor (500);
    // 500 ms is past the 300 ms delay, so the press step and at least one repeat have arrived.
    ASSERT_GE (clock.times.size(), 2u);

    mouseDrag (stepper, off);
    // The short pump lets any step already due land before the count is taken.
    pumpFor (20);
    const auto leftAt = clock.times.size();
    pumpFor (600);
    // No step may arrive during 600 ms with the pointer off the button.
    EXPECT_EQ (clock.times.size(), leftAt);

    // Back on the button, it goes on.
    mouseDrag (button, centreOf (button));
    pumpFor (400);
    // 400 ms back on the button must yield at least two more steps.
    EXPECT_GE (clock.times.size(), leftAt + 2);
    mouseUp (button, centreOf (button));
    stepper.listeners.remove (&clock);

    EXPECT_EQ (track (0).dice.pitchRange, juce::Range<int> (10, 20 + (int) clock.times.size()));
    // The pause does not split the hold: it is still one undo step.
    EXPECT_EQ (undoPosition (manager()), before + 1);
}

TEST_F (VLSteppers, minIncWaitsLongerBeforeItRepeats)
{
    select (editor(), 1);
    chooseMode (Mode::pan);
    // In pan mode the pan stepper is at index 4.
    auto& stepper = dice().diceSteppers[4];
    // -50..50 leaves room for the min to rise on every repeat of a 900 ms hold.
    track (0).dice.panRange = { -50, 50 };
    dice().showDiceOf (track (0).dice);

    StepClock clock;
    stepper.listeners.add (&clock);
    holdFor (stepper.minIncButton, 900, clock);
    stepper.listeners.remove (&clock);

    // The min-increment button waits 500 ms before repeating, not 300 ms, but repeats at the same
    // 80 ms period.
    expectRepeats (clock.times, 500, 80);
}

TEST_F (VLSteppers, dragsCoverTheWholeSpanAcrossTheStepperOneUndoEach)
{
    auto& stepper = pitchStepperShowing ({ 50, 60 });
    auto& d = track (0).dice;

    // Drags keep this y, so only the horizontal movement counts.
    const auto y = (float) stepper.maxArea.getCentreY();
    const auto maxX = (float) stepper.maxArea.getCentreX();
    const auto before = undoPosition (manager());

    // Right by the stepper's width: the top of the span.
    drag (stepper, { maxX, y }, { maxX + (float) stepper.getWidth(), y });
    EXPECT_EQ (d.pitchRange, juce::Range<int> (50, 127));
    // Far left: max stops at min.
    drag (stepper, { maxX, y }, { maxX - (float) stepper.getWidth(), y });
    EXPECT_EQ (d.pitchRange, juce::Range<int> (50, 50));

    // Min right past max stops at max; far left it stops at the lower bound.
    const auto minX = (float) stepper.minArea.getCentreX();
    // The range is reset and shown again so the min drags start from 50..60.
    d.pitchRange = { 50, 60 };
    dice().showDiceOf (d);
    drag (stepper, { minX, y }, { minX + (float) stepper.getWidth(), y });
    EXPECT_EQ (d.pitchRange, juce::Range<int> (60, 60));
    drag (stepper, { minX, y }, { minX - (float) stepper.getWidth(), y });
    // From 60..60, a full width left takes the min down to its lower bound of 0.
    EXPECT_EQ (d.pitchRange, juce::Range<int> (0, 60));
    EXPECT_EQ (stepper.min, 0);

    // Each of the four drags is its own undo step.
    EXPECT_EQ (undoPosition (manager()), before + 4);
    click (*editor().headerPanel->undoButton);
    settle();
    // Undo takes back only the last drag, and the stepper's min follows the restored range.
    EXPECT_EQ (d.pitchRange, juce::Range<int> (60, 60));
    EXPECT_EQ (stepper.min, 60);
}

// A value drag is its own gesture: it is undone alone, and from a freshly opened editor too.
TEST_F (VLSteppers, aValueDragIsOneUndoStepEvenAsTheFirstGesture)
{
    auto& undoButton = *editor().headerPanel->undoButton;
    // The stepper of whatever mode the manager starts in, so the drag really is the first gesture
    // of the fresh editor.
    auto& stepsRange = dice().diceSteppers[(size_t) toIndex (manager().sequencerMode)];
    ASSERT_TRUE (stepsRange.isShowing());
    // The lambda reads the two tracks' steps ranges anew on each call, so comparisons see the
    // current values.
    const auto ranges = [&] { return std::vector<juce::Range<int>> { track (0).dice.stepsRange, track (3).dice.stepsRange }; };
    const auto original = ranges();

    const auto y = (float) stepsRange.maxArea.getCentreY();
    const auto x = (float) stepsRange.maxArea.getCentreX();
    drag (stepsRange, { x, y }, { x + (float) stepsRange.getWidth() * 0.25f, y });
    ASSERT_NE (ranges(), original);
    // Position 1 means the drag is the first and only step in the history.
    EXPECT_EQ (undoPosition (manager()), 1);

    click (undoButton);
    settle();
    EXPECT_EQ (ranges(), original);

    // The dense-steps count: a click on its button, then a drag; one undo takes back the drag.
    chooseMode (Mode::density);
    auto& dense = dice().stepsStepper;
    // The click is a separate gesture before the drag, so a single undo must stop at the clicked
    // value.
    click (dense.decButton);
    const auto clicked = track (0).dice.denseSteps;
    const auto dy = dense.getHeight() * 0.5f;
    // The midpoint between the decrement button's right edge and the increment button's left edge
    // lies in the value area between them.
    const auto dx = (float) (dense.decButton.getRight() + dense.incButton.getX()) * 0.5f;
    drag (dense, { dx, dy }, { dx + (float) dense.getWidth() * 0.5f, dy });
    ASSERT_GT (track (0).dice.denseSteps, clicked);

    click (undoButton);
    settle();
    EXPECT_EQ (track (0).dice.denseSteps, clicked);
    EXPECT_EQ (dense.value, clicked);
}

TEST_F (VLSteppers, withAllAMinAboveAMaxPushesItAndAMaxBelowAMinPullsIt)
{
    // Choice 0 is "ALL"; the stepper shows track 0.
    select (editor(), 0);
    chooseMode (Mode::volume);
    auto& stepper = dice().diceSteppers[3];
    track (0).dice.volumeRange = { 20, 30 };
    track (1).dice.volumeRange = { 10, 20 };
    track (2).dice.volumeRange = { 25, 40 };
    track (3).dice.volumeRange = { 40, 50 };
    dice().showDiceOf (track (0).dice);

    // Track 0's min of 20 plus one, 21, is written as the min of every track: track 1's 10..20 has
    // its max pushed to 21, and track 2's min drops from 25 to 21.
    click (stepper.minIncButton);
    EXPECT_EQ (track (0).dice.volumeRange, juce::Range<int> (21, 30));
    EXPECT_EQ (track (1).dice.volumeRange, juce::Range<int> (21, 21));
    EXPECT_EQ (track (2).dice.volumeRange, juce::Range<int> (21, 40));
    EXPECT_EQ (track (3).dice.volumeRange, juce::Range<int> (21, 50));

    // Track 0's max of 30 minus one, 29, is written to every track, which raises track 1's max
    // from 21 and lowers track 3's from 50.
    click (stepper.maxDecButton);
    EXPECT_EQ (track (0).dice.volumeRange, juce::Range<int> (21, 29));
    EXPECT_EQ (track (1).dice.volumeRange, juce::Range<int> (21, 29));
    EXPECT_EQ (track (3).dice.volumeRange, juce::Range<int> (21, 29));

    // The stepper follows track 0 only.
    EXPECT_EQ (stepper.min, 21);
    EXPECT_EQ (stepper.max, 29);
}

TEST_F (VLSteppers, theStepsRangeAndDenseStepsStopAtTheSequenceLength)
{
    select (editor(), 1);
    // In steps mode the steps range stepper is at index 0.
    chooseMode (Mode::steps);
    auto& stepsRange = dice().diceSteppers[0];
    track (0).dice.stepsRange = { 2, 15 };
    dice().showDiceOf (track (0).dice);

    // From a max of 15, the first press reaches the 16-step length and the second is blocked.
    click (stepsRange.maxIncButton);
    click (stepsRange.maxIncButton);
    EXPECT_EQ (track (0).dice.stepsRange.getEnd(), 16);

    chooseMode (Mode::density);
    auto& dense = dice().stepsStepper;
    EXPECT_TRUE (dense.isVisible());
    track (0).dice.denseSteps = 15;
    dice().showDiceOf (track (0).dice);
    // From 15 the first press reaches 16 and the second is held at the length.
    click (dense.incButton);
    click (dense.incButton);
    EXPECT_EQ (track (0).dice.denseSteps, 16);

    // At 32 steps up to 20; back at 16 steps the count follows the length.
    click (p().sequenceLengthSwitch);
    settle();
    ASSERT_EQ (manager().sequenceLength, 32);
    for (int i = 0; i < 4; ++i)
        click (dense.incButton);
    EXPECT_EQ (track (0).dice.denseSteps, 20);

    // Going back to 16 steps clamps the stored count of 20 to 16, and the stepper shows it.
    click (p().sequenceLengthSwitch);
    settle();
    ASSERT_EQ (manager().sequenceLength, 16);
    EXPECT_EQ (track (0).dice.denseSteps, 16);
    EXPECT_EQ (dense.value, 16);

    // A count above the length is never written.
    dice().stepsChanged ((unsigned char) 19);
    EXPECT_EQ (track (0).dice.denseSteps, 16);

    // A drag covers 0 .. length over twice the stepper's width.
    const auto y = dense.getHeight() * 0.5f;
    const auto x = (float) (dense.decButton.getRight() + dense.incButton.getX()) * 0.5f;
    // The drag covers 0..16 over two widths, so one width left from 16 gives 8 and two widths give
    // 0.
    drag (dense, { x, y }, { x - (float) dense.getWidth(), y });
    EXPECT_EQ (track (0).dice.denseSteps, 8);
    drag (dense, { x, y }, { x - 2.0f * (float) dense.getWidth(), y });
    EXPECT_EQ (track (0).dice.denseSteps, 0);
}

TEST_F (VLSteppers, theInfinityCountRunsFromOneToThirtyTwoOneUndoPerPress)
{
    // Choice 2 selects track 1.
    select (editor(), 2);
    auto& stepper = p().infinityStepper;

    // A decrement ends at 1, the bottom of the count, and the increment that follows gives 2.
    click (stepper.decButton);
    settle();
    EXPECT_EQ (track (1).infinityTimes, 1);

    click (stepper.incButton);
    settle();
    EXPECT_EQ (track (1).infinityTimes, 2);
    EXPECT_EQ (stepper.value, 2);

    // The count is set to the 32 ceiling directly, so the next increment is blocked at the top.
    track (1).setInfinityTimes (32, false);
    settle();
    const auto before = undoPosition (manager());
    click (stepper.incButton);
    settle();
    EXPECT_EQ (track (1).infinityTimes, 32);
    // The press changed nothing, so it records nothing.
    EXPECT_EQ (undoPosition (manager()), before);
}

TEST_F (VLSteppers, holdingTheInfinityStepperStepsAtOnceThenEvery150ms)
{
    select (editor(), 2);
    auto& stepper = p().infinityStepper;

    StepClock clock;
    // The wrapper records each step and still forwards it to the original handler, so the track
    // keeps being written.
    const auto original = stepper.onValueChange;
    stepper.onValueChange = [&] (uint8_t v) { clock.tick(); original (v); };
    const auto before = undoPosition (manager());
    // A 1100 ms hold with a 300 ms delay and a 150 ms period gives the press step, one near 300
    // ms, then about five more.
    holdFor (stepper.incButton, 1100, clock);
    settle();

    expectRepeats (clock.times, 300, 150);
    // The count starts at 1, as the undo below shows, and rises by one per recorded step.
    EXPECT_EQ (track (1).infinityTimes, 1 + (int) clock.times.size());
    EXPECT_EQ (undoPosition (manager()), before + 1);

    click (*editor().headerPanel->undoButton);
    settle();
    EXPECT_EQ (track (1).infinityTimes, 1);
    EXPECT_EQ (stepper.value, 1);
}

TEST_F (VLSteppers, theLengthSwitchTogglesWhicheverHalfIsClicked)
{
    auto& sw = p().sequenceLengthSwitch;
    // One point on each half, so both halves are shown to toggle the same way.
    const auto leftHalf = juce::Point<float> (sw.getWidth() * 0.25f, sw.getHeight() * 0.5f);
    const auto rightHalf = juce::Point<float> (sw.getWidth() * 0.75f, sw.getHeight() * 0.5f);

    struct Click
    {
        juce::Point<float> at;
        int length;
    };

    int gestures = 0;
    // The length starts at 16, so a click on either half flips it: 32, 16, 32, 16.
    for (const auto& c : { Click { leftHalf, 32 }, Click { leftHalf, 16 }, Click { rightHalf, 32 }, Click { rightHalf, 16 } })
    {
        click (sw, c.at);
        EXPECT_EQ (manager().sequenceLength, c.length);
        // The slide starts when the manager's notification arrives.
        settle();
        // The indicator's bounds are checked only after the slide has run to its end.
        finishAnimations();
        EXPECT_EQ (sw.indicator->getBounds(), sw.indicatorBounds (c.length));
        EXPECT_TRUE (sw.indicator->isVisible());
        // Each click adds exactly one undo step.
        EXPECT_EQ (undoPosition (manager()), ++gestures);
    }

    click (*editor().headerPanel->undoButton);
    finishAnimations();
    // Undoing the last click, which set 16, puts the length back to 32.
    EXPECT_EQ (manager().sequenceLength, 32);
}
