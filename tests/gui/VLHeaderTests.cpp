// The header: tempo display and entry, undo, collapse and expand.
#include "gui/support/VLGuiBench.h"

using namespace VLTest;

namespace
{
    VLHeaderPanel& header (VLEditor& e) { return *e.headerPanel; }
    juce::String labelText (VLEditor& e) { return e.headerPanel->tempoLabel->getButtonText(); }
    // Tests read this as the number of undo steps recorded since the fixture started: 0 before any
    // gesture, 1 after one drag or one burst of wheel notches.
    int undoPosition (VLManager& m) { return m.undoManager.position; }
}

class VLHeader : public EditorFixture
{
};

class VLStandaloneHeader : public EditorFixture
{
protected:
    // These options differ from VLHeader's defaults; tests here read and set the tempo through the
    // play head that head() returns, not through a host tempo.
    EditorOptions options() const override { return { false, true }; }
    VLStandalonePlayhead& head() { return harness().standalonePlayhead(); }

    // The slider moved by the user (its own value-change handler, as a drag sends it).
    void moveSliderTo (double value)
    {
        // With sendNotificationSync the slider's listeners run before setValue returns, so a test
        // can check the play head's tempo right after the call without pumping messages.
        header (editor()).tempoSlider->setValue (value, juce::sendNotificationSync);
    }
};

TEST_F (VLHeader, followsTheHostTempoAndIgnoresTinyChanges)
{
    struct Case
    {
        double hostBpm;
        const char* shown;
    };

    // A whole tempo shows without decimals and any other with two; 120.004 and 119.996 both count
    // as whole and show "120", while the slider keeps the exact host value.
    for (const auto& c : { Case { 97.0, "97" }, Case { 120.004, "120" }, Case { 120.5, "120.50" },
                           Case { 119.996, "120" } })
    {
        harness().setHostTempo (c.hostBpm);
        // The label follows the host tempo only once the message loop runs, so the test waits for
        // it; on failure the message gives the host tempo and the text actually shown.
        ASSERT_TRUE (pumpUntil ([&] { return labelText (editor()) == c.shown; })) << c.hostBpm << " shows " << labelText (editor());
        EXPECT_DOUBLE_EQ (header (editor()).tempoSlider->getValue(), c.hostBpm);
    }

    // A change of 0.005 is below what the display follows.
    harness().setHostTempo (120.5);
    ASSERT_TRUE (pumpUntil ([&] { return labelText (editor()) == "120.50"; }));
    harness().setHostTempo (120.505);
    // A fixed pause is used because the expected outcome is that nothing changes, so there is no
    // condition to wait for.
    pumpFor (100);
    EXPECT_DOUBLE_EQ (header (editor()).tempoSlider->getValue(), 120.5);
    EXPECT_EQ (labelText (editor()), "120.50");
}

TEST_F (VLHeader, thePluginTempoSliderTakesNoClicks)
{
    auto& slider = *header (editor()).tempoSlider;
    const auto before = slider.getValue();

    // The drag runs almost the full width across the vertical middle, and the wheel turns three
    // notches; the test expects neither to move the value nor to record an undo step.
    drag (slider, { 2.0f, slider.getHeight() * 0.5f }, { (float) slider.getWidth() - 2.0f, slider.getHeight() * 0.5f });
    wheel (slider, centreOf (slider), 3);
    EXPECT_DOUBLE_EQ (slider.getValue(), before);
    EXPECT_EQ (undoPosition (manager()), 0);
}

TEST_F (VLHeader, undoRestoresTheSnapshotBeforeTheLastGesture)
{
    auto& track = manager().getTrack (1);
    VLTrack::Step on { true, 0, 60, 100, 0 };

    // Bracketing setStep between start and end makes it one undo step, which the undo button then
    // reverts.
    manager().undoManager.startUndoableAction();
    track.setStep (3, on);
    manager().undoManager.endUndoableAction();
    ASSERT_TRUE (track.steps[3].active);

    click (*header (editor()).undoButton);
    pumpFor (20);
    EXPECT_FALSE (track.steps[3].active);

    // Nothing left to restore: a click changes nothing.
    track.setStep (5, on);
    // Step 5 was set outside a start/end pair, and the test expects it to stay active after the
    // undo.
    click (*header (editor()).undoButton);
    pumpFor (20);
    EXPECT_TRUE (track.steps[5].active);
}

TEST_F (VLHeader, collapseAndExpandKeepTheTopLeftCornerAndEndAtTheExactSizes)
{
    auto& e = editor();
    e.setTopLeftPosition (40, 30);
    pumpFor (20);
    // The corner is read only after the move has been pumped, so it is the settled screen position
    // that collapse and expand must keep.
    const auto corner = e.getScreenPosition();

    click (*header (e).collapseButton);
    ASSERT_TRUE (finishAnimations());
    EXPECT_TRUE (manager().collapsed);
    EXPECT_EQ (e.getScreenPosition(), corner);
    // 820 x 615 is 0.8008 of 1024 x 768 on both axes; the bottom panel starts at 556 and is 59
    // high, which ends exactly at 615.
    EXPECT_EQ (e.getWidth(), 820);
    EXPECT_EQ (e.getHeight(), 615);
    EXPECT_EQ (e.headerPanel->getHeight(), 56);
    EXPECT_EQ (e.bottomPanel->getBounds(), juce::Rectangle<int> (0, 556, 820, 59));

    click (*header (e).collapseButton);
    ASSERT_TRUE (finishAnimations());
    EXPECT_FALSE (manager().collapsed);
    EXPECT_EQ (e.getScreenPosition(), corner);
    EXPECT_EQ (e.getWidth(), 1024);
    EXPECT_EQ (e.getHeight(), 768);

}

TEST_F (VLHeader, theCollapseButtonFollowsAFlagChangedElsewhere)
{
    auto& e = editor();
    auto& button = *header (e).collapseButton;

    // A host state saved collapsed, restored into an expanded editor.
    manager().setCollapsed (true);
    juce::MemoryBlock collapsedState;
    processor().getStateInformation (collapsedState);
    manager().setCollapsed (false);
    ASSERT_TRUE (finishAnimations());
    ASSERT_FALSE (button.getToggleState());

    processor().setStateInformation (collapsedState.getData(), (int) collapsedState.getSize());
    // The restored flag is waited for rather than read at once, since setStateInformation may not
    // change it before returning.
    ASSERT_TRUE (pumpUntil ([&] { return manager().collapsed.load(); }));
    ASSERT_TRUE (finishAnimations());
    EXPECT_EQ (e.getWidth(), 820);
    EXPECT_TRUE (button.getToggleState());

    // So the next click expands the editor.
    click (button);
    ASSERT_TRUE (finishAnimations());
    EXPECT_FALSE (manager().collapsed);
    EXPECT_EQ (e.getWidth(), 1024);
    EXPECT_FALSE (button.getToggleState());
}

TEST_F (VLHeader, aHandledClickDuringTheCollapseFinishesItAtOnce)
{
    auto& animator = juce::Desktop::getInstance().getAnimator();
    auto& e = editor();
    auto& logo = *header (e).logoButton;

    // What the editor was doing when the logo was pressed.
    struct PressWatcher : juce::MouseListener
    {
        std::function<void()> onPress;
        void mouseDown (const juce::MouseEvent&) override { onPress(); }
    } watcher;

    bool pressedDuringTheMotion = false;
    juce::Rectangle<int> boundsAtPress;
    watcher.onPress = [&]
    {
        // The watcher records, at the moment the logo is pressed, whether the collapse had started
        // and was still animating, together with the editor's bounds at that moment.
        pressedDuringTheMotion = manager().collapsed && animator.isAnimating (&e);
        boundsAtPress = e.getLocalBounds();
    };
    logo.addMouseListener (&watcher, false);

    // Both clicks are taken before the first step of the motion, however busy the machine.
    clicksAtOnce ({ { header (e).collapseButton.get(), centreOf (*header (e).collapseButton) }, { &logo, centreOf (logo) } });
    // The listener is removed before the local watcher goes out of scope, so the logo never keeps
    // a pointer to a destroyed listener.
    logo.removeMouseListener (&watcher);

    ASSERT_TRUE (pressedDuringTheMotion);
    // The press came while the editor was still full size; afterwards the animator has stopped and
    // the editor is at the collapsed size, so the click finished the motion.
    EXPECT_EQ (boundsAtPress, juce::Rectangle<int> (1024, 768));
    EXPECT_FALSE (animator.isAnimating (&e));
    EXPECT_EQ (e.getWidth(), 820);
    EXPECT_EQ (e.getHeight(), 615);
}

//==============================================================================
TEST_F (VLStandaloneHeader, theSliderSetsWholeOrFineTempos)
{
    auto& h = header (editor());
    ASSERT_NE (h.fineTempoButton, nullptr);
    EXPECT_EQ (h.tempoSlider->getMinimum(), 20.0);

    // Outside fine mode the tempo rounds to a whole number: 128.7 gives 129 and 121.5 gives 122.
    // In fine mode 121.5 is kept and shows as "121.50".
    moveSliderTo (128.7);
    EXPECT_EQ (head().getBpm(), 129.0);
    EXPECT_EQ (labelText (editor()), "129");

    moveSliderTo (121.5);
    EXPECT_EQ (head().getBpm(), 122.0);

    click (*h.fineTempoButton);
    ASSERT_TRUE (h.fineTempoButton->getToggleState());
    moveSliderTo (121.5);
    EXPECT_EQ (head().getBpm(), 121.5);
    EXPECT_EQ (labelText (editor()), "121.50");
}

TEST_F (VLStandaloneHeader, fineModeRangesStayWithinTheTempoLimits)
{
    auto& h = header (editor());

    // The fine range is the tempo plus or minus 5, cut to the limits of 20 and 999. For example,
    // 997 gives 992 to 999, because 1002 is cut to 999; 25 gives 20 to 30.
    for (const auto& [bpm, low, high] : { std::tuple { 25.0, 20.0, 30.0 }, std::tuple { 997.0, 992.0, 999.0 },
                                          std::tuple { 120.0, 115.0, 125.0 } })
    {
        {
            // The tempo is set under the processor's callback lock so it does not race the audio
            // callback. The single rendered block that follows lets fine mode open around the new
            // tempo.
            const juce::ScopedLock lock (processor().getCallbackLock());
            head().setTempo (bpm);
        }
        harness().rig().render (512);

        click (*h.fineTempoButton);
        ASSERT_TRUE (h.fineTempoButton->getToggleState());
        EXPECT_EQ (h.tempoSlider->getMinimum(), low) << bpm;
        EXPECT_EQ (h.tempoSlider->getMaximum(), high) << bpm;
        EXPECT_DOUBLE_EQ (h.tempoSlider->getSkewFactor(), 1.0);

        click (*h.fineTempoButton);
        EXPECT_EQ (h.tempoSlider->getMinimum(), 20.0);
        EXPECT_EQ (h.tempoSlider->getMaximum(), 999.0);
    }
}

TEST_F (VLStandaloneHeader, undoAfterASliderGestureBringsTheTempoBack)
{
    auto& slider = *header (editor()).tempoSlider;
    ASSERT_EQ (head().getBpm(), 120.0);

    // A real drag: one gesture, one undo step.
    const auto y = slider.getHeight() * 0.5f;
    drag (slider, { slider.getWidth() * 0.5f, y }, { slider.getWidth() * 0.8f, y });
    EXPECT_NE (head().getBpm(), 120.0);
    EXPECT_EQ (undoPosition (manager()), 1);

    click (*header (editor()).undoButton);
    // Undo updates the label only after the message loop runs, so the test waits for "120" before
    // checking the play head and the slider.
    ASSERT_TRUE (pumpUntil ([&] { return labelText (editor()) == "120"; }));
    EXPECT_EQ (head().getBpm(), 120.0);
    EXPECT_DOUBLE_EQ (slider.getValue(), 120.0);
}

// The framework tells of each wheel notch as a drag of its own: a burst of notches on the slider
// is one undo step, a pause starts the next.
TEST_F (VLStandaloneHeader, aBurstOfWheelNotchesOnTheTempoSliderIsOneUndoStep)
{
    auto& slider = *header (editor()).tempoSlider;
    auto& undoButton = *header (editor()).undoButton;
    ASSERT_EQ (head().getBpm(), 120.0);

    wheel (slider, centreOf (slider), 5);
    const auto afterBurst = head().getBpm();
    EXPECT_GT (afterBurst, 120.0);
    EXPECT_EQ (undoPosition (manager()), 1);

    // An 800 ms pause separates the two bursts; the second burst then records a second undo step.
    pumpFor (800);
    wheel (slider, centreOf (slider), -2);
    EXPECT_LT (head().getBpm(), afterBurst);
    EXPECT_EQ (undoPosition (manager()), 2);

    click (undoButton);
    // The first undo returns the tempo to its value after the first burst; the second undo returns
    // it to 120.
    EXPECT_EQ (head().getBpm(), afterBurst);
    click (undoButton);
    ASSERT_TRUE (pumpUntil ([&] { return labelText (editor()) == "120"; }));
    EXPECT_EQ (head().getBpm(), 120.0);
    EXPECT_DOUBLE_EQ (slider.getValue(), 120.0);
}

TEST_F (VLStandaloneHeader, theTempoCallbackGoesWithTheHeader)
{
    // The play head holds a tempo callback only while a header exists. Closing the editor clears
    // it, and opening a new one sets it again.
    ASSERT_TRUE (static_cast<bool> (head().onTempoChanged));

    // A tempo gesture, then the editor closes: an undo now must not reach the gone header.
    header (editor()).setTempo (90.0);
    ASSERT_EQ (head().getBpm(), 90.0);
    harness().closeEditor();
    EXPECT_FALSE (static_cast<bool> (head().onTempoChanged));

    // After the editor has closed, the undo still restores the play head's tempo of 120; the new
    // editor then shows that value straight away.
    manager().undoManager.undo();
    pumpFor (20);
    EXPECT_EQ (head().getBpm(), 120.0);

    // A new editor takes the play head over and shows its tempo.
    harness().openEditor();
    EXPECT_TRUE (static_cast<bool> (head().onTempoChanged));
    EXPECT_EQ (labelText (editor()), "120");
}
