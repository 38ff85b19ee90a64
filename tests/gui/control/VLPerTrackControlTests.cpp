// The quantization box, the shuffle and volume bars, the infinity toggle and the pattern shifts.
#include "VLControlTestSupport.h"

#include "look/VLLook.h"

using namespace VLTest;
using namespace VLTest::Control;

namespace
{
    // The open menu's item with this text, searched through every window on the desktop.
    juce::Component* findMenuItem (const juce::String& text)
    {
        // std::function lets the lambda call itself; the search is depth first, checks a component
        // before its children and returns the first match.
        std::function<juce::Component* (juce::Component&)> search = [&] (juce::Component& c) -> juce::Component*
        {
            if (auto* handler = c.getAccessibilityHandler())
                if (handler->getRole() == juce::AccessibilityRole::menuItem && handler->getTitle() == text)
                    return &c;

            for (auto* child : c.getChildren())
                if (auto* found = search (*child))
                    return found;

            return nullptr;
        };

        // Returns nullptr while no window holds such an item, which is how the test below waits
        // for the menu to open.
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* found = search (*desktop.getComponent (i)))
                return found;

        return nullptr;
    }

    // The third value, 40 + i, differs for every i, so no two of the 32 steps are equal and any
    // rotation or stray write shows; i = 5 gives false, 5, 45, 15, -11.
    VLTrack::Step numbered (int i) { return { i % 3 == 0, (uint8_t) (i % 6), (uint8_t) (40 + i), (uint8_t) (i * 3), (int8_t) (i - 16) }; }
}

class VLPerTrackControls : public EditorFixture
{
protected:
    VLControlPanel& p() { return panel (editor()); }
    VLTrack& track (int t) { return manager().getTrack (t); }
};

TEST_F (VLPerTrackControls, theQuantizationBoxListsTheTwelveLengthsAndSetsTheChosenOne)
{
    // Selector 3 is track 2.
    select (editor(), 3);
    const auto before = undoPosition (manager());
    auto& box = p().quantizationBox;

    ASSERT_EQ (box.getNumItems(), 12);
    for (int i = 0; i < 12; ++i)
    {
        EXPECT_EQ (box.getItemText (i), VLLook::quantizationStrings[i]);
        // Ids start at 1, since a combo box id of 0 means that nothing is selected.
        EXPECT_EQ (box.getItemId (i), i + 1);
    }

    click (box);
    // The menu appears only once the message loop has run, so the test waits for one known item
    // before looking for all twelve.
    ASSERT_TRUE (pumpUntil ([&] { return findMenuItem ("1/8T") != nullptr; }));
    for (const auto& text : VLLook::quantizationStrings)
        EXPECT_NE (findMenuItem (text), nullptr) << text;

    click (*findMenuItem ("1/8T"));
    // The requested length changes first; the active one matches at once only because nothing is
    // playing.
    ASSERT_TRUE (pumpUntil ([&] { return track (2).requestedQuantization == VLNoteLength::eighthTriplet; }));
    // Not playing: it is active at once.
    EXPECT_EQ (track (2).activeQuantization, VLNoteLength::eighthTriplet);
    EXPECT_EQ (track (1).requestedQuantization, VLNoteLength::sixteenth);
    EXPECT_EQ (box.getText(), "1/8T");
    // Choosing an item records exactly one undo step.
    EXPECT_EQ (undoPosition (manager()), before + 1);
}

TEST_F (VLPerTrackControls, theBarsSetShuffleAndVolumeOneUndoPerDrag)
{
    select (editor(), 2);
    const auto before = undoPosition (manager());
    auto& shuffle = p().shuffleSlider;
    auto& volume = p().volumeSlider;
    const auto y = [] (juce::Component& c) { return c.getHeight() * 0.5f; };

    // A drag from x = 1 to 40% of the width should land near 40; swing follows as shuffle / 400 +
    // 0.5, so 40 gives 0.6 and 0 gives 0.5.
    drag (shuffle, { 1.0f, y (shuffle) }, { shuffle.getWidth() * 0.4f, y (shuffle) });
    EXPECT_NEAR (track (1).shuffle, 40.0, 1.0);
    EXPECT_DOUBLE_EQ (track (1).swing, track (1).shuffle * 0.25 * 0.01 + 0.5);
    EXPECT_EQ (track (0).shuffle, 0.0);

    // From 90% to 20% of the width lands near 20, while track 0 keeps its volume of 90.
    drag (volume, { volume.getWidth() * 0.9f, y (volume) }, { volume.getWidth() * 0.2f, y (volume) });
    settle();
    EXPECT_NEAR (track (1).volume, 20.0, 1.0);
    EXPECT_EQ (p().volumeLabel.getText(), VLControlPanel::volumeText (track (1).volume));
    EXPECT_EQ (track (0).volume, 90.0);

    // Two drags, two undo steps, however many moves each drag made.
    EXPECT_EQ (undoPosition (manager()), before + 2);
}

// The framework tells of each wheel notch as a drag of its own: a burst of notches on one bar
// is one undo step, a pause or the other bar starts the next.
TEST_F (VLPerTrackControls, aBurstOfWheelNotchesOnABarIsOneUndoStep)
{
    select (editor(), 2);
    auto& shuffle = p().shuffleSlider;
    auto& volume = p().volumeSlider;
    auto& undoButton = *editor().headerPanel->undoButton;

    double volumes[3] = { track (1).volume, 0.0, 0.0 };
    // Twelve notches down in one burst make a single step, undo position 1.
    wheel (volume, centreOf (volume), -12);
    settle();
    EXPECT_LT (track (1).volume, volumes[0] - 5.0);
    EXPECT_EQ (undoPosition (manager()), 1);

    // The 800 ms pause ends that burst, so the three further volume notches start step 2, and the
    // shuffle notches right after them start step 3 because they are on the other bar.
    pumpFor (800);
    volumes[1] = track (1).volume;
    wheel (volume, centreOf (volume), -3);
    // Read right after the volume notches, before the shuffle notches, so an undo can be checked
    // against this value.
    volumes[2] = track (1).volume;
    wheel (shuffle, centreOf (shuffle), 4);
    settle();
    EXPECT_LT (track (1).volume, volumes[1]);
    EXPECT_GT (track (1).shuffle, 0.0);
    EXPECT_EQ (track (0).shuffle, 0.0);
    EXPECT_EQ (undoPosition (manager()), 3);

    // A notch that changes nothing (the bar at its end) records nothing.
    track (1).setShuffle (0.0, true, false);
    settle();
    wheel (shuffle, centreOf (shuffle), -2);
    settle();
    EXPECT_EQ (undoPosition (manager()), 3);

    // Undo walks back in order: shuffle returns to 0 with volume unchanged, then each volume burst
    // in turn, and the slider follows the restored value.
    click (undoButton);
    settle();
    EXPECT_EQ (track (1).shuffle, 0.0);
    EXPECT_EQ (track (1).volume, volumes[2]);
    click (undoButton);
    settle();
    EXPECT_EQ (track (1).volume, volumes[1]);
    click (undoButton);
    settle();
    EXPECT_EQ (track (1).volume, volumes[0]);
    EXPECT_EQ (p().volumeSlider.getValue(), volumes[0]);
}

TEST_F (VLPerTrackControls, theVolumeLabelRoundsHalvesUp)
{
    struct Case
    {
        double volume;
        const char* text;
    };

    select (editor(), 1);
    // Halves round up: 89.5 shows 90% and 88.5 shows 89%, where rounding half to even would give
    // 88%.
    for (const auto& c : { Case { 90.0, "90%" }, Case { 0.0, "0%" }, Case { 89.5, "90%" }, Case { 88.5, "89%" }, Case { 100.0, "100%" } })
    {
        track (0).setVolume (c.volume, false);
        settle();
        EXPECT_EQ (p().volumeLabel.getText(), c.text) << c.volume;
    }
}

TEST_F (VLPerTrackControls, theInfinityToggleSwitchesTheSelectedTrackAndRestartsItsCount)
{
    // Selector 4 is track 3; switching infinity on must reset its count from 5 to 0.
    select (editor(), 4);
    track (3).infinityCounter = 5;

    click (p().infinityButton);
    EXPECT_TRUE (track (3).infinity);
    EXPECT_EQ (track (3).infinityCounter, 0);
    EXPECT_FALSE (track (2).infinity);
    EXPECT_TRUE (p().infinityButton.getToggleState());

    click (p().infinityButton);
    EXPECT_FALSE (track (3).infinity);
    // Each of the two presses records its own undo step.
    EXPECT_EQ (undoPosition (manager()), 2);
}

// Only the first 16 steps rotate. After one shift left, step i holds old step (i + 1) % 16, so
// step 15 holds old step 0; two shifts right from there leave a net shift right by one, so step 0
// holds old step 15.
TEST_F (VLPerTrackControls, theShiftsRotateTheFirstLengthStepsOnly)
{
    auto& t = track (0);
    for (int i = 0; i < 32; ++i)
        t.setStep ((uint8_t) i, numbered (i));
    select (editor(), 1);

    click (p().shiftLeftButton);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ (t.steps[(size_t) i], numbered ((i + 1) % 16)) << i;
    for (int i = 16; i < 32; ++i)
        EXPECT_EQ (t.steps[(size_t) i], numbered (i)) << i;

    click (p().shiftRightButton);
    click (p().shiftRightButton);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ (t.steps[(size_t) i], numbered ((i + 15) % 16)) << i;

    // Three undo presses take back the three shifts and restore all 32 steps.
    for (int undo = 0; undo < 3; ++undo)
        click (*editor().headerPanel->undoButton);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ (t.steps[(size_t) i], numbered (i)) << i;
}
