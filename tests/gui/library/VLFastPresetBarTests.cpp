// The fast-preset bar, driven by real clicks and presses, checked against the engine and
// "presets.xml".
#include "gui/library/VLLibraryTestSupport.h"

#include "standalone/VLStandalonePlayhead.h"

using namespace VLTest;
using namespace VLTest::Library;

namespace
{
    class VLFastPresetBar : public EditorFixture
    {
    protected:
        VLBottomPanel& bar() { return *editor().bottomPanel; }
        VLPresetButton& slot (int i) { return *bar().presetButtons[(size_t) i]; }

        juce::File presetsFile() { return manager().dataFolder.getChildFile ("presets.xml"); }

        // The slot names "presets.xml" holds now.
        juce::String storedSlot (int i)
        {
            auto xml = juce::parseXML (presetsFile());
            return xml != nullptr ? xml->getStringAttribute ("f-" + juce::String (i)) : juce::String ("<no file>");
        }

    };
}

TEST_F (VLFastPresetBar, slotsAreSquaresInTheirCellsAndShowTheirPresets)
{
    // 1024 x 768: the bar is 74 high; cells of 46.08 from x = 143.36, squares of 38.
    EXPECT_EQ (slot (0).getBounds(), juce::Rectangle<int> (147, 18, 38, 38));
    EXPECT_EQ (slot (15).getBounds(), juce::Rectangle<int> (839, 18, 38, 38));
    EXPECT_EQ (bar().transportToggle, nullptr);

    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ (slot (i).getButtonText(), "+");
        EXPECT_EQ (slot (i).getComponentID(), "f" + juce::String (i));
        EXPECT_FALSE (slot (i).getWantsKeyboardFocus());
    }

    savePresets (manager(), { "Kick Only" });
    ASSERT_TRUE (manager().setAssignedFastPresetForPreset (0, 5));
    EXPECT_EQ (slot (5).getButtonText(), "6");
    EXPECT_EQ (slot (4).getButtonText(), "+");
}

TEST_F (VLFastPresetBar, aClickOnAnEmptySlotSavesANewPresetThereAndLoadsIt)
{
    savePresets (manager(), { "Preset 1" });
    setFirstSteps (manager(), 3);

    click (slot (2));
    pumpUntil ([&] { return slot (2).getToggleState(); });

    EXPECT_EQ (manager().fastPresets[2], "Preset 2");
    EXPECT_EQ (storedSlot (2), "Preset 2");
    EXPECT_EQ (slot (2).getButtonText(), "3");
    EXPECT_EQ (manager().getLoadedPreset(), "Preset 2");
    EXPECT_TRUE (slot (2).getToggleState());
    EXPECT_EQ (bar().loadedFastPreset, 2);
}

TEST_F (VLFastPresetBar, aClickLoadsTheSlotsPatternAndSamplesAndLightsTheSlot)
{
    auto& rig = harness().rig();
    const auto kick = writeDcWav ("kick.wav"), snare = writeDcWav ("snare.wav");
    ASSERT_TRUE (rig.loadSample (0, kick));
    setFirstSteps (manager(), 4);
    ASSERT_TRUE (manager().savePreset ("Four Kicks", true));
    ASSERT_TRUE (manager().setAssignedFastPresetForPreset (0, 7));
    savePresets (manager(), { "Other" });
    ASSERT_TRUE (manager().setAssignedFastPresetForPreset (1, 1));
    manager().deliverPendingNotifications();
    ASSERT_TRUE (slot (1).getToggleState());

    setFirstSteps (manager(), 1);
    ASSERT_TRUE (rig.loadSample (0, snare));

    click (slot (7));
    ASSERT_TRUE (pumpUntil ([&] { return manager().getTrack (0).sample->getFile() == kick && manager().getTrack (0).sample->isLoaded(); }));
    pumpUntil ([&] { return slot (7).getToggleState(); });

    EXPECT_EQ (activeSteps (manager()), 4);
    EXPECT_EQ (manager().getLoadedPreset(), "Four Kicks");
    EXPECT_TRUE (slot (7).getToggleState());
    EXPECT_FALSE (slot (1).getToggleState());

    // A preset on no slot: no slot stays lit.
    ASSERT_TRUE (manager().setAssignedFastPresetForPreset (1, -1));
    manager().loadPreset ("Other");
    pumpUntil ([&] { return ! slot (7).getToggleState(); });
    EXPECT_EQ (bar().loadedFastPreset, -1);
    for (int i = 0; i < 16; ++i)
        EXPECT_FALSE (slot (i).getToggleState()) << i;
}

TEST_F (VLFastPresetBar, aLongPressOverwritesThePresetAndFlashesWithoutLoading)
{
    setFirstSteps (manager(), 2);
    savePresets (manager(), { "Groove" });
    ASSERT_TRUE (manager().setAssignedFastPresetForPreset (0, 0));
    setFirstSteps (manager(), 6);

    mouseDown (slot (0), centreOf (slot (0)));
    pumpUntil ([&] { return bar().longPressHandled; }, 3000);
    EXPECT_GT (slot (0).flashLevel, 0.0f);
    // Saved and drawn released while the pointer is still down.
    EXPECT_EQ (slot (0).getState(), juce::Button::buttonNormal);

    // The release loads nothing: the pattern changed since the save stays.
    setFirstSteps (manager(), 9);
    mouseUp (slot (0), centreOf (slot (0)));
    pumpFor (100);
    EXPECT_EQ (activeSteps (manager()), 9);
    EXPECT_FALSE (bar().longPressHandled);

    manager().loadPreset ("Groove");
    EXPECT_EQ (activeSteps (manager()), 6);
    EXPECT_EQ (storedSlot (0), "Groove");

    // The flash fades out within about 250 ms.
    EXPECT_TRUE (pumpUntil ([&] { return slot (0).flashLevel <= 0.0f && slot (0).flashColour.getAlpha() == 0; }, 2000));
}

TEST_F (VLFastPresetBar, aLoadPresetCommandLightsItsSlot)
{
    savePresets (manager(), { "A", "B" });
    ASSERT_TRUE (manager().setAssignedFastPresetForPreset (1, 2));
    manager().loadPreset ("A");
    ASSERT_TRUE (pumpUntil ([&] { return ! slot (2).getToggleState(); }));
    const int cc = manager().midiManager.getCCForCommand (commandNamed ("Load Preset 3"));

    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::controllerEvent (1, cc, 127), 0);
    harness().rig().render (512, -1, &midi);

    EXPECT_TRUE (pumpUntil ([&] { return slot (2).getToggleState(); }));
    EXPECT_EQ (manager().getLoadedPreset(), "B");
    EXPECT_EQ (bar().loadedFastPreset, 2);
}

// A save that cannot be written says so, and the slot stays empty.
TEST_F (VLFastPresetBar, aSaveThatIsNotWrittenIsReportedAndLeavesTheSlotEmpty)
{
    savePresets (manager(), { "Kept" });
    ASSERT_TRUE (manager().setAssignedFastPresetForPreset (0, 0));
    blockWrites (presetsFile());

    click (slot (4));
    ASSERT_TRUE (pumpUntil ([&] { return openPopupText (editor()).isNotEmpty(); }));
    EXPECT_TRUE (openPopupText (editor()).startsWith ("Nothing was saved:"));
    EXPECT_TRUE (openPopupText (editor()).contains ("presets.xml"));
    EXPECT_EQ (slot (4).getButtonText(), "+");
    EXPECT_FALSE (slot (4).getToggleState());
    EXPECT_EQ (manager().fastPresets[4], "");

    // A long press on a numbered slot shows no flash of a save that did not happen.
    ASSERT_TRUE (dismissPopup (editor()));
    mouseDown (slot (0), centreOf (slot (0)));
    pumpUntil ([&] { return bar().longPressHandled; }, 3000);
    mouseUp (slot (0), centreOf (slot (0)));
    EXPECT_EQ (slot (0).flashLevel, 0.0f);
    EXPECT_EQ (countChildrenWithId (editor(), "popup"), 1);
}

//==============================================================================
namespace
{
    class VLStandaloneBar : public EditorFixture
    {
    protected:
        EditorOptions options() const override { return { false, true }; }

        void SetUp() override
        {
            EditorFixture::SetUp();
            // The standalone play head, as the holder hands it over before making the editor.
            harness().closeEditor();
            processor().setPlayHead (&playhead);
            harness().openEditor();
        }

        void TearDown() override
        {
            harness().closeEditor();
            processor().setPlayHead (&harness().rig().playHead);
            EditorFixture::TearDown();
        }

        VLStandalonePlayhead playhead;
    };
}

TEST_F (VLStandaloneBar, playStopToggleStartsAndStopsThePlayHeadFromPositionZero)
{
    auto& bar = *editor().bottomPanel;
    ASSERT_NE (bar.transportToggle, nullptr);
    auto& toggle = *bar.transportToggle;

    // At the right end of the bar, right of the last slot, as high as the slots' row.
    EXPECT_EQ (toggle.getBounds(), juce::Rectangle<int> (901, 18, 90, 38));
    EXPECT_LT (bar.presetButtons[15]->getRight(), toggle.getX());
    EXPECT_EQ (toggle.getButtonText(), "Play");

    click (toggle);
    EXPECT_TRUE (playhead.isPlaying());
    EXPECT_EQ (playhead.getTimeInSamples(), 0);
    EXPECT_EQ (toggle.getButtonText(), "Stop");
    EXPECT_TRUE (toggle.getToggleState());

    click (toggle);
    EXPECT_FALSE (playhead.isPlaying());
    EXPECT_EQ (toggle.getButtonText(), "Play");

    // The space bar is its shortcut (the framework asks the X server's key state for it).
    EXPECT_TRUE (toggle.isRegisteredForShortcut (juce::KeyPress (juce::KeyPress::spaceKey)));
    click (toggle);
    EXPECT_EQ (toggle.getButtonText(), "Stop");

    // A change made elsewhere shows on the toggle.
    {
        const juce::ScopedLock lock (processor().getCallbackLock());
        playhead.setPlaying (false);
    }
    EXPECT_EQ (toggle.getButtonText(), "Play");
    EXPECT_FALSE (toggle.getToggleState());

    // A closed editor leaves no callback behind.
    harness().closeEditor();
    EXPECT_EQ (playhead.onPlayStateChanged, nullptr);
}

// The release belongs to the slot that was pressed, wherever the pointer is let go.
TEST_F (VLFastPresetBar, aPressReleasedOverAnotherSlotLoadsThePressedOne)
{
    savePresets (manager(), { "High", "Low" });
    ASSERT_TRUE (manager().setAssignedFastPresetForPreset (presetNames (manager()).indexOf ("Low"), 3));
    ASSERT_TRUE (manager().setAssignedFastPresetForPreset (presetNames (manager()).indexOf ("High"), 5));
    manager().loadPreset ("High");
    ASSERT_TRUE (pumpUntil ([&] { return slot (5).getToggleState() && ! slot (3).getToggleState(); }));

    mouseDown (slot (3), centreOf (slot (3)));
    mouseDrag (slot (5), centreOf (slot (5)));
    mouseUp (slot (5), centreOf (slot (5)));

    EXPECT_TRUE (pumpUntil ([&] { return slot (3).getToggleState(); }));
    EXPECT_EQ (manager().getLoadedPreset(), "Low");
    EXPECT_FALSE (slot (5).getToggleState());
}

//==============================================================================
// A second instance on the same "presets.xml" (another plug-in in the project, another
// standalone window) changes the file while this bar still shows what it read before.
TEST_F (VLFastPresetBar, aPlusOnASlotAnotherInstanceFilledStoresANewPresetAndKeepsTheOther)
{
    Rig other;
    auto& b = other.processor->manager;
    setFirstSteps (b, 5);
    ASSERT_TRUE (b.saveFastPreset (2));
    ASSERT_EQ (slot (2).getButtonText(), "+") << "this bar has not read the file since";

    setFirstSteps (manager(), 3);
    click (slot (2));
    pumpFor (100);

    EXPECT_EQ (activeSteps (manager()), 3) << "the release loads what the press stored, not the other's preset";
    EXPECT_EQ (storedSlot (2), "Preset 1");
    EXPECT_EQ (slot (2).getButtonText(), "3");
    EXPECT_EQ (presetNames (b).joinIntoString (","), "Preset 1,Preset 2");

    b.loadPreset ("Preset 1");
    EXPECT_EQ (activeSteps (b), 5) << "the other instance's preset is not saved over";
    b.loadPreset ("Preset 2");
    EXPECT_EQ (activeSteps (b), 3);
}

// The other instance moves the slot to another preset before the press, or while it is held.
TEST_F (VLFastPresetBar, aLongPressSavesOverOnlyThePresetItsSlotShowed)
{
    Rig other;
    auto& b = other.processor->manager;

    for (const bool whileHeld : { false, true })
    {
        SCOPED_TRACE (whileHeld ? "moved while held" : "moved before the press");
        const juce::String shown = whileHeld ? "Held" : "Shown", moved = shown + " Moved In";

        setFirstSteps (manager(), 2);
        savePresets (manager(), { shown, moved });
        ASSERT_TRUE (manager().setAssignedFastPresetForPreset (presetNames (manager()).indexOf (shown), 4));
        ASSERT_EQ (slot (4).getButtonText(), "5");
        pumpFor (100); // the presets list re-reads the file once, now, for this assignment

        auto moveSlot = [&] {
            ASSERT_TRUE (b.setAssignedFastPresetForPreset (presetNames (b).indexOf (moved), 4));
        };

        setFirstSteps (manager(), 7);
        if (! whileHeld)
            moveSlot();

        ASSERT_EQ (slot (4).presetName, shown) << "this bar has not read the file since";
        mouseDown (slot (4), centreOf (slot (4)));
        if (whileHeld)
            moveSlot();
        ASSERT_TRUE (pumpUntil ([&] { return bar().longPressHandled; }, 3000));
        mouseUp (slot (4), centreOf (slot (4)));
        pumpFor (50);

        b.loadPreset (moved);
        EXPECT_EQ (activeSteps (b), 2) << "the preset moved onto the slot is not saved over";
        b.loadPreset (shown);
        EXPECT_EQ (activeSteps (b), 7);
        EXPECT_EQ (storedSlot (4), moved);
        EXPECT_EQ (manager().fastPresets[4], moved) << "the bar shows the file once pressed";
    }
}
