// Typing a tempo into the tempo panel, with real keys.
#include "gui/support/VLGuiBench.h"

using namespace VLTest;
using Panel = VLEditor::ExtraPanel;

namespace
{
    // Opens the tempo panel from the header, types text over the offered tempo (or into the
    // field emptied first) and presses return; true once closed.
    bool enterTempo (VLEditor& e, const juce::String& text, bool emptyFirst = false)
    {
        click (*e.headerPanel->tempoLabel);
        finishAnimations();

        if (e.currentExtraPanel != Panel::tempo || ! e.tempoPanel->tempoEditor->hasKeyboardFocus (false))
        {
            ADD_FAILURE() << "the tempo panel did not open with the keyboard focus";
            return false;
        }

        if (emptyFirst)
            pressKey (juce::KeyPress (juce::KeyPress::backspaceKey));

        typeText (text);
        pressKey (juce::KeyPress (juce::KeyPress::returnKey));
        // "Set" and the close button are both clicked asynchronously.
        return pumpUntil ([&] { return e.currentExtraPanel == Panel::none; }) && finishAnimations();
    }
}

class VLTempoEntry : public EditorFixture
{
protected:
    EditorOptions options() const override { return { false, true }; }
    VLStandalonePlayhead& head() { return harness().standalonePlayhead(); }
};

TEST_F (VLTempoEntry, aTypedTempoIsClampedRecordedOnceAndClosesThePanel)
{
    struct Case
    {
        const char* typed;
        double bpm;
        const char* shown;
    };

    int steps = 0;

    for (const auto& c : { Case { "120.5", 120.5, "121" }, Case { "5", 20.0, "20" }, Case { "2000", 999.0, "999" },
                           Case { "130bpm", 130.0, "130" }, Case { " -7", 20.0, "20" }, Case { "20", 20.0, "20" } })
    {
        SCOPED_TRACE (c.typed);
        const double before = head().getBpm();
        ASSERT_TRUE (enterTempo (editor(), c.typed));

        EXPECT_EQ (head().getBpm(), c.bpm);
        EXPECT_EQ (editor().headerPanel->tempoLabel->getButtonText(), c.shown);
        EXPECT_DOUBLE_EQ (editor().headerPanel->tempoSlider->getValue(), c.bpm);

        // One undo step per change; none when the tempo stays.
        steps += before != c.bpm ? 1 : 0;
        EXPECT_EQ (manager().undoManager.position, steps);
        EXPECT_FALSE (editor().panelMask->isVisible());
    }

    // Undo brings back the tempo before the last change.
    click (*editor().headerPanel->undoButton);
    EXPECT_TRUE (pumpUntil ([&] { return head().getBpm() == 130.0; }));
}

// Text without a finite number: a mistyped tempo stays as it was, and nothing is recorded.
const std::vector<std::pair<const char*, bool>> textsWithoutATempo {
    { "nan", false }, { "inf", false }, { "-INF", false }, { "1e999", false }, { "abc", false }, { "", true }, { " ", true },
};

TEST_F (VLTempoEntry, textWithoutAFiniteNumberChangesNothing)
{
    auto& e = editor();
    ASSERT_TRUE (enterTempo (e, "130"));

    for (const auto& [typed, emptyFirst] : textsWithoutATempo)
    {
        SCOPED_TRACE (typed);
        ASSERT_TRUE (enterTempo (e, typed, emptyFirst));
        pumpFor (50);

        EXPECT_EQ (head().getBpm(), 130.0);
        EXPECT_EQ (e.headerPanel->tempoLabel->getButtonText(), "130");
        EXPECT_EQ (e.headerPanel->tempoSlider->getValue(), 130.0);
        EXPECT_EQ (manager().undoManager.position, 1);
    }

    // The header still takes the next tempo, and undo goes back past none of the above.
    ASSERT_TRUE (enterTempo (e, "140"));
    EXPECT_EQ (head().getBpm(), 140.0);
    EXPECT_EQ (e.headerPanel->tempoLabel->getButtonText(), "140");
    click (*e.headerPanel->undoButton);
    EXPECT_TRUE (pumpUntil ([&] { return head().getBpm() == 130.0; }));
}

TEST_F (VLTempoEntry, fineModeCentresItsRangeOnEveryTempoSet)
{
    auto& e = editor();
    auto& slider = *e.headerPanel->tempoSlider;
    const auto expectShown = [&] (double bpm, const char* text)
    {
        EXPECT_EQ (head().getBpm(), bpm);
        EXPECT_EQ (e.headerPanel->tempoLabel->getButtonText(), text);
        EXPECT_EQ (slider.getValue(), bpm);
        EXPECT_EQ (slider.getMinimum(), bpm - 5.0);
        EXPECT_EQ (slider.getMaximum(), bpm + 5.0);
    };

    click (*e.headerPanel->fineTempoButton);
    ASSERT_TRUE (enterTempo (e, "133.25"));
    expectShown (133.25, "133.25");

    // Undo far outside the fine range: the range follows the tempo back.
    ASSERT_TRUE (enterTempo (e, "300"));
    expectShown (300.0, "300.00");
    click (*e.headerPanel->undoButton);
    ASSERT_TRUE (pumpUntil ([&] { return head().getBpm() == 133.25; }));
    pumpFor (50);
    expectShown (133.25, "133.25");

    // The next small drag moves the tempo a little from there.
    const auto y = slider.getHeight() * 0.5f;
    drag (slider, { slider.getWidth() * 0.5f, y }, { slider.getWidth() * 0.5f + 4.0f, y });
    EXPECT_NEAR (head().getBpm(), 133.5, 1.0);
}

TEST_F (VLTempoEntry, theEntryOpensOnTheTempoTheHeaderShowsWhileNoDevicePlays)
{
    // No block runs here: the engine's copy of the tempo stays at 120 while the play head moves on.
    auto& e = editor();
    ASSERT_TRUE (enterTempo (e, "130"));

    // Return on the offered text keeps the tempo the header shows.
    ASSERT_TRUE (enterTempo (e, ""));
    EXPECT_EQ (head().getBpm(), 130.0);
    EXPECT_EQ (e.headerPanel->tempoLabel->getButtonText(), "130");
    EXPECT_EQ (manager().undoManager.position, 1);
}

TEST_F (VLTempoEntry, keysReachNoParkedFieldAndNoButtonClickedBefore)
{
    auto& e = editor();
    // The window has the keyboard focus, yet no parked text field took it.
    EXPECT_FALSE (e.tempoPanel->tempoEditor->hasKeyboardFocus (false));
    EXPECT_FALSE (e.presetsPanel->nameEditor->hasKeyboardFocus (false));

    ASSERT_TRUE (enterTempo (e, "90"));
    click (*e.headerPanel->logoButton);
    finishAnimations();
    click (*e.infoPanel->transparentButton);
    finishAnimations();
    const auto steps = manager().undoManager.position;

    // Typing now neither sets the tempo in the closed panel nor clicks a button clicked before.
    typeText ("140");
    pressKey (juce::KeyPress (juce::KeyPress::returnKey));
    pressKey (juce::KeyPress (juce::KeyPress::spaceKey));
    pumpFor (100);
    finishAnimations();

    EXPECT_EQ (head().getBpm(), 90.0);
    EXPECT_EQ (manager().undoManager.position, steps);
    EXPECT_EQ (e.currentExtraPanel, Panel::none);
    EXPECT_FALSE (e.tempoPanel->tempoEditor->hasKeyboardFocus (false));
}

TEST_F (VLTempoEntry, tabAndReturnPressNoButtonOfAParkedPanel)
{
    auto& e = editor();
    auto& midi = manager().midiManager;
    const auto boundCommands = [&]
    {
        int n = 0;
        for (int command = 0; command < VLGlobal::numMidiCommands; ++command)
            n += midi.getCCForCommand (command) != VLMidiManager::none ? 1 : 0;
        return n;
    };
    const int bound = boundCommands();
    ASSERT_GT (bound, 0);

    click (*e.headerPanel->tempoLabel);
    finishAnimations();

    // Tab goes round the field and "Set"; Return then sets the offered tempo and closes.
    for (int i = 0; i < 5; ++i)
    {
        pressKey (juce::KeyPress (juce::KeyPress::tabKey));
        EXPECT_TRUE (e.tempoPanel->hasKeyboardFocus (true)) << i;
    }

    pressKey (juce::KeyPress (juce::KeyPress::returnKey));
    ASSERT_TRUE (pumpUntil ([&] { return e.currentExtraPanel == Panel::none; }));
    finishAnimations();

    EXPECT_EQ (boundCommands(), bound);
    EXPECT_EQ (head().getBpm(), 120.0);
    EXPECT_EQ (manager().undoManager.position, 0);
}

class VLPluginTempoEntry : public EditorFixture
{
};

TEST_F (VLPluginTempoEntry, theHostKeepsItsTempoAndTheEntryLeavesNoUndoStep)
{
    harness().setHostTempo (97.5);
    auto& e = editor();
    ASSERT_TRUE (pumpUntil ([&] { return e.headerPanel->tempoLabel->getButtonText() == "97.50"; }));

    // The entry changes nothing an undo puts back, so it records nothing.
    ASSERT_TRUE (enterTempo (e, "140"));
    EXPECT_EQ (manager().undoManager.position, 0);
    EXPECT_EQ (processor().playhead.bpm.load(), 97.5);
    EXPECT_EQ (e.headerPanel->tempoLabel->getButtonText(), "97.50");

    // The host's own tempo typed in is no change at all.
    ASSERT_TRUE (enterTempo (e, "97.5"));
    EXPECT_EQ (manager().undoManager.position, 0);
}

TEST_F (VLPluginTempoEntry, textWithoutAFiniteNumberRecordsNothing)
{
    auto& e = editor();

    for (const auto& [typed, emptyFirst] : textsWithoutATempo)
    {
        SCOPED_TRACE (typed);
        ASSERT_TRUE (enterTempo (e, typed, emptyFirst));
        EXPECT_EQ (manager().undoManager.position, 0);
        EXPECT_EQ (e.headerPanel->tempoLabel->getButtonText(), "120");
    }
}

TEST_F (VLPluginTempoEntry, setClosesThePanelToo)
{
    auto& e = editor();
    click (*e.headerPanel->tempoLabel);
    finishAnimations();
    typeText ("150");
    click (*e.tempoPanel->setButton);

    EXPECT_TRUE (pumpUntil ([&] { return e.currentExtraPanel == Panel::none; }));
    EXPECT_EQ (manager().undoManager.position, 0);
}
