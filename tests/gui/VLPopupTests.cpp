// The modal pop-ups of failed sample loads and imports, and of damaged library files kept aside.
#include "gui/support/VLGuiBench.h"

using namespace VLTest;

namespace
{
    std::vector<VLPopupView*> popupsOf (VLEditor& e)
    {
        std::vector<VLPopupView*> popups;
        for (auto* child : e.getChildren())
            if (child->getComponentID() == "popup")
                popups.push_back (dynamic_cast<VLPopupView*> (child));
        return popups;
    }

    // Where the label's look draws each character of its text: the framework's own layout, as
    // the default look lays out a label.
    juce::GlyphArrangement glyphsOf (const juce::Label& label)
    {
        const auto area = label.getBorderSize().subtractedFrom (label.getLocalBounds()).toFloat();
        const auto font = label.getFont();
        juce::GlyphArrangement glyphs;
        glyphs.addFittedText (font, label.getText(), area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                              label.getJustificationType(), juce::jmax (1, (int) (area.getHeight() / font.getHeight())),
                              label.getMinimumHorizontalScale());
        return glyphs;
    }

    // A file that claims to be audio and is not.
    juce::File brokenSample (const juce::String& name)
    {
        auto file = getTestHome().getChildFile ("fixtures").getChildFile (name);
        file.getParentDirectory().createDirectory();
        file.replaceWithText ("not a sound");
        return file;
    }
}

class VLPopups : public EditorFixture
{
};

TEST_F (VLPopups, twoFailedLoadsGiveTwoPopupsDismissedOneByOne)
{
    auto& e = editor();
    manager().getTrack (0).loadSample (brokenSample ("Broken Kick.wav"));
    manager().getTrack (2).loadSample (brokenSample ("Broken Snare.wav"));

    ASSERT_TRUE (pumpUntil ([&] { return popupsOf (e).size() == 2; }));
    EXPECT_TRUE (e.popupMask->isVisible());

    auto popups = popupsOf (e);
    juce::StringArray texts;
    for (auto* popup : popups)
    {
        EXPECT_EQ (popup->message, VLPopupView::sampleLoadFailed);
        EXPECT_EQ (popup->getBounds(), e.getLocalBounds());
        texts.add (popup->messageLabel->getText());
    }
    texts.sort (false);
    EXPECT_EQ (texts[0], "Unable to load sample file:\r\n\r\nBroken Kick.wav");
    EXPECT_EQ (texts[1], "Unable to load sample file:\r\n\r\nBroken Snare.wav");

    // The newer pop-up lies in front; "Ok" dismisses it and the mask stays for the other.
    click (*popups.back()->okButton);
    ASSERT_TRUE (pumpUntil ([&] { return popupsOf (e).size() == 1; }));
    EXPECT_TRUE (e.popupMask->isVisible());

    // Escape dismisses like "Ok"; the last one takes the mask with it.
    pressKey (juce::KeyPress (juce::KeyPress::escapeKey));
    ASSERT_TRUE (pumpUntil ([&] { return popupsOf (e).empty(); }));
    EXPECT_FALSE (e.popupMask->isVisible());
}

TEST_F (VLPopups, aFailedImportNamesTheFileAndBlocksTheEditorUntilDismissed)
{
    auto& e = editor();
    e.samplesPanel->onImportError ("Field Recording");

    auto popups = popupsOf (e);
    ASSERT_EQ (popups.size(), 1u);
    EXPECT_EQ (popups[0]->message, VLPopupView::sampleImportFailed);
    EXPECT_EQ (popups[0]->messageLabel->getText(), "Unable to import sample:\r\n\r\nField Recording");
    EXPECT_TRUE (popups[0]->isCurrentlyModal());

    // While it is up, the editor's buttons do nothing.
    click (*e.headerPanel->settingsButton);
    finishAnimations();
    EXPECT_EQ (e.currentExtraPanel, VLEditor::ExtraPanel::none);

    click (*popups[0]->okButton);
    ASSERT_TRUE (pumpUntil ([&] { return popupsOf (e).empty(); }));
    EXPECT_FALSE (e.popupMask->isVisible());

    click (*e.headerPanel->settingsButton);
    finishAnimations();
    EXPECT_EQ (e.currentExtraPanel, VLEditor::ExtraPanel::settings);
}

TEST_F (VLPopups, aPopupCoversTheEditorAtEverySizeAndItsOkStaysInReach)
{
    auto& e = editor();
    e.samplesPanel->onImportError ("Field Recording");
    ASSERT_EQ (popupsOf (e).size(), 1u);
    auto& popup = *popupsOf (e)[0];

    const auto expectCovered = [&] (const char* when)
    {
        SCOPED_TRACE (when);
        EXPECT_EQ (popup.getBounds(), e.getLocalBounds());
        EXPECT_TRUE (popup.getLocalBounds().contains (popup.okButton->getBounds()));
    };

    // A host resize, a collapse set from elsewhere (a state load) and a smaller window.
    e.setSize (640, 480);
    expectCovered ("host resize");
    manager().setCollapsed (true);
    ASSERT_TRUE (finishAnimations());
    expectCovered ("collapsed");
    e.setSize (512, 384);
    pumpFor (20);
    expectCovered ("smaller window");

    click (*popup.okButton);
    EXPECT_TRUE (pumpUntil ([&] { return popupsOf (e).empty(); }));
}

// A damaged "presets.xml" or "kits.xml" is kept aside and a fresh one written: the user hears of
// each once, with the kept file's path, from the first editor on screen after it or the open one.
TEST_F (VLPopups, aDamagedLibraryFileIsToldOnceWithThePathItIsKeptAt)
{
    const auto data = manager().dataFolder;
    const auto keptPresets = data.getChildFile ("presets.xml.bad"), keptKits = data.getChildFile ("kits.xml.bad");
    const auto told = [] (const juce::File& kept) { return "Damaged file kept as:\r\n\r\n" + kept.getFullPathName(); };
    const auto shownTexts = [] (VLEditor& e) {
        juce::StringArray texts;
        for (auto* popup : popupsOf (e))
        {
            EXPECT_EQ (popup->message, VLPopupView::damagedFileKept);
            texts.add (popup->messageLabel->getText());
        }
        texts.sort (false);
        return texts.joinIntoString ("|");
    };

    // Damaged before the instance starts: both are kept when the processor is made, before any editor.
    harnessPtr.reset();
    ASSERT_TRUE (data.getChildFile ("presets.xml").replaceWithText ("<VelmorashenKorvanti_Presets><Preset"));
    ASSERT_TRUE (data.getChildFile ("kits.xml").replaceWithText ("not a kit"));
    harnessPtr = std::make_unique<EditorHarness>();

    auto* e = &editor();
    ASSERT_TRUE (pumpUntil ([&] { return popupsOf (*e).size() == 2; }));
    EXPECT_EQ (shownTexts (*e), told (keptKits) + "|" + told (keptPresets));
    EXPECT_EQ (keptPresets.loadFileAsString(), "<VelmorashenKorvanti_Presets><Preset");
    EXPECT_EQ (keptKits.loadFileAsString(), "not a kit");
    EXPECT_TRUE (e->popupMask->isVisible());

    for (int open = 2; open > 0; --open)
    {
        click (*popupsOf (*e).back()->okButton);
        ASSERT_TRUE (pumpUntil ([&] { return (int) popupsOf (*e).size() == open - 1; }));
    }
    EXPECT_FALSE (e->popupMask->isVisible());

    // The next editor of this instance does not tell it again.
    harness().closeEditor();
    harness().openEditor();
    e = &editor();
    pumpFor (100);
    EXPECT_TRUE (popupsOf (*e).empty());

    // Damaged while the editor is open, found by a re-read (the standalone application's resume):
    // told at once.
    ASSERT_TRUE (keptKits.deleteFile());
    ASSERT_TRUE (data.getChildFile ("kits.xml").replaceWithText ("<VelmorashenKorvanti_Kits"));
    manager().loadKitsFromStorage();
    EXPECT_EQ (shownTexts (*e), told (keptKits));
    click (*popupsOf (*e).back()->okButton);
    EXPECT_TRUE (pumpUntil ([&] { return popupsOf (*e).empty(); }));

    keptPresets.deleteFile();
    keptKits.deleteFile();
}

// A name too long for the box never pushes the heading out of view: the heading shows whole and
// the name is cut to what fits, ending in "...", at both editor sizes.
TEST_F (VLPopups, aLongNameIsCutWithAnEllipsisAndTheHeadingStaysInView)
{
    auto& e = editor();
    const juce::String heading ("Unable to import sample:\r\n\r\n");
    const auto name = "AC" + juce::String::repeatedString ("L", 248);
    e.samplesPanel->onImportError (name);
    ASSERT_EQ (popupsOf (e).size(), 1u);
    auto& label = *popupsOf (e)[0]->messageLabel;

    for (const bool collapsed : { false, true })
    {
        manager().setCollapsed (collapsed);
        ASSERT_TRUE (finishAnimations());
        SCOPED_TRACE (juce::String (e.getWidth()) + " x " + juce::String (e.getHeight()));
        EXPECT_EQ (e.getWidth(), collapsed ? 820 : 1024);

        const auto text = label.getText();
        ASSERT_TRUE (text.startsWith (heading + "AC"));
        EXPECT_TRUE (text.endsWith ("..."));
        EXPECT_TRUE (name.startsWith (text.substring (heading.length()).dropLastCharacters (3)));

        const auto glyphs = glyphsOf (label);
        ASSERT_EQ (glyphs.getNumGlyphs(), text.length());
        const auto bounds = label.getLocalBounds().toFloat();
        EXPECT_TRUE (bounds.contains (glyphs.getBoundingBox (0, heading.length(), false))) << "the heading";
        EXPECT_TRUE (bounds.contains (glyphs.getBoundingBox (0, -1, false))) << "the whole text";
    }
}
