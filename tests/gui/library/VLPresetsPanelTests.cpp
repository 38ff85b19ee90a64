// The presets panel, driven by real clicks and keys, checked against the engine and
// "presets.xml".
#include "gui/library/VLLibraryTestSupport.h"

#include "look/VLColours.h"

using namespace VLTest;
using namespace VLTest::Library;
using Item = VLPresetsPanel::PresetsListItem;

namespace
{
    class VLPresetsPanelTest : public EditorFixture
    {
    protected:
        VLPresetsPanel& panel() { return *editor().presetsPanel; }
        juce::ListBox& list() { return *panel().presetsList; }
        juce::File presetsFile() { return manager().dataFolder.getChildFile ("presets.xml"); }

        void open()
        {
            click (*editor().headerPanel->presetsButton);
            finishAnimations();
            ASSERT_EQ (editor().currentExtraPanel, VLEditor::ExtraPanel::presets);
        }

        bool isClosed()
        {
            return pumpUntil ([&] { return editor().currentExtraPanel == VLEditor::ExtraPanel::none; }) && finishAnimations();
        }

        Item& row (int r)
        {
            auto* item = rowItem<Item> (list(), r);
            jassert (item != nullptr);
            return *item;
        }

        // The names "presets.xml" holds, in its order.
        juce::StringArray storedNames()
        {
            juce::StringArray names;
            if (auto xml = juce::parseXML (presetsFile()))
                for (auto* preset : xml->getChildIterator())
                    names.add (preset->getStringAttribute ("name"));
            return names;
        }


    };
}

TEST_F (VLPresetsPanelTest, layoutAt1024x768)
{
    open();
    auto& p = panel();
    EXPECT_EQ (p.getBounds(), juce::Rectangle<int> (615, 76, 402, 685));
    EXPECT_EQ (p.titleLabel->getBounds(), juce::Rectangle<int> (0, 0, 402, 68));
    EXPECT_EQ (p.closeButton->getBounds(), juce::Rectangle<int> (362, 20, 28, 28));
    EXPECT_EQ (p.nameEditor->getBounds(), juce::Rectangle<int> (16, 73, 370, 29));
    EXPECT_EQ (p.saveButton->getBounds(), juce::Rectangle<int> (16, 114, 185, 34));
    EXPECT_EQ (p.saveWithSamplesButton->getBounds(), juce::Rectangle<int> (203, 114, 185, 34));
    EXPECT_EQ (p.presetsList->getRowHeight(), 34);
    EXPECT_FALSE (p.saveAsMidiButton->isEnabled());
    EXPECT_NEAR (p.saveAsMidiButton->getAlpha(), 0.5f, 0.01f);
}

TEST_F (VLPresetsPanelTest, savingANewNameStoresItAndClosesThePanel)
{
    setFirstSteps (manager(), 5);
    open();
    panel().nameEditor->setText ({}, false);
    typeText ("Night Drive");
    click (*panel().saveButton);

    EXPECT_TRUE (isClosed());
    EXPECT_EQ (storedNames(), juce::StringArray ("Night Drive"));
    EXPECT_EQ (manager().getLoadedPreset(), "Night Drive");

    // Empty: nothing happens and the panel stays open.
    open();
    panel().nameEditor->setText ({}, false);
    click (*panel().saveWithSamplesButton);
    pumpFor (100);
    EXPECT_EQ (editor().currentExtraPanel, VLEditor::ExtraPanel::presets);
    EXPECT_EQ (storedNames().size(), 1);
}

TEST_F (VLPresetsPanelTest, returnOverwritesTheSelectedPresetWithoutSamples)
{
    setFirstSteps (manager(), 2);
    savePresets (manager(), { "Alpha", "Beta", "Gamma" });
    open();

    click (row (1));
    EXPECT_EQ (panel().nameEditor->getText(), "Beta");

    setFirstSteps (manager(), 7);
    panel().nameEditor->grabKeyboardFocus();
    pressKey (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_TRUE (isClosed());
    EXPECT_EQ (storedNames(), juce::StringArray ("Alpha", "Beta", "Gamma"));

    setFirstSteps (manager(), 0);
    manager().loadPreset ("Beta");
    EXPECT_EQ (activeSteps (manager()), 7);
    manager().loadPreset ("Alpha");
    EXPECT_EQ (activeSteps (manager()), 2);
    EXPECT_FALSE (juce::parseXML (presetsFile())->getChildElement (1)->toString().contains ("<Sample"));
}

TEST_F (VLPresetsPanelTest, doubleClickLoadsClosesAndLightsTheSlot)
{
    setFirstSteps (manager(), 3);
    savePresets (manager(), { "Three", "Zero" });
    ASSERT_TRUE (manager().setAssignedFastPresetForPreset (0, 9));
    setFirstSteps (manager(), 0);
    manager().loadPreset ("Zero");
    open();

    doubleClick (row (0));
    EXPECT_TRUE (isClosed());
    EXPECT_EQ (activeSteps (manager()), 3);
    EXPECT_EQ (manager().getLoadedPreset(), "Three");
    EXPECT_TRUE (pumpUntil ([&] { return editor().bottomPanel->presetButtons[9]->getToggleState(); }));
}

TEST_F (VLPresetsPanelTest, theLoadedPresetsNameIsDrawnInTheAccentColour)
{
    savePresets (manager(), { "One", "Two" });
    open();
    EXPECT_EQ (row (1).nameLabel->findColour (juce::Label::textColourId), VLColours::gradientRight);
    EXPECT_EQ (row (0).nameLabel->findColour (juce::Label::textColourId), VLColours::whiteText);

    manager().loadPreset ("One");
    EXPECT_TRUE (pumpUntil ([&] { return row (0).nameLabel->findColour (juce::Label::textColourId) == VLColours::gradientRight; }));
    EXPECT_EQ (row (1).nameLabel->findColour (juce::Label::textColourId), VLColours::whiteText);
}

// Choosing a slot another preset holds moves it: that row shows "-" and the old slot empties.
TEST_F (VLPresetsPanelTest, theSlotBoxMovesASlotFromOnePresetToAnother)
{
    savePresets (manager(), { "A", "B", "C" });
    ASSERT_TRUE (manager().setAssignedFastPresetForPreset (0, 5));
    ASSERT_TRUE (manager().setAssignedFastPresetForPreset (1, 2));
    open();
    EXPECT_EQ (row (0).fastSlotBox->getText(), "6");
    EXPECT_EQ (row (1).fastSlotBox->getText(), "3");

    ASSERT_TRUE (choose (*row (1).fastSlotBox, 6));
    EXPECT_EQ (manager().fastPresets[5], "B");
    EXPECT_EQ (manager().fastPresets[2], "");
    EXPECT_EQ (row (0).fastSlotBox->getText(), "-");
    EXPECT_EQ (row (1).fastSlotBox->getText(), "6");
    auto xml = juce::parseXML (presetsFile());
    EXPECT_EQ (xml->getStringAttribute ("f-5"), "B");
    EXPECT_EQ (xml->getStringAttribute ("f-2"), "");
    EXPECT_EQ (editor().bottomPanel->presetButtons[2]->getButtonText(), "+");

    // "-" takes the preset off its slot.
    ASSERT_TRUE (choose (*row (1).fastSlotBox, 0));
    EXPECT_EQ (manager().fastPresets[5], "");
    EXPECT_EQ (row (2).fastSlotBox->getText(), "-");
}

// Fault: removing refreshed the list inside the remove button's own click, deleting or
// reusing the component whose click was running. Last row, and a row while scrolled.
TEST_F (VLPresetsPanelTest, removeButtonsAndTheDeleteKeyRemoveTheRowTheyShow)
{
    juce::StringArray names;
    for (int i = 0; i < 30; ++i)
        names.add ("Preset " + juce::String (i).paddedLeft ('0', 2));
    savePresets (manager(), names);
    ASSERT_TRUE (manager().setAssignedFastPresetForPreset (29, 0));
    open();

    // The last row: its component goes away, after its click.
    ASSERT_TRUE (removeWithButton (row (29)));
    names.remove (29);
    EXPECT_EQ (storedNames(), names);
    EXPECT_EQ (list().getComponentForRowNumber (29), nullptr);
    EXPECT_EQ (manager().fastPresets[0], "");
    EXPECT_EQ (editor().bottomPanel->presetButtons[0]->getButtonText(), "+");

    // Scrolled half way: the row's component is a reused one and removes what it shows.
    list().scrollToEnsureRowIsOnscreen (20);
    pumpFor (50);
    auto& shown = row (18);
    const auto target = shown.nameLabel->getText();
    ASSERT_EQ (target, "Preset 18");
    ASSERT_TRUE (removeWithButton (shown));
    names.removeString (target);
    EXPECT_EQ (storedNames(), names);

    // Every row shows the preset of its row again, and its remove button follows it.
    for (int r = 15; r < 22; ++r)
        EXPECT_EQ (row (r).nameLabel->getText(), names[r]) << r;
    ASSERT_TRUE (removeWithButton (row (18)));
    names.remove (18);
    EXPECT_EQ (storedNames(), names);

    // The Delete key removes the selected row, without asking.
    click (row (3));
    pressKey (juce::KeyPress (juce::KeyPress::deleteKey));
    names.remove (3);
    EXPECT_EQ (storedNames(), names);
    EXPECT_EQ (shownNames<Item> (list()).size(), juce::jmin (names.size(), shownNames<Item> (list()).size()));
    EXPECT_EQ (row (3).nameLabel->getText(), names[3]);
}

// A row whose preset moved since the list was drawn (another instance removed one before it;
// whether this list has caught up yet depends on when it last asked) assigns the preset it
// shows, not the one now at its index.
TEST_F (VLPresetsPanelTest, aRowsSlotBoxActsOnThePresetItShows)
{
    savePresets (manager(), { "A", "B", "C" });
    open();

    {
        Rig other;
        ASSERT_TRUE (other.processor->manager.removePreset ("A"));
    }

    Item* showingC = nullptr;
    for (int r = 0; r < 3 && showingC == nullptr; ++r)
        if (auto* item = dynamic_cast<Item*> (list().getComponentForRowNumber (r)); item != nullptr && item->nameLabel->getText() == "C")
            showingC = item;
    ASSERT_NE (showingC, nullptr);

    ASSERT_TRUE (choose (*showingC->fastSlotBox, 4));
    EXPECT_EQ (manager().fastPresets[3], "C");
    EXPECT_EQ (storedNames(), juce::StringArray ("B", "C"));
    EXPECT_TRUE (pumpUntil ([&] { return row (1).nameLabel->getText() == "C" && row (1).fastSlotBox->getText() == "4"; }));
    EXPECT_EQ (row (0).fastSlotBox->getText(), "-");
}

// Names are whatever the user typed, and the panel shows and stores them exactly.
TEST_F (VLPresetsPanelTest, namesRoundTripExactly)
{
    const juce::StringArray names { "<Kick & \"Snare\">", "'apos' & amp;", juce::String (juce::CharPointer_UTF8 ("Caf\xc3\xa9 \xe2\x99\xab K\xc3\xb6ln")),
                                    "alpha", "Alpha", juce::String::repeatedString ("Long ", 60).trimEnd() };

    for (const auto& name : names)
    {
        open();
        panel().nameEditor->setText (name, false);
        click (*panel().saveButton);
        ASSERT_TRUE (isClosed()) << name;
    }

    auto sorted = names;
    sorted.sort (false);
    EXPECT_EQ (storedNames(), sorted);

    open();
    EXPECT_EQ (shownNames<Item> (list()).size(), juce::jmin (sorted.size(), list().getNumRowsOnScreen() + 1));
    for (int r = 0; r < sorted.size(); ++r)
    {
        EXPECT_EQ (row (r).nameLabel->getText(), sorted[r]);
        click (row (r));
        EXPECT_EQ (panel().nameEditor->getText(), sorted[r]);
    }

    // A second instance reads them back exactly; the panel loads each by double click.
    harness().closeEditor();
    manager().loadPresetsFromStorage();
    harness().openEditor();
    open();
    doubleClick (row (0));
    EXPECT_TRUE (isClosed());
    EXPECT_EQ (manager().getLoadedPreset(), sorted[0]);
}

// Fault: a write that fails must not look like a save.
TEST_F (VLPresetsPanelTest, aSaveThatIsNotWrittenKeepsThePanelOpenAndSaysSo)
{
    savePresets (manager(), { "Kept" });
    blockWrites (presetsFile());
    open();

    panel().nameEditor->setText ("Lost", false);
    click (*panel().saveButton);
    ASSERT_TRUE (pumpUntil ([&] { return openPopup (editor()) != nullptr; }));
    EXPECT_EQ (openPopupText (editor()), "Nothing was saved:\r\n\r\npresets.xml could not be written.");
    EXPECT_EQ (editor().currentExtraPanel, VLEditor::ExtraPanel::presets);
    EXPECT_EQ (manager().getLoadedPreset(), "Kept");
    EXPECT_EQ (shownNames<Item> (list()), juce::StringArray ("Kept"));
    ASSERT_TRUE (dismissPopup (editor()));

    // Nor is a removal or a slot that was not written shown as done.
    ASSERT_TRUE (removeWithButton (row (0)));
    ASSERT_TRUE (dismissPopup (editor()));
    EXPECT_EQ (shownNames<Item> (list()), juce::StringArray ("Kept"));

    ASSERT_TRUE (choose (*row (0).fastSlotBox, 3));
    ASSERT_TRUE (dismissPopup (editor()));
    EXPECT_EQ (manager().fastPresets[2], "");
    EXPECT_TRUE (pumpUntil ([&] { return row (0).fastSlotBox->getText() == "-"; }));
}

// Fault: a name in a script the embedded faces lack was stored right but shown as blanks, in
// the list and in the name field.
TEST_F (VLPresetsPanelTest, namesInOtherScriptsAreDrawnInTheListAndTheNameField)
{
    const juce::String name (juce::CharPointer_UTF8 ("\xce\xa9\xce\xbc\xce\xad\xce\xb3\xce\xb1 \xd0\x91\xd0\xb0\xd1\x81 \xe2\x99\xaa"));
    open();
    auto& field = *panel().nameEditor;
    pasteText (field, name);
    ASSERT_EQ (field.getText(), name);
    EXPECT_GT (inkOf (field, field.findColour (juce::TextEditor::textColourId)), 80);

    click (*panel().saveButton);
    ASSERT_TRUE (isClosed());
    ASSERT_EQ (storedNames(), juce::StringArray (name));

    open();
    auto& label = *row (0).nameLabel;
    ASSERT_EQ (label.getText(), name);
    EXPECT_GT (inkOf (label, label.findColour (juce::Label::textColourId)), 80);
}
