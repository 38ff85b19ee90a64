// The dice: the global dice and the five aspect dice, locks, reset and the blink cascade.
#include "VLControlTestSupport.h"

using namespace VLTest;
using namespace VLTest::Control;
using Mode = VLSequencerMode;

// Every test starts with the dice of all four tracks made certain, so a rolled aspect can be
// recognised by the fixed values makeDiceCertain sets.
class VLDiceControls : public EditorFixture
{
protected:
    void SetUp() override
    {
        // The base set-up runs before any track is touched.
        EditorFixture::SetUp();
        for (int t = 0; t < 4; ++t)
            makeDiceCertain (manager().getTrack (t));
    }

    VLControlPanel& p() { return panel (editor()); }
    VLTrack& track (int t) { return manager().getTrack (t); }
};

// Selector 2 is track 1, since selector 0 is "ALL". Pitch and pan are locked, so the global dice
// must leave exactly steps, density and volume rolled there and every other track untouched.
TEST_F (VLDiceControls, theGlobalDiceRollsTheUnlockedAspectsOfTheSelectedTrackAsOneUndo)
{
    track (1).dice.lockPitch = true;
    track (1).dice.lockPan = true;
    select (editor(), 2);
    const auto before = undoPosition (manager());

    click (p().diceButton);
    settle();

    EXPECT_TRUE (rolledExactly (track (1), { Mode::steps, Mode::density, Mode::volume }));
    for (const int other : { 0, 2, 3 })
        EXPECT_TRUE (rolledExactly (track (other), {}));
    // The whole roll is a single undo step, and one undo press returns track 1 to cleared steps.
    EXPECT_EQ (undoPosition (manager()), before + 1);

    click (*editor().headerPanel->undoButton);
    settle();
    EXPECT_TRUE (rolledExactly (track (1), {}));
}

// With "ALL", track 3's steps lock keeps its steps cleared while its other four aspects roll; the
// other three tracks roll all five.
TEST_F (VLDiceControls, withAllSelectedOneDicePressRollsEveryTrackAndOneUndoTakesItBack)
{
    track (3).dice.lockSteps = true;
    select (editor(), 0);

    click (p().diceButton);
    settle();
    for (const int t : { 0, 1, 2 })
        EXPECT_TRUE (rolledExactly (track (t), { Mode::steps, Mode::density, Mode::pitch, Mode::volume, Mode::pan }));
    EXPECT_TRUE (rolledExactly (track (3), { Mode::density, Mode::pitch, Mode::volume, Mode::pan }));
    // An absolute position of 1: the dice press is the only recorded step in this editor.
    EXPECT_EQ (undoPosition (manager()), 1);

    click (*editor().headerPanel->undoButton);
    settle();
    // One undo press clears all four tracks at once.
    for (int t = 0; t < 4; ++t)
        EXPECT_TRUE (rolledExactly (track (t), {})) << t;
}

// Selector 4 is track 3. diceButtons[m] must roll aspect m alone; the track is reset before each
// press so the previous aspect's roll does not linger, and track 0 must stay cleared.
TEST_F (VLDiceControls, eachAspectDiceRollsItsAspectOnly)
{
    select (editor(), 4);

    for (int m = 0; m < numSequencerModes; ++m)
    {
        SCOPED_TRACE (m);
        track (3).reset();
        // Read after the reset, so only the dice press counts toward the one-step difference.
        const auto before = undoPosition (manager());

        click (p().dicePanel.diceButtons[(size_t) m]);
        settle();

        EXPECT_TRUE (rolledExactly (track (3), { (Mode) m }));
        EXPECT_TRUE (rolledExactly (track (0), {}));
        EXPECT_EQ (undoPosition (manager()), before + 1);
    }
}

TEST_F (VLDiceControls, theLockTogglesTheCurrentAspectsLockAndShowsItPerMode)
{
    auto& dice = p().dicePanel;
    select (editor(), 1);

    // modeButtons[2] picks pitch, the third aspect in the order isRolled lists them.
    click (dice.modeButtons[2]);
    settle();
    EXPECT_EQ (manager().sequencerMode, Mode::pitch);

    // The lock acts on the current aspect (pitch) of the selected track, track 0.
    click (p().lockButton);
    EXPECT_TRUE (track (0).dice.lockPitch);
    EXPECT_TRUE (p().lockButton.getToggleState());

    // Another mode shows that aspect's lock, off.
    click (dice.modeButtons[3]);
    settle();
    EXPECT_FALSE (p().lockButton.getToggleState());
    click (dice.modeButtons[2]);
    settle();
    EXPECT_TRUE (p().lockButton.getToggleState());

    // With "ALL": one press locks all four; the toggle is on only while all four are locked.
    select (editor(), 0);
    // So far only track 0 has pitch locked, so with "ALL" the toggle shows off.
    EXPECT_FALSE (p().lockButton.getToggleState());
    click (p().lockButton);
    for (int t = 0; t < 4; ++t)
        EXPECT_TRUE (track (t).dice.lockPitch) << t;
    EXPECT_TRUE (p().lockButton.getToggleState());

    // A locked aspect stays as it is through the global dice (an aspect's own dice still rolls it).
    click (p().diceButton);
    settle();
    for (int t = 0; t < 4; ++t)
        EXPECT_TRUE (rolledExactly (track (t), { Mode::steps, Mode::density, Mode::volume, Mode::pan })) << t;

    // With all four locked, a second press unlocks all four.
    click (p().lockButton);
    for (int t = 0; t < 4; ++t)
        EXPECT_FALSE (track (t).dice.lockPitch) << t;
}

// Reset with one track selected clears that track's steps and puts its dice ranges back to
// defaults, while track 0 keeps its certain 70..70 pitch range and both preset fields survive;
// only a reset under "ALL" forgets them.
TEST_F (VLDiceControls, resetClearsTheSelectedTracksAndWithAllForgetsTheLoadedPreset)
{
    for (int t = 0; t < 4; ++t)
        track (t).randomizeAll (false, false);
    manager().setLoadedPreset ("Groove");
    manager().loadedFastPreset = 3;
    settle();

    select (editor(), 2);
    click (p().resetButton);
    settle();
    EXPECT_TRUE (rolledExactly (track (1), {}));
    EXPECT_EQ (track (1).dice.pitchRange, VLDice::defaultRange (Mode::pitch));
    EXPECT_EQ (track (0).dice.pitchRange, juce::Range<int> (70, 70));
    EXPECT_EQ (manager().getLoadedPreset(), "Groove");
    EXPECT_EQ (manager().loadedFastPreset, 3);

    select (editor(), 0);
    click (p().resetButton);
    settle();
    for (int t = 0; t < 4; ++t)
    {
        EXPECT_TRUE (rolledExactly (track (t), {})) << t;
        EXPECT_EQ (track (t).dice.pitchRange, VLDice::defaultRange (Mode::pitch)) << t;
    }
    // An empty name and -1 are the forgotten states, and the pitch stepper already shows the
    // default range's start.
    EXPECT_EQ (manager().getLoadedPreset(), "");
    EXPECT_EQ (manager().loadedFastPreset, -1);
    EXPECT_EQ (p().dicePanel.diceSteppers[2].min, VLDice::defaultRange (Mode::pitch).getStart());
}

// The overlays' alphas are sampled every few milliseconds for 900 ms after one press, counting how
// often each lights and when.
TEST_F (VLDiceControls, theGlobalDiceBlinksEveryModeOnceInTurn)
{
    auto& dice = p().dicePanel;
    std::array<int, numSequencerModes> lit {};
    std::array<juce::uint32, numSequencerModes> litAt {};
    std::array<float, numSequencerModes> last {};

    click (p().diceButton);
    const auto start = juce::Time::getMillisecondCounter();

    while (juce::Time::getMillisecondCounter() - start < 900)
    {
        // Runs the message loop for about 2 ms so that timers and animations advance between
        // samples.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (2);

        for (size_t m = 0; m < (size_t) numSequencerModes; ++m)
        {
            const auto alpha = dice.blinkOverlays[m]->getAlpha();
            // A rise of more than 0.5 since the previous sample counts as one lighting: 0 to 1
            // counts, a gradual 0.3 to 0.6 would not, and fading never counts.
            if (alpha > last[m] + 0.5f)
            {
                ++lit[m];
                litAt[m] = juce::Time::getMillisecondCounter();
            }
            last[m] = alpha;
        }
    }

    for (size_t m = 0; m < (size_t) numSequencerModes; ++m)
    {
        // Each overlay lit exactly once and was dark again by the end, and each lit no earlier
        // than the one before it, so the cascade runs in mode order.
        EXPECT_EQ (lit[m], 1) << m;
        EXPECT_EQ (last[m], 0.0f) << m;
        if (m > 0)
        {
            EXPECT_GE (litAt[m], litAt[m - 1]) << m;
        }
    }
}

// Each round closes the editor while a blink cascade, a mode change and a length switch are still
// under way; round + 1 picks mode buttons 1 to 3.
TEST_F (VLDiceControls, blinksAndSlidesStillUnderWayDoNotReachAClosedEditor)
{
    for (int round = 0; round < 3; ++round)
    {
        auto& e = editor();
        click (e.controlPanel->diceButton);
        click (e.controlPanel->dicePanel.modeButtons[(size_t) round + 1]);
        click (e.controlPanel->sequenceLengthSwitch);
        harness().closeEditor();

        // The cascade's delays, the fades and the slides all come due with no panel left.
        pumpFor (400);
        harness().openEditor();
    }

    // The last editor works.
    click (editor().controlPanel->diceButton);
    // Overlay 4 lights last in the cascade, so seeing it light and then fade to zero shows the new
    // editor's whole cascade ran.
    auto& overlay = *editor().controlPanel->dicePanel.blinkOverlays[4];
    EXPECT_TRUE (pumpUntil ([&] { return overlay.getAlpha() > 0.5f; }));
    EXPECT_TRUE (pumpUntil ([&] { return overlay.getAlpha() == 0.0f; }));
}
