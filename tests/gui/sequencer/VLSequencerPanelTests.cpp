// The sequencer rows in a real editor at 1024 x 768: layout, drawing in every mode under the
// real pointer, the playing step, solo, mute and clear, row drops and file drops.
#include "VLSequencerTestSupport.h"

#include <numeric>

#include "look/VLColours.h"

using namespace VLTest;
using R = juce::Rectangle<int>;
using Mode = VLSequencerMode;

namespace
{
    // Each test gets a real editor from EditorFixture; these helpers reach the panel, its four
    // rows and the tracks behind them by index.
    class SequencerPanelTest : public EditorFixture
    {
    protected:
        VLSequencerPanel& panel() { return *editor().sequencerPanel; }
        VLTrackView& row (int i) { return *panel().rows[(size_t) i]; }
        VLTrack& track (int i) { return manager().getTrack (i); }
        VLUndoManager& undo() { return manager().undoManager; }

        // Cell bounds are in the row's coordinates, so the centre can go straight to pointer calls
        // aimed at the row.
        juce::Point<float> cellCentre (int r, int step) { return row (r).cells[(size_t) step]->getBounds().toFloat().getCentre(); }

        // Writes the mode and calls the manager's listeners by hand, which switches every row
        // without clicking any mode control.
        void setMode (Mode mode)
        {
            manager().sequencerMode = mode;
            manager().callListeners ([mode] (VLManager::Listener& l) { l.sequencerModeChanged (mode); });
        }

        // Waits until cell 16's visibility matches the new length, since it is visible only at 32
        // steps; the result of pumpUntil is not checked here.
        void setLength (uint8_t length)
        {
            manager().setSequenceLength (length);
            pumpUntil ([&] { return row (0).cells[16]->isVisible() == (length == 32); });
        }

        // Clears all maxSteps steps to a default Step, then sets the listed ones to an active step
        // with density 0, pitch 60, volume 100 and pan 0, the field order used throughout this
        // file.
        void setSteps (int t, std::initializer_list<int> active)
        {
            for (int i = 0; i < VLTrack::maxSteps; ++i)
                track (t).setStep ((uint8_t) i, {});
            for (auto i : active)
                track (t).setStep ((uint8_t) i, { true, 0, 60, 100, 0 });
        }

        // Indices of the active steps in ascending order, taken over all maxSteps steps and not
        // just the current length.
        std::vector<int> activeSteps (int t)
        {
            std::vector<int> result;
            for (int i = 0; i < VLTrack::maxSteps; ++i)
                if (track (t).steps[(size_t) i].active)
                    result.push_back (i);
            return result;
        }
    };
}

// At 1024 x 768 the panel is 300 pixels high and holds four 75-pixel bands; each row sits 3 pixels
// below the top of its band and is 69 pixels high.
TEST_F (SequencerPanelTest, layoutAtTheDefaultSizeFollowsTheTables)
{
    ASSERT_EQ (panel().getBounds(), R (0, 394, 1024, 300));
    EXPECT_FLOAT_EQ (panel().rowHeight, 75.0f);

    for (int k = 0; k < 4; ++k)
    {
        SCOPED_TRACE (k);
        EXPECT_EQ (row (k).getBounds(), R (53, 3 + 75 * k, 918, 69));
        EXPECT_FLOAT_EQ (row (k).dragScale, 300.0f);
        EXPECT_EQ (panel().soloButtons[(size_t) k]->getBounds(), R (12, 5 + 75 * k, 30, 30));
        EXPECT_EQ (panel().muteButtons[(size_t) k]->getBounds(), R (12, 39 + 75 * k, 30, 30));
        EXPECT_EQ (panel().clearButtons[(size_t) k]->getBounds(), R (983, 3 + 75 * k, 29, 24));
        EXPECT_EQ (panel().dragButtons[(size_t) k]->getBounds(), R (983, 27 + 75 * k, 29, 45));
        EXPECT_EQ (panel().dragButtons[(size_t) k]->getComponentID(), "td" + juce::String (k));
    }

    // 16 steps: groups of 229 pixels, 9-pixel margins, cells 52 wide; separators in the gaps.
    for (int j = 0; j < 16; ++j)
        EXPECT_EQ (row (0).cells[(size_t) j]->getBounds(), R (229 * (j / 4) + 9 + 52 * (j % 4), 0, 52, 69)) << j;
    for (int j = 16; j < 32; ++j)
        EXPECT_TRUE (row (0).cells[(size_t) j]->getBounds().isEmpty() && ! row (0).cells[(size_t) j]->isVisible()) << j;

    // In panel coordinates a row starts at x = 53, so the gap between groups 0 and 1 runs from 53
    // + 217 = 270 to 53 + 238 = 291, and the 3-pixel separator at 279 falls inside it.
    const int separatorX[] = { 279, 508, 737 };
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ (panel().separators[(size_t) k]->getBounds(), R (separatorX[k], 18, 3, 270)) << k;

    // 32 steps: eight cells of 26 pixels a group; the separators wait for the next layout.
    setLength (32);
    for (int j = 0; j < 32; ++j)
        EXPECT_EQ (row (2).cells[(size_t) j]->getBounds(), R (229 * (j / 8) + 9 + 26 * (j % 8), 0, 26, 69)) << j;
    // Eight cells of 26 fill what four of 52 did: the separators keep their places.
    panel().resized();
    // 8 x 26 = 208 = 4 x 52, so each group keeps its width and the separators do not move.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ (panel().separators[(size_t) k]->getBounds(), R (separatorX[k], 18, 3, 270)) << k;
}

TEST_F (SequencerPanelTest, collapsedEditorKeepsEveryChildInsideThePanel)
{
    // Checked at the collapsed size with 32 steps, the smallest editor with the most cells; each
    // child's bounds must lie inside the panel's local area, and a failure names the child's ID
    // and bounds.
    editor().setSize (VLEditor::collapsedWidth, VLEditor::collapsedHeight);
    setLength (32);
    panel().resized();

    const auto area = panel().getLocalBounds();
    for (auto* child : panel().getChildren())
        EXPECT_TRUE (area.contains (child->getBounds())) << child->getComponentID() << " " << child->getBounds().toString();

    EXPECT_EQ (panel().soloButtons[0]->getWidth(), 24);
    EXPECT_FLOAT_EQ (row (0).dragScale, 240.0f);
}

//==============================================================================
TEST_F (SequencerPanelTest, stepsModePaintsOverTheCellsItCrossesOnceEach)
{
    setSteps (0, {});
    const int before = undo().position;

    // Press on step 0 and paint to step 5, across the gap between the first two groups.
    {
        // The witness watches track 0 during the paint: heard counts 6, one for each step painted
        // from 0 to 5, and unlocked stays 0.
        AudioLockWitness witness (track (0));
        drag (row (0), cellCentre (0, 0), cellCentre (0, 5), {}, 12);
        EXPECT_EQ (witness.heard, 6);
        EXPECT_EQ (witness.unlocked, 0);
    }
    EXPECT_EQ (activeSteps (0), (std::vector<int> { 0, 1, 2, 3, 4, 5 }));
    EXPECT_EQ (snapshotsSince (undo(), before), 1);

    // A press on an active step clears it and the following cells, back and forth.
    setSteps (1, { 0, 1, 2, 3, 4, 5 });
    // Pressing active step 2 makes the whole gesture clear: crossing 3 and 4, then back over 3 and
    // 2, clears steps 2, 3 and 4 once each, and steps 0, 1 and 5 stay active.
    mouseDown (row (1), cellCentre (1, 2));
    for (const int j : { 3, 4, 3, 2, 3 })
        mouseDrag (row (1), cellCentre (1, j));
    mouseUp (row (1), cellCentre (1, 3));
    EXPECT_EQ (activeSteps (1), (std::vector<int> { 0, 1, 5 }));
    EXPECT_EQ (snapshotsSince (undo(), before), 2);

    // Crossing a cell again in the same gesture does nothing, even after it changed meanwhile.
    setSteps (2, {});
    // Steps 0 and 1 are painted, then step 1 is cleared outside the gesture; returning to it later
    // does not paint it again, so only 0 and 2 end up active.
    mouseDown (row (2), cellCentre (2, 0));
    mouseDrag (row (2), cellCentre (2, 1));
    track (2).setStep (1, {});
    mouseDrag (row (2), cellCentre (2, 2));
    mouseDrag (row (2), cellCentre (2, 1));
    mouseUp (row (2), cellCentre (2, 1));
    EXPECT_EQ (activeSteps (2), (std::vector<int> { 0, 2 }));

    // Three gestures left three snapshots; each undo takes back one row's gesture, newest first.
    undo().undo();
    EXPECT_TRUE (activeSteps (2).empty());
    undo().undo();
    EXPECT_EQ (activeSteps (1), (std::vector<int> { 0, 1, 2, 3, 4, 5 }));
    undo().undo();
    EXPECT_TRUE (activeSteps (0).empty());
}

TEST_F (SequencerPanelTest, aSecondTouchWhileTheFirstIsHeldResetsTheStepsBetween)
{
    // Every step starts active with non-default values, so any step a reset touches shows up as a
    // default Step.
    const VLTrack::Step busy { true, 4, 70, 30, -20 };
    for (int i = 0; i < VLTrack::maxSteps; ++i)
        track (0).setStep ((uint8_t) i, busy);
    const int before = undo().position;

    // The pointer holds step 9; a second touch lands on step 3 meanwhile. (Touches do not
    // exist on this platform, so the second press is handed to the row directly.)
    mouseDown (row (0), cellCentre (0, 9));
    // The press on active step 9 clears it at once, before any drag.
    EXPECT_FALSE (track (0).steps[9].active);

    const auto at = cellCentre (0, 3);
    const auto now = juce::Time::getCurrentTime();
    // Built by hand with the main mouse source, the row as both the event and the original
    // component, and a click count of 1, then passed straight to the row's mouseDown.
    const juce::MouseEvent touch (juce::Desktop::getInstance().getMainMouseSource(), at, juce::ModifierKeys::leftButtonModifier,
                                  1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &row (0), &row (0), now, at, now, 1, false);
    row (0).mouseDown (touch);

    // The held press no longer paints: a drag over step 12 changes nothing.
    mouseDrag (row (0), cellCentre (0, 12));
    mouseUp (row (0), cellCentre (0, 12));

    // Steps 3 to 9, between the two touches, become a default Step; step 12, crossed after the
    // second touch, and every other step keep busy, and the whole exchange is one snapshot.
    for (int i = 0; i < VLTrack::maxSteps; ++i)
        EXPECT_EQ (track (0).steps[(size_t) i], (i >= 3 && i <= 9) ? VLTrack::Step() : busy) << i;
    EXPECT_EQ (snapshotsSince (undo(), before), 1);
    undo().undo();
    EXPECT_EQ (track (0).steps[5], busy);
}

TEST_F (SequencerPanelTest, aPressBetweenGroupsHitsNoCell)
{
    // Cells in group 0 end at 9 + 4 x 52 = 217 and group 1 begins at 229 + 9 = 238, so x = 227
    // lies in neither.
    setSteps (0, {});
    const int before = undo().position;
    // The gap between the first two groups: x = 217 .. 237 in the row.
    click (row (0), { 227.0f, 30.0f });
    EXPECT_TRUE (activeSteps (0).empty());
    EXPECT_EQ (snapshotsSince (undo(), before), 0);
}

namespace
{
    // One pointer case for a value mode: the step's starting value, where the press lands, where
    // the drag ends, the value right after the press and the final value.
    struct ValueCase
    {
        const char* name;
        Mode mode;
        int start;
        float pressY, dragY; // in the row (69 pixels high, centre 34)
        int afterPress, expected;
        float forcedScale = -1.0f; // the row's drag scale when set
    };

    // Reads the field the mode edits; steps mode reads the active flag as 0 or 1.
    int valueOf (const VLTrack::Step& s, Mode mode)
    {
        switch (mode)
        {
            case Mode::density: return s.density;
            case Mode::pitch:   return s.pitch;
            case Mode::volume:  return s.volume;
            case Mode::pan:     return s.pan;
            case Mode::steps:   break;
        }
        return s.active;
    }

    // An active step with the setSteps defaults, with only the mode's field replaced; in steps
    // mode it comes back unchanged.
    VLTrack::Step withValue (Mode mode, int v)
    {
        VLTrack::Step s { true, 0, 60, 100, 0 };
        switch (mode)
        {
            case Mode::density: s.density = (uint8_t) v; break;
            case Mode::pitch:   s.pitch = (uint8_t) v; break;
            case Mode::volume:  s.volume = (uint8_t) v; break;
            case Mode::pan:     s.pan = (int8_t) v; break;
            case Mode::steps:   break;
        }
        return s;
    }

    // The panel is 300 pixels high, so a drag of d pixels changes a value by ceil(d x 127 / 300),
    // up raising it. A press above the centre adds one, below takes one, within the limits.
    const ValueCase valueCases[] = {
        { "pitch: up press, drag 30 down", Mode::pitch, 60, 20.0f, 50.0f, 61, 61 - 13 },
        { "pitch: down press, drag 40 up", Mode::pitch, 60, 50.0f, 10.0f, 59, 59 + 16 },
        { "pitch: on the centre line counts as below", Mode::pitch, 60, 34.0f, 34.0f, 59, 59 },
        { "volume: 60 up", Mode::volume, 100, 20.0f, -40.0f, 101, 101 + 25 },
        { "volume: far up stops at 127", Mode::volume, 120, 20.0f, -200.0f, 121, 127 },
        { "volume: far down stops at 0", Mode::volume, 20, 50.0f, 290.0f, 19, 0 },
        { "density: below at 0 stays, drag up 10", Mode::density, 0, 50.0f, 40.0f, 0, 4 },
        { "density: above at 5 stays", Mode::density, 5, 20.0f, -100.0f, 5, 5 },
        { "density: 17 pixels down from 5", Mode::density, 5, 50.0f, 67.0f, 4, 0 },
        { "pan: far down stops at L50", Mode::pan, 0, 20.0f, 170.0f, 1, -50 },
        { "pan: up from L50", Mode::pan, -50, 20.0f, -80.0f, -49, -49 + 42 },
        { "pan: far up stops at R50", Mode::pan, 40, 20.0f, -250.0f, 41, 50 },
        { "a panel of no height still clamps", Mode::pitch, 60, 20.0f, 30.0f, 61, 0, 0.0f },
    };
}

// Every case uses track 1, step 6; a case with forcedScale set overrides the row's drag scale, and
// the scale is put back to 300 at the end of the loop so later cases use the layout's value.
TEST_F (SequencerPanelTest, valueModesSetExactValuesFromThePointer)
{
    for (const auto& c : valueCases)
    {
        SCOPED_TRACE (c.name);
        setMode (c.mode);
        track (1).setStep (6, withValue (c.mode, c.start));
        if (c.forcedScale >= 0.0f)
            row (1).dragScale = c.forcedScale;

        const auto x = cellCentre (1, 6).x;
        const int before = undo().position;
        AudioLockWitness witness (track (1));

        mouseDown (row (1), { x, c.pressY });
        EXPECT_EQ (valueOf (track (1).steps[6], c.mode), c.afterPress);
        // Both moves also go 40 and then 90 pixels to the right, beyond the 52-pixel cell, so the
        // pointer leaves the pressed step's cell during the drag.
        mouseDrag (row (1), { x + 40.0f, (c.pressY + c.dragY) * 0.5f });
        mouseDrag (row (1), { x + 90.0f, c.dragY });
        mouseUp (row (1), { x + 90.0f, c.dragY });

        EXPECT_EQ (valueOf (track (1).steps[6], c.mode), c.expected);
        // A drag that ends on the value it started from records nothing.
        EXPECT_EQ (snapshotsSince (undo(), before), c.expected != c.start ? 1 : 0);
        EXPECT_EQ (witness.unlocked, 0);
        // The drag edited only the pressed step, wherever the pointer went.
        EXPECT_EQ (track (1).steps[7], VLTrack::Step());

        undo().undo();
        EXPECT_EQ (valueOf (track (1).steps[6], c.mode), c.start);
        row (1).dragScale = 300.0f;
    }
}

TEST_F (SequencerPanelTest, aLengthChangeOrAPatternLoadEndsAValueDrag)
{
    // What else may change the pattern under a held drag: a length change hides the step, a
    // fast preset by MIDI replaces the pattern.
    struct Case
    {
        const char* name;
        int step;
        std::function<void()> interrupt;
        std::function<bool()> arrived;
    };

    setMode (Mode::volume);
    setLength (32);
    track (1).setStep (6, withValue (Mode::volume, 30));
    // The fast preset is saved while step 6 has volume 30; each case then writes 100, so applying
    // the preset mid-drag replaces the step being dragged.
    ASSERT_TRUE (manager().saveFastPreset (0));
    pumpFor (40);

    const Case cases[] = {
        { "32 to 16 steps", 20,
          [&] { manager().setSequenceLength (16); },
          [&] { return ! row (1).cells[20]->isVisible(); } },
        { "a fast preset", 6,
          [&] { manager().applyFastPreset (0); },
          [&] { return manager().loadedFastPreset == 0; } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Each case starts at 32 steps with loadedFastPreset at -1, so arrived turns true only
        // through this case's interrupt.
        setLength (32);
        manager().loadedFastPreset = -1;
        track (1).setStep ((uint8_t) c.step, withValue (Mode::volume, 100));
        const auto x = cellCentre (1, c.step).x;
        const int before = undo().position;

        // The press at y = 20, above the centre at 34, adds one to 100, and the drag to y = 0
        // raises it further, which is why the value must be above 101.
        mouseDown (row (1), { x, 20.0f });
        mouseDrag (row (1), { x, 0.0f });
        const auto written = track (1).steps[(size_t) c.step].volume;
        EXPECT_GT (written, 101);

        c.interrupt();
        ASSERT_TRUE (pumpUntil (c.arrived));
        // A copy of all steps after the interrupt; the rest of the drag must leave it as it is.
        const auto after = track (1).steps;

        // The rest of the drag writes nothing, and its one snapshot is closed.
        mouseDrag (row (1), { x, -60.0f });
        mouseUp (row (1), { x, -60.0f });
        EXPECT_EQ (track (1).steps, after);
        EXPECT_EQ (snapshotsSince (undo(), before), 1);
        EXPECT_FALSE (undo().actionOpen);
    }
}

TEST_F (SequencerPanelTest, cellsBeyondTheSequenceLengthAreNeitherDrawnNorEdited)
{
    // Steps 16 to 31 get a mix of active and inactive values, so any write beyond the length would
    // show.
    setLength (32);
    for (int i = 16; i < 32; ++i)
        track (0).setStep ((uint8_t) i, { i % 3 == 0, 2, 70, 90, 10 });
    const auto kept = track (0).steps;

    // At 32 steps cell 20 is there and edits step 20.
    click (row (0), cellCentre (0, 20));
    EXPECT_NE (track (0).steps[20].active, kept[20].active);
    undo().undo();

    setLength (16);
    for (int i = 16; i < 32; ++i)
        EXPECT_FALSE (row (0).cells[(size_t) i]->isVisible());

    // Paint over the whole row: only the 16 steps change.
    drag (row (0), { 30.0f, 30.0f }, { 910.0f, 30.0f }, {}, 40);
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE (track (0).steps[(size_t) i].active) << i;
    for (int i = 16; i < 32; ++i)
        EXPECT_EQ (track (0).steps[(size_t) i], kept[(size_t) i]) << i;
}

TEST_F (SequencerPanelTest, cellsDrawTheirModeTheirRangeAndTheirValue)
{
    track (0).setStep (0, { true, 3, 61, 100, -12 });
    track (0).setStep (1, { false, 0, 60, 100, 0 });
    // A range of 1..15 puts cell 0 outside the play range and cell 1 inside it.
    track (0).setRange ({ 1, 15 });
    pumpFor (30);

    EXPECT_FALSE (row (0).cells[0]->inRange);
    EXPECT_TRUE (row (0).cells[1]->inRange);

    const struct { Mode mode; const char* text; } texts[] = {
        { Mode::density, "4" }, { Mode::pitch, "C#3" }, { Mode::volume, "100" }, { Mode::pan, "L12" },
    };
    // Density is shown one above its stored value (3 reads "4"), and a negative pan takes an L
    // prefix (-12 reads "L12").
    for (const auto& t : texts)
    {
        setMode (t.mode);
        EXPECT_EQ (row (0).cells[0]->mode, t.mode);
        EXPECT_EQ (VLTrackStepView::valueText (track (0).steps[0], t.mode), t.text);
    }

    // Steps mode: an active dot in the first accent colour, dimmed outside the play range.
    setMode (Mode::steps);
    const auto image = row (0).createComponentSnapshot (row (0).getLocalBounds());
    const auto dotCentre = row (0).cells[0]->getBounds().getCentre();
    const auto inRange = row (0).cells[1]->getBounds().getCentre();
    // Allows a difference of 2 per channel for rounding in the blended colours.
    const auto near = [] (juce::Colour a, juce::Colour b)
    {
        return std::abs (a.getRed() - b.getRed()) <= 2 && std::abs (a.getGreen() - b.getGreen()) <= 2
            && std::abs (a.getBlue() - b.getBlue()) <= 2;
    };
    // Cell 0 is active and out of range, so its centre holds gradientLeft at alpha 102 over the
    // background; cell 1 is inactive and in range, so it shows dotsOff.
    EXPECT_TRUE (near (image.getPixelAt (dotCentre.x, dotCentre.y),
                       VLColours::controlBackground.overlaidWith (VLColours::gradientLeft.withAlpha ((juce::uint8) 102))));
    EXPECT_TRUE (near (image.getPixelAt (inRange.x, inRange.y), VLColours::dotsOff));
}

//==============================================================================
TEST_F (SequencerPanelTest, thePlayingStepFollowsTheEngine)
{
    setSteps (0, { 0, 4, 8 });
    auto& rig = harness().rig();
    EXPECT_EQ (row (0).playingCell, VLTrackView::none);

    // Stopped: nothing is highlighted.
    rig.render (4096);
    pumpFor (40);
    EXPECT_EQ (row (0).playingCell, VLTrackView::none);

    rig.playHead.playing = true;
    for (int blocks = 0; blocks < 6; ++blocks)
    {
        // At 120 bpm a sixteenth lasts 0.125 s; rendering 10 % more than that means each block
        // covers more than one sixteenth.
        rig.render ((int) (rig.sampleRate * 0.125 * 1.1)); // a little more than a sixteenth at 120 bpm
        const auto step = track (0).playingStep.load();
        // The step is read from the track after the render, and the test then waits until the row
        // has been told about it.
        ASSERT_TRUE (pumpUntil ([&] { return row (0).playingCell == step; })) << blocks;

        // Exactly one cell in the row may be lit, and it must be the playing step.
        int lit = 0;
        for (auto& cell : row (0).cells)
            lit += cell->playing ? 1 : 0;
        EXPECT_EQ (lit, 1);
        EXPECT_TRUE (row (0).cells[step]->playing);
    }

    // Every row follows its own track.
    for (int t = 1; t < 4; ++t)
        EXPECT_EQ (row (t).playingCell, track (t).playingStep.load());

    rig.playHead.playing = false;
    rig.render (512);
    // Once playback stops, the row goes back to none and no cell stays lit.
    EXPECT_TRUE (pumpUntil ([&] { return row (0).playingCell == VLTrackView::none; }));
    for (auto& cell : row (0).cells)
        EXPECT_FALSE (cell->playing);
}

//==============================================================================
TEST_F (SequencerPanelTest, soloAndMuteButtonsSetTheFlagsAndFollowEachOther)
{
    auto& solo = *panel().soloButtons[1];
    auto& mute = *panel().muteButtons[1];
    const int before = undo().position;

    click (mute);
    EXPECT_TRUE (track (1).isMuted());
    EXPECT_TRUE (mute.getToggleState());

    // Solo clears the mute; the mute button follows through the posted notification.
    click (solo);
    EXPECT_TRUE (track (1).isSolo());
    EXPECT_FALSE (track (1).isMuted());
    EXPECT_TRUE (pumpUntil ([&] { return ! mute.getToggleState(); }));

    // Mute in turn clears solo on the track at once; the solo button catches up only after the
    // message loop runs, hence pumpUntil.
    click (mute);
    EXPECT_TRUE (track (1).isMuted());
    EXPECT_FALSE (track (1).isSolo());
    EXPECT_TRUE (pumpUntil ([&] { return ! solo.getToggleState(); }));

    // The engine's own changes reach the buttons; nothing records an undo snapshot.
    track (3).setSolo (true, true, false);
    EXPECT_TRUE (pumpUntil ([&] { return panel().soloButtons[3]->getToggleState(); }));
    EXPECT_EQ (snapshotsSince (undo(), before), 0);
}

TEST_F (SequencerPanelTest, clearDeactivatesTheStepsWithinTheLengthAndTellsEachOne)
{
    // All 32 steps alternate between active and inactive and carry non-default values, while the
    // length stays at the default 16.
    for (int i = 0; i < 32; ++i)
        track (2).setStep ((uint8_t) i, { i % 2 == 0, 3, 70, 80, -20 });

    struct Counter : VLTrack::Listener
    {
        void stepChanged (uint8_t, uint8_t step) override { told.push_back (step); }
        std::vector<int> told;
    } counter;
    // The counter listens on track 2 only while the clear runs and is removed before it goes out
    // of scope.
    track (2).listeners.add (&counter);
    const int before = undo().position;

    {
        AudioLockWitness witness (track (2));
        click (*panel().clearButtons[2]);
        // One write for each step within the length: 16 heard, none unlocked.
        EXPECT_EQ (witness.heard, 16);
        EXPECT_EQ (witness.unlocked, 0);
    }
    track (2).listeners.remove (&counter);

    for (int i = 0; i < 32; ++i)
    {
        const auto& s = track (2).steps[(size_t) i];
        // Clear turns off only the active flag within the first 16 steps; density, pitch, volume
        // and pan stay, and steps 16 to 31 keep their pattern of active even steps.
        EXPECT_EQ (s.active, i >= 16 && i % 2 == 0) << i;
        EXPECT_EQ (s.density, 3);
        EXPECT_EQ (s.pitch, 70);
        EXPECT_EQ (s.volume, 80);
        EXPECT_EQ (s.pan, -20);
    }

    std::vector<int> all (16);
    std::iota (all.begin(), all.end(), 0);
    // Each of the 16 steps is reported in order from 0 to 15, including the odd steps that were
    // already inactive, and the clear records no snapshot.
    EXPECT_EQ (counter.told, all);
    EXPECT_EQ (snapshotsSince (undo(), before), 0);
}

//==============================================================================
TEST_F (SequencerPanelTest, aRowDroppedOnAnotherCopiesItAsOneUndoStep)
{
    // The source row gets steps, a range, quantization, volume and shuffle, plus step 20, which
    // lies beyond the length of 16.
    setSteps (1, { 0, 3, 7, 12, 15 });
    track (1).setStep (3, { true, 4, 72, 50, 30 });
    track (1).setRange ({ 2, 12 });
    track (1).setQuantization (VLNoteLength::eighthTriplet, false, true);
    track (1).setVolume (55.0, false);
    track (1).setShuffle (30.0, false, false);
    track (1).setStep (20, { true, 1, 1, 1, 1 });

    setSteps (3, { 1, 2 });
    track (3).setStep (20, { true, 5, 5, 5, 5 });
    // Solo, infinity and a dice lock on the target, which the drop must leave as they are.
    track (3).setSolo (true, false, false);
    track (3).setInfinity (true, false, false);
    track (3).dice.lockFor (Mode::pitch) = true;
    pumpFor (30);

    auto expected = track (1).steps;
    // Step 20 is beyond the length, so the target keeps its own step 20.
    expected[20] = track (3).steps[20]; // beyond the length: not copied
    const int before = undo().position;
    const auto previous = track (3).steps;

    auto& handle = *panel().dragButtons[1];
    // The target point is in row 3, converted into panel coordinates; the drag passes over row 2
    // on the way.
    const auto target = panel().getLocalPoint (&row (3), juce::Point<float> (400.0f, 30.0f));
    // The press goes to the drag handle; the moves and the release go to the panel, which runs the
    // drag.
    mouseDown (handle, centreOf (handle));
    mouseDrag (panel(), panel().getLocalPoint (&row (2), juce::Point<float> (400.0f, 30.0f)));
    mouseDrag (panel(), target);

    // While dragged, only the row under the pointer is lit and a picture follows the pointer.
    EXPECT_EQ (panel().dragSourceTrack, 1);
    EXPECT_EQ (panel().dragTargetTrack, 3);
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ (row (r).dragOver, r == 3) << r;
    EXPECT_TRUE (panel().isDragAndDropActive());

    mouseUp (panel(), target);
    pumpFor (20);

    EXPECT_EQ (track (3).steps, expected);
    EXPECT_EQ (track (3).range, (VLTrackRange { 2, 12 }));
    EXPECT_EQ (track (3).requestedQuantization, VLNoteLength::eighthTriplet);
    EXPECT_DOUBLE_EQ (track (3).volume, 55.0);
    EXPECT_DOUBLE_EQ (track (3).shuffle, 30.0);
    // What a row drop leaves alone.
    EXPECT_TRUE (track (3).isSolo());
    EXPECT_TRUE (track (3).infinity);
    EXPECT_TRUE (track (3).dice.lockFor (Mode::pitch));
    EXPECT_EQ (snapshotsSince (undo(), before), 1);
    for (int r = 0; r < 4; ++r)
        EXPECT_FALSE (row (r).dragOver) << r;
    EXPECT_EQ (panel().dragSourceTrack, VLSequencerPanel::none);
    EXPECT_EQ (panel().dragTargetTrack, VLSequencerPanel::none);

    undo().undo();
    EXPECT_EQ (track (3).steps, previous);
}

TEST_F (SequencerPanelTest, aRowDroppedOnItselfOrDraggedOutChangesNothing)
{
    setSteps (0, { 1, 2, 3 });
    const auto steps0 = track (0).steps;
    auto& handle = *panel().dragButtons[0];
    const int before = undo().position;

    // Out of the panel (into the bottom bar) and released there.
    mouseDown (handle, centreOf (handle));
    // y = 100 is inside row 1's band (75 to 150), so row 1 lights; y = 340 is below the 300-pixel
    // panel.
    mouseDrag (panel(), { 400.0f, 100.0f });
    EXPECT_TRUE (row (1).dragOver);
    mouseDrag (panel(), { 400.0f, 340.0f });
    EXPECT_FALSE (row (1).dragOver);
    EXPECT_EQ (panel().dragTargetTrack, VLSequencerPanel::none);
    mouseUp (panel(), { 400.0f, 340.0f });
    EXPECT_EQ (snapshotsSince (undo(), before), 0);
    // The picture slides back and goes before a new drag can start.
    ASSERT_TRUE (pumpUntil ([&] { return ! panel().isDragAndDropActive(); }));

    // Onto itself: nothing changes, so nothing is recorded.
    mouseDown (handle, centreOf (handle));
    // Both points lie in row 0, the source row.
    mouseDrag (panel(), { 400.0f, 40.0f });
    mouseDrag (panel(), { 420.0f, 30.0f });
    mouseUp (panel(), { 420.0f, 30.0f });
    EXPECT_EQ (track (0).steps, steps0);
    EXPECT_EQ (snapshotsSince (undo(), before), 0);
}

TEST_F (SequencerPanelTest, dropTargetAndSourceStayWithinTheFourRows)
{
    setSteps (0, { 5 });
    setSteps (3, { 9 });
    auto& p = panel();
    auto* handle = p.dragButtons[0].get();

    // Not a row drag: ignored.
    EXPECT_FALSE (p.isInterestedInDragSource ({ "s1", handle, { 10, 10 } }));

    // The bottom edge and below give the last row.
    for (const int y : { 300, 301, 5000 })
    {
        p.itemDragEnter ({ "td0", handle, { 400, y } });
        EXPECT_EQ (p.dragTargetTrack, 3) << y;
        p.itemDragExit ({ "td0", handle, { 400, y } });
    }

    p.itemDragEnter ({ "td0", handle, { 400, 300 } });
    // The drop copies row 0, whose only active step is 5, over row 3.
    p.itemDropped ({ "td0", handle, { 400, 300 } });
    EXPECT_EQ (activeSteps (3), (std::vector<int> { 5 }));

    // A source number beyond the rows is the last row.
    setSteps (3, { 9 });
    // Source number 9 is taken as row 3, and y = 10 lands in row 0, so row 3's step 9 is copied
    // there.
    p.itemDragEnter ({ "td9", handle, { 400, 10 } });
    EXPECT_EQ (p.dragSourceTrack, 3);
    p.itemDropped ({ "td9", handle, { 400, 10 } });
    EXPECT_EQ (activeSteps (0), (std::vector<int> { 9 }));
}

TEST_F (SequencerPanelTest, theDragPictureIsTheRowsDotsAndNumberAtHalfOpacity)
{
    setSteps (2, { 0, 5 });
    track (2).setRange ({ 4, 15 });
    pumpFor (30);

    const auto image = panel().dragButtons[2]->createDragImage();
    // 1377 = 1.5 x 918, the row width, so the last third of the image lies beyond the row.
    EXPECT_EQ (image.getWidth(), 1377);
    EXPECT_EQ (image.getHeight(), 69);

    const auto at = [&] (int step) { const auto c = row (2).cells[(size_t) step]->getBounds().getCentre(); return image.getPixelAt (c.x, c.y); };
    // Active and outside the range: the second accent darkened; half opacity everywhere.
    EXPECT_NEAR (at (0).getAlpha(), 127, 1);
    // Step 0 is active but outside the range 4..15, so its colour is darker than step 5's, which
    // is active and in range.
    EXPECT_NEAR (at (0).getRed(), (int) (0xf8 * 0.5263158f), 2);
    EXPECT_NEAR (at (0).getGreen(), (int) (0x7d * 0.5263158f), 2);
    EXPECT_NEAR (at (5).getAlpha(), 127, 1);
    EXPECT_NEAR (at (5).getRed(), 0xf8, 2);
    EXPECT_NEAR (at (5).getGreen(), 0x7d, 2);
    // Step 6 is inactive and shows the off colour.
    EXPECT_NEAR (at (6).getRed(), 0x22, 2);
    EXPECT_NEAR (at (6).getBlue(), 0x27, 2);
    // The right third stays empty.
    for (int x = 920; x < image.getWidth(); x += 7)
        EXPECT_EQ (image.getPixelAt (x, 34).getAlpha(), 0) << x;
}

//==============================================================================
TEST_F (SequencerPanelTest, aFileDroppedOnARowLoadsIntoItsTrack)
{
    auto* peer = editor().getPeer();
    ASSERT_NE (peer, nullptr);
    const auto wav = writeDcWav ("dropped kick.wav");
    const auto other = writeDcWav ("second.wav");
    const auto on = [&] (int r) { return editor().getLocalPoint (&row (r), juce::Point<int> (300, 30)); };

    // Two files dropped together on row 2; only the first is loaded, and only into track 2.
    juce::ComponentPeer::DragInfo info { { wav.getFullPathName(), other.getFullPathName() }, {}, on (2) };
    peer->handleDragMove (info);
    EXPECT_TRUE (row (2).dragOver);
    peer->handleDragDrop (info);

    EXPECT_TRUE (pumpUntil ([&] { return track (2).sample->isLoaded(); }));
    EXPECT_EQ (track (2).sample->getFile(), wav);
    EXPECT_FALSE (row (2).dragOver);
    for (const int t : { 0, 1, 3 })
        EXPECT_FALSE (track (t).sample->isLoaded());
}

TEST_F (SequencerPanelTest, aFileThatIsNoSoundLeavesTheTrackAndRaisesTheLoadError)
{
    ASSERT_TRUE (harness().rig().loadSample (1, writeDcWav ("kept.wav")));
    // A text file with a .wav name, which cannot be read as sound.
    auto text = getTestHome().getChildFile ("fixtures/letter.wav");
    text.replaceWithText ("Dear drummer");

    auto* peer = editor().getPeer();
    juce::ComponentPeer::DragInfo info { { text.getFullPathName() }, {}, editor().getLocalPoint (&row (0), juce::Point<int> (300, 30)) };
    peer->handleDragMove (info);
    peer->handleDragDrop (info);

    // The failed load brings up one popup in the editor; track 0 stays empty and track 1 keeps the
    // sample it had.
    EXPECT_TRUE (pumpUntil ([&] { return countChildrenWithId (editor(), "popup") == 1; }));
    EXPECT_FALSE (track (0).sample->isLoaded());
    EXPECT_TRUE (track (1).sample->isLoaded());
}

//==============================================================================
TEST (VLSequencerPanelLifetime, anEditorClosedWithPollsQueuedIsLeftAlone)
{
    // Uses its own harness rather than the fixture, so the editor can be closed and reopened five
    // times while playback keeps producing updates.
    EditorHarness harness;
    harness.rig().playHead.playing = true;

    for (int round = 0; round < 5; ++round)
    {
        harness.rig().render (2048);
        // Let the 10 ms poll post its calls, then close before they run.
        juce::Thread::sleep (25);
        // A position update is posted by hand just before closing, so a call is queued when the
        // editor goes away.
        harness.editor().sequencerPanel->postPositionUpdate();
        harness.closeEditor();
        pumpFor (30);
        harness.openEditor();
    }
}
