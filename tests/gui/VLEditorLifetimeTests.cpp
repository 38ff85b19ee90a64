// Editors that come and go: two at once, callbacks after closing, and clicks that never wait
// for an audio callback.
#include "gui/support/VLGuiBench.h"
#include "gui/support/VLXInput.h"

using namespace VLTest;
using Panel = VLEditor::ExtraPanel;

namespace
{
    bool isOneOfOurLooks (const juce::LookAndFeel& look) { return dynamic_cast<const VLDefaultLAF*> (&look) != nullptr; }

    // Leaves things that call back later on the editor: a slide under way, a pop-up, the
    // header's tempo timer.
    void leaveWorkPending (VLEditor& e)
    {
        click (*e.headerPanel->settingsButton);
        e.controlPanel->onSampleLoadError ("Late.wav");
    }

    // The editor's window in front, in the framework's order and on the display alike.
    void bringToFront (VLEditor& e)
    {
        e.toFront (true);
        VLXInput::raiseWindow ((unsigned long) (juce::pointer_sized_uint) e.getWindowHandle());
        VLXInput::sync();
        pumpFor (20);
    }
}

TEST (VLEditorLifetime, twoEditorsOpenAndCloseInEitherOrder)
{
    for (const bool firstClosesFirst : { true, false })
    {
        SCOPED_TRACE (firstClosesFirst ? "first closes first" : "second closes first");
        auto first = std::make_unique<EditorHarness>();
        auto second = std::make_unique<EditorHarness>();

        // The newer editor's look is the default while both are open.
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &second->editor().defaultLook);

        auto& closing = firstClosesFirst ? *first : *second;
        auto& staying = firstClosesFirst ? *second : *first;

        // Whatever the opening left to handle (each window's showing puts it in front) is handled
        // first, so that the order below holds.
        pumpFor (scaledMs (100));

        // The staying editor takes the clicks: its window goes in front.
        bringToFront (staying.editor());
        bringToFront (closing.editor());
        leaveWorkPending (closing.editor());
        closing.closeEditor();
        pumpFor (300);

        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &staying.editor().defaultLook);

        auto& e = staying.editor();
        e.toFront (true);
        pumpUntil ([&] { return e.getPeer()->isFocused(); }, 2000);
        click (*e.headerPanel->logoButton);
        finishAnimations();
        EXPECT_EQ (e.currentExtraPanel, Panel::info);
        EXPECT_EQ (e.infoPanel->getBounds(), e.infoPanelBounds);
        EXPECT_FALSE (e.popupMask->isVisible());

        // The host tempo still reaches the header that stays.
        staying.setHostTempo (133.0);
        EXPECT_TRUE (pumpUntil ([&] { return e.headerPanel->tempoLabel->getButtonText() == "133"; }));

        first.reset();
        second.reset();
        pumpFor (50);

        // With every editor gone the framework's own look is the default again.
        EXPECT_FALSE (isOneOfOurLooks (juce::LookAndFeel::getDefaultLookAndFeel()));
    }
}

TEST (VLEditorLifetime, reopeningAnEditorOnTheSameProcessorStartsClean)
{
    EditorHarness harness;
    leaveWorkPending (harness.editor());
    harness.manager().undoManager.startUndoableAction();
    harness.closeEditor();
    pumpFor (200);

    harness.openEditor();
    auto& e = harness.editor();
    EXPECT_EQ (e.currentExtraPanel, Panel::none);
    EXPECT_EQ (countChildrenWithId (e, "popup"), 0);
    EXPECT_FALSE (e.popupMask->isVisible());
    // Opening empties the undo ring.
    EXPECT_FALSE (harness.manager().undoManager.actionOpen);
}

TEST (VLEditorLifetime, aClickStopsThePreviewWithoutWaitingForAnAbsentAudioCallback)
{
    EditorHarness harness;
    auto& player = *harness.manager().samplePlayer;

    // No block is being rendered: the host has stopped processing.
    player.startPreview (writeDcWav ("preview.wav", 1, 48000.0, 480000));
    ASSERT_TRUE (pumpUntil ([&] { return player.isPlaying(); }));

    const auto start = juce::Time::getMillisecondCounterHiRes();
    click (*harness.editor().headerPanel->settingsButton);
    const auto elapsed = juce::Time::getMillisecondCounterHiRes() - start;

    EXPECT_FALSE (player.isPlaying());
    // Waiting for the callback used to take a whole second (in a plain build; a sanitizer
    // build makes the click itself as much slower).
    EXPECT_LT (elapsed, scaledMs (900));
    EXPECT_EQ (harness.editor().currentExtraPanel, Panel::settings);
}
