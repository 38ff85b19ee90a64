// The save-as-kit and saved-kits panels with the editor's kit actions, driven by real clicks
// and keys, checked against the tracks' samples and "kits.xml".
#include "gui/library/VLLibraryTestSupport.h"

#include "look/VLColours.h"

using namespace VLTest;
using namespace VLTest::Library;
using Item = VLSavedKitsPanel::KitItem;

namespace
{
    class VLKitPanels : public EditorFixture
    {
    protected:
        VLSaveAsKitPanel& saveAs() { return *editor().saveAsKitPanel; }
        VLSavedKitsPanel& saved() { return *editor().savedKitsPanel; }
        VLSaveLoadKit& kitBox() { return editor().controlPanel->saveLoadKit; }
        juce::File kitsFile() { return manager().dataFolder.getChildFile ("kits.xml"); }

        Item& row (int r)
        {
            auto* item = rowItem<Item> (saved().kitsList, r);
            jassert (item != nullptr);
            return *item;
        }

        // Types name into the save-as panel and presses "SAVE".
        void saveKitAs (const juce::String& name)
        {
            if (! saveAs().isVisible())
                click (*kitBox().saveKitButton);
            ASSERT_TRUE (saveAs().isVisible());
            saveAs().nameEditor->setText (name, false);
            click (*saveAs().saveButton);
        }

        void loadSamples (const std::array<juce::File, 4>& files)
        {
            for (int t = 0; t < 4; ++t)
                ASSERT_TRUE (harness().rig().loadSample (t, files[(size_t) t]));
        }

        // Each kit in "kits.xml": its name and its four sample paths.
        juce::StringArray storedKits()
        {
            juce::StringArray kits;
            if (auto xml = juce::parseXML (kitsFile()))
                for (auto* kit : xml->getChildIterator())
                {
                    juce::StringArray parts { kit->getStringAttribute ("KitName") };
                    if (auto* tracks = kit->getChildByName ("Tracks"))
                        for (auto* track : tracks->getChildIterator())
                            if (auto* sample = track->getChildByName ("Sample"))
                                parts.add (juce::File (sample->getAllSubText()).getFileName());
                    kits.add (parts.joinIntoString ("|"));
                }
            return kits;
        }

        juce::File file (int t) { return manager().getTrack (t).sample->getFile(); }

        std::array<juce::File, 4> kitA { writeDcWav ("a1.wav"), writeDcWav ("a2.wav"), writeDcWav ("a3.wav"), writeDcWav ("a4.wav") };
        std::array<juce::File, 4> kitB { writeDcWav ("b1.wav"), writeDcWav ("b2.wav"), writeDcWav ("b3.wav"), writeDcWav ("b4.wav") };
    };
}

TEST_F (VLKitPanels, layoutAt1024x768)
{
    click (*kitBox().loadKitButton);
    EXPECT_EQ (saved().getBounds(), juce::Rectangle<int> (317, 85, 389, 522));
    EXPECT_EQ (saved().kitsList.getBounds(), juce::Rectangle<int> (9, 57, 371, 455));
    EXPECT_EQ (saved().kitsList.getRowHeight(), 36);
    click (*kitBox().saveKitButton);
    EXPECT_EQ (saveAs().saveButton->getBounds(), juce::Rectangle<int> (25, 127, 338, 39));
    EXPECT_EQ (saveAs().nameEditor->getBounds(), juce::Rectangle<int> (25, 67, 338, 35));
}

TEST_F (VLKitPanels, saveStoresTheFourSamplesAndShowsTheKitAsLoaded)
{
    loadSamples (kitA);
    saveKitAs ("Kit A");
    EXPECT_FALSE (saveAs().isVisible());
    EXPECT_FALSE (editor().saveAsKitShadow->isVisible());
    EXPECT_EQ (storedKits(), juce::StringArray ("Kit A|a1.wav|a2.wav|a3.wav|a4.wav"));
    EXPECT_EQ (manager().loadedKit, "Kit A");

    click (*kitBox().loadKitButton);
    EXPECT_EQ (row (0).nameLabel->getText(), "Kit A");
    EXPECT_EQ (row (0).nameLabel->findColour (juce::Label::textColourId), VLColours::gradientLeft);

    // The return key in the name field saves too; the field opens with the loaded kit's name.
    loadSamples (kitB);
    click (*kitBox().saveKitButton);
    EXPECT_EQ (saveAs().nameEditor->getText(), "Kit A");
    saveAs().nameEditor->setText ("Kit B", false);
    pressKey (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_TRUE (pumpUntil ([&] { return ! saveAs().isVisible(); }));
    EXPECT_EQ (storedKits().size(), 2);
    EXPECT_EQ (manager().loadedKit, "Kit B");

    // Kept as designed: an empty name is stored as a kit with an empty name.
    saveKitAs ("");
    EXPECT_EQ (storedKits()[2], "|b1.wav|b2.wav|b3.wav|b4.wav");
}

TEST_F (VLKitPanels, savingUnderAnExistingNameReplacesThatKitInPlace)
{
    loadSamples (kitA);
    for (auto name : { "One", "Two", "Three" })
        ASSERT_TRUE (manager().saveKit (name));

    loadSamples (kitB);
    saveKitAs ("Two");
    EXPECT_EQ (storedKits(), juce::StringArray ({ "One|a1.wav|a2.wav|a3.wav|a4.wav", "Two|b1.wav|b2.wav|b3.wav|b4.wav",
                                                  "Three|a1.wav|a2.wav|a3.wav|a4.wav" }));

    click (*kitBox().loadKitButton);
    EXPECT_EQ (shownNames<Item> (saved().kitsList), juce::StringArray ({ "One", "Two", "Three" }));
    EXPECT_EQ (row (1).nameLabel->findColour (juce::Label::textColourId), VLColours::gradientLeft);
    EXPECT_EQ (row (0).nameLabel->findColour (juce::Label::textColourId), VLColours::whiteText);
}

TEST_F (VLKitPanels, doubleClickLoadsTheKitAndKeepsTheListOpen)
{
    loadSamples (kitA);
    ASSERT_TRUE (manager().saveKit ("A"));
    loadSamples (kitB);
    ASSERT_TRUE (manager().saveKit ("B"));

    click (*kitBox().loadKitButton);
    doubleClick (row (0));
    EXPECT_TRUE (pumpUntil ([&] { return file (3) == kitA[3] && manager().getTrack (3).sample->isLoaded(); }));
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ (file (t), kitA[(size_t) t]);
    EXPECT_TRUE (saved().isVisible());
    EXPECT_EQ (manager().loadedKit, "A");
    EXPECT_TRUE (pumpUntil ([&] { return row (0).nameLabel->findColour (juce::Label::textColourId) == VLColours::gradientLeft; }));
    EXPECT_EQ (row (1).nameLabel->findColour (juce::Label::textColourId), VLColours::whiteText);
}

// Fault: removing refreshed the list inside the remove button's own click.
TEST_F (VLKitPanels, removeButtonsAndTheDeleteKeyRemoveTheKitTheyShow)
{
    juce::StringArray names;
    for (int i = 0; i < 20; ++i)
        names.add ("Kit " + juce::String (i).paddedLeft ('0', 2));
    for (auto& name : names)
        ASSERT_TRUE (manager().saveKit (name));
    click (*kitBox().loadKitButton);


    // The loaded kit, in the last row: no kit is loaded afterwards.
    ASSERT_EQ (manager().loadedKit, "Kit 19");
    ASSERT_TRUE (removeWithButton (row (19)));
    names.remove (19);
    EXPECT_EQ (kitNames (manager()), names);
    EXPECT_EQ (manager().loadedKit, "");
    EXPECT_EQ (saved().kitsList.getComponentForRowNumber (19), nullptr);

    // Scrolled: a reused row removes the kit it shows.
    saved().kitsList.scrollToEnsureRowIsOnscreen (18);
    pumpFor (50);
    auto& shown = row (15);
    ASSERT_EQ (shown.nameLabel->getText(), "Kit 15");
    ASSERT_TRUE (removeWithButton (shown));
    names.removeString ("Kit 15");
    EXPECT_EQ (kitNames (manager()), names);
    for (int r = 12; r < names.size(); ++r)
        EXPECT_EQ (row (r).nameLabel->getText(), names[r]) << r;

    // The Delete key, on the selected row, without asking; the list stays open.
    click (row (2));
    pressKey (juce::KeyPress (juce::KeyPress::deleteKey));
    names.remove (2);
    EXPECT_EQ (kitNames (manager()), names);
    EXPECT_TRUE (saved().isVisible());
    EXPECT_EQ (row (2).nameLabel->getText(), names[2]);
}

// Names are stored and shown exactly as typed; the panels build no path from them.
TEST_F (VLKitPanels, namesRoundTripExactly)
{
    loadSamples (kitA);
    const juce::StringArray names { "../../etc/passwd", "<kit a=\"1\"/> & more", juce::String (juce::CharPointer_UTF8 ("\xe5\xa4\xaa\xe9\xbc\x93 Kit")),
                                    "Kit", "kit", juce::String::repeatedString ("Very long kit name ", 20) };
    for (const auto& name : names)
        saveKitAs (name);

    EXPECT_EQ (kitNames (manager()), names);
    juce::StringArray files;
    for (const auto& f : kitsFile().getParentDirectory().findChildFiles (juce::File::findFilesAndDirectories, true))
        files.add (f.getFileName());
    files.sort (false);
    EXPECT_EQ (files, juce::StringArray ("kits.xml", "presets.xml"));

    Rig other;
    EXPECT_EQ (kitNames (other.processor->manager), names);

    click (*kitBox().loadKitButton);
    for (int r = 0; r < names.size(); ++r)
        EXPECT_EQ (row (r).nameLabel->getText(), names[r]);

    loadSamples (kitB);
    doubleClick (row (4));
    EXPECT_TRUE (pumpUntil ([&] { return file (0) == kitA[0]; }));
    EXPECT_EQ (manager().loadedKit, "kit");
}

// Fault: a write that fails must not look like a save.
TEST_F (VLKitPanels, aSaveThatIsNotWrittenKeepsThePanelUpAndSaysSo)
{
    ASSERT_TRUE (manager().saveKit ("Kept"));
    blockWrites (kitsFile());

    saveKitAs ("Lost");
    ASSERT_TRUE (pumpUntil ([&] { return openPopup (editor()) != nullptr; }));
    EXPECT_EQ (openPopupText (editor()), "Nothing was saved:\r\n\r\nkits.xml could not be written.");
    EXPECT_TRUE (saveAs().isVisible());
    EXPECT_EQ (saveAs().nameEditor->getText(), "Lost");
    EXPECT_EQ (manager().loadedKit, "Kept");
    ASSERT_TRUE (dismissPopup (editor()));

    click (*kitBox().loadKitButton);
    EXPECT_EQ (shownNames<Item> (saved().kitsList), juce::StringArray ("Kept"));

    click (row (0));
    pressKey (juce::KeyPress (juce::KeyPress::deleteKey));
    ASSERT_TRUE (pumpUntil ([&] { return openPopup (editor()) != nullptr; }));
    ASSERT_TRUE (dismissPopup (editor()));
    EXPECT_EQ (shownNames<Item> (saved().kitsList), juce::StringArray ("Kept"));
    EXPECT_EQ (manager().loadedKit, "Kept");
}

// "Load Kit" shows and hides the list; "Save Kit" while the list is open puts the save-as panel
// in its place; each close button hides its own panel.
TEST_F (VLKitPanels, theKitButtonsToggleTheirPanels)
{
    click (*kitBox().loadKitButton);
    EXPECT_TRUE (saved().isVisible());
    click (*kitBox().saveKitButton);
    EXPECT_TRUE (saveAs().isVisible());
    EXPECT_FALSE (saved().isVisible());
    EXPECT_FALSE (editor().savedKitsShadow->isVisible());
    click (*kitBox().saveKitButton);
    EXPECT_FALSE (saveAs().isVisible());

    click (*kitBox().loadKitButton);
    // The close buttons reach past the panel's right edge; their icons sit at their centres.
    click (*saved().closeButton);
    EXPECT_FALSE (saved().isVisible());
    EXPECT_FALSE (editor().savedKitsShadow->isVisible());

    click (*kitBox().saveKitButton);
    click (*saveAs().closeButton);
    EXPECT_FALSE (saveAs().isVisible());
    EXPECT_FALSE (editor().saveAsKitShadow->isVisible());
}

// Fault: a kit name in a script the embedded faces lack was stored right but shown as blanks.
TEST_F (VLKitPanels, namesInOtherScriptsAreDrawnInTheNameFieldAndTheList)
{
    const juce::String name (juce::CharPointer_UTF8 ("\xd0\xa2\xd0\xb5\xd0\xbf\xd0\xbb\xd1\x8b\xd0\xb9 \xce\xa4\xce\xb1\xce\xbc\xcf\x80\xce\xbf\xcf\x8d\xcf\x81\xce\xbf \xe2\x98\x85"));
    loadSamples (kitA);
    click (*kitBox().saveKitButton);
    auto& field = *saveAs().nameEditor;
    pasteText (field, name);
    ASSERT_EQ (field.getText(), name);
    EXPECT_GT (inkOf (field, field.findColour (juce::TextEditor::textColourId)), 80);

    click (*saveAs().saveButton);
    EXPECT_EQ (storedKits(), juce::StringArray (name + "|a1.wav|a2.wav|a3.wav|a4.wav"));
    click (*kitBox().loadKitButton);
    auto& label = *row (0).nameLabel;
    ASSERT_EQ (label.getText(), name);
    EXPECT_GT (inkOf (label, label.findColour (juce::Label::textColourId)), 80);
}
