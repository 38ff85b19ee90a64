// The modal pop-ups of failed sample loads and imports.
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
