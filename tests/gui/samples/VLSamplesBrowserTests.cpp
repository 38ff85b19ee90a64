// The sample browser driven by real gestures on the real editor: its views, both libraries,
// the loaded row's colour, previews, loading by double-click and deleting User samples.
#include "gui/samples/VLSampleFixtures.h"

#include "look/VLColours.h"

#include <unistd.h>

using namespace VLTest;

namespace
{
    // Each helper drives the panel through the same clicks a user would make, so the tests see the
    // editor's own handling rather than calls into the panel.
    class VLSamplesBrowser : public EditorFixture
    {
    protected:
        VLSamplesPanel& panel() { return *editor().samplesPanel; }

        // Opens the panel for a track with its sample button and shows the list of a library.
        VLSamplesPanel& browse (int track, bool factory = true)
        {
            click (editor().controlPanel->sampleButtons[(size_t) track]);
            click (*panel().loadSampleButton);
            // The tab is clicked explicitly because "Load Sample" reopens whichever tab was shown
            // last, so without this the list could belong to the other library.
            click (tab (factory ? 0 : 1));
            return panel();
        }

        // Index 0 is the Factory tab and 1 the User tab, matching browse's factory flag.
        juce::Component& tab (int index) { return *panel().tabs->getTabbedButtonBar().getTabButton (index); }

        // Gives nullptr when the list has no component for the row, for instance when that row is
        // scrolled out of view; callers that dereference it expect the row to exist.
        VLSamplesPanel::SamplesListItem* item (int row)
        {
            return dynamic_cast<VLSamplesPanel::SamplesListItem*> (panel().samplesList->getComponentForRowNumber (row));
        }

        juce::StringArray shownNames()
        {
            juce::StringArray names;
            for (int row = 0; row < panel().getNumRows(); ++row)
            {
                // Each row is scrolled into view first because the list only has row components
                // for rows on screen; a row still without one reads as "?", so a mismatch fails
                // the expectation instead of crashing.
                panel().samplesList->scrollToEnsureRowIsOnscreen (row);
                names.add (item (row) != nullptr ? item (row)->nameLabel->getText() : "?");
            }
            return names;
        }

        // The rows shown in the loaded colour.
        juce::StringArray markedNames()
        {
            juce::StringArray names;
            for (int row = 0; row < panel().getNumRows(); ++row)
            {
                panel().samplesList->scrollToEnsureRowIsOnscreen (row);
                // A row counts as marked only when its label's text colour equals
                // VLColours::gradientRight exactly.
                if (auto* i = item (row); i != nullptr
                    && i->nameLabel->findColour (juce::Label::textColourId) == VLColours::gradientRight)
                    names.add (i->nameLabel->getText());
            }
            return names;
        }

        // After a track is cleared this returns a default juce::File, which the remove test relies
        // on.
        juce::File sampleFile (int track) { return manager().getTrack (track).sample->getFile(); }
    };

    // True only when every component's visibility equals shown, so an empty list gives true.
    bool visible (std::initializer_list<juce::Component*> components, bool shown)
    {
        for (auto* c : components)
            if (c->isVisible() != shown)
                return false;
        return true;
    }
}

TEST_F (VLSamplesBrowser, aSampleButtonOpensTheStartViewLoadSampleBrowsesAndBackReturns)
{
    auto& p = panel();
    click (editor().controlPanel->sampleButtons[1]);
    ASSERT_TRUE (p.isShowing());
    EXPECT_EQ (p.trackIndex, 1);

    // Each pointer is cast to juce::Component* so the braced list deduces as one initializer_list
    // type despite the different button classes.
    const auto startView = { (juce::Component*) p.loadSampleButton.get(), (juce::Component*) p.importButton.get(),
                             (juce::Component*) p.clearSampleButton.get(), (juce::Component*) p.closeTextButton.get() };
    const auto browserView = { (juce::Component*) p.tabs.get(), (juce::Component*) p.backButton.get(),
                               (juce::Component*) p.closeButton.get() };

    EXPECT_TRUE (visible (startView, true));
    EXPECT_TRUE (visible (browserView, false));

    click (*p.loadSampleButton);
    EXPECT_TRUE (visible (browserView, true));
    // The first "Load Sample" opens the Factory tab.
    EXPECT_TRUE (p.showingFactory);

    click (*p.backButton);
    EXPECT_TRUE (visible (browserView, false));
    EXPECT_TRUE (p.isShowing());

    // The tab last shown is the one "Load Sample" opens.
    click (*p.loadSampleButton);
    click (tab (1));
    click (*p.backButton);
    click (*p.loadSampleButton);
    EXPECT_FALSE (p.showingFactory);

    click (*p.closeButton);
    EXPECT_FALSE (p.isVisible());
    // Closing the browser also resets the editor's extra-panel state, not just the panel's
    // visibility.
    EXPECT_EQ (editor().currentExtraPanel, VLEditor::ExtraPanel::none);

    // "CLOSE" on the start view closes it too (it presses the close button, which acts a
    // message later).
    click (editor().controlPanel->sampleButtons[0]);
    click (*p.closeTextButton);
    // The close takes effect a message later, so the check pumps until the panel hides.
    EXPECT_TRUE (pumpUntil ([&] { return ! p.isVisible(); }));
}

TEST_F (VLSamplesBrowser, bothTabsListTheirLibraryFromSubfoldersSortedByFullPathIgnoringCase)
{
    SampleFixtures::fill (manager().factorySamplesFolder, { "toms/Tom B.wav", "Kicks/KICK.WAV", "kicks/Alpha.wav",
                                                            "Snares/Snare.Aif", "Kicks/Sub/Deep.wav" });
    SampleFixtures::fill (manager().userSamplesFolder, { "zz.wav", "Mine/Take.AIFF" });
    // A non-audio file in a library folder is skipped, leaving five rows from the five sound
    // files.
    manager().factorySamplesFolder.getChildFile ("Kicks/readme.txt").replaceWithText ("not a sample");

    auto& p = browse (0, true);
    // "Kicks" and "kicks" are two folders here; their files mix as their full paths sort.
    EXPECT_EQ (shownNames(), juce::StringArray ({ "Alpha", "KICK", "Deep", "Snare", "Tom B" }));
    // Factory rows hide the remove button, while every User row shows one.
    for (int row = 0; row < p.getNumRows(); ++row)
        EXPECT_FALSE (item (row)->removeButton->isVisible());

    click (tab (1));
    EXPECT_FALSE (p.showingFactory);
    EXPECT_EQ (shownNames(), juce::StringArray ({ "Take", "zz" }));
    for (int row = 0; row < p.getNumRows(); ++row)
        EXPECT_TRUE (item (row)->removeButton->isShowing());

    click (tab (0));
    // Going back to Factory lists its five rows again rather than keeping the User list.
    EXPECT_EQ (p.getNumRows(), 5);
}

TEST_F (VLSamplesBrowser, theLoadedSampleIsMarkedAndTheMarkFollowsTheTrackTheEditorRetargets)
{
    // fill returns the files in the order given, so library[2] is Hat.wav.
    const auto library = SampleFixtures::fill (manager().factorySamplesFolder, { "Kick.wav", "Snare.wav", "Hat.wav" });
    ASSERT_TRUE (harness().rig().loadSample (0, library[0]));
    ASSERT_TRUE (harness().rig().loadSample (2, library[2]));

    browse (0);
    EXPECT_EQ (markedNames(), juce::StringArray ({ "Kick" }));

    // Retargeted while browsing: the list stays and marks the new track's sample.
    click (editor().controlPanel->sampleButtons[2]);
    EXPECT_TRUE (panel().tabs->isVisible());
    EXPECT_EQ (markedNames(), juce::StringArray ({ "Hat" }));

    // Track 1 has nothing loaded, so no row is marked.
    click (editor().controlPanel->sampleButtons[1]);
    EXPECT_TRUE (markedNames().isEmpty());
}

TEST_F (VLSamplesBrowser, aDoubleClickLoadsTheRowIntoThePanelsTrackAndClosesIt)
{
    const auto library = SampleFixtures::fill (manager().factorySamplesFolder, { "Kick.wav", "Snare.wav" });
    auto& p = browse (3);

    // With the rows sorted as Kick, Snare, row 1 is Snare.wav, which is library[1].
    doubleClick (*item (1), item (1)->nameLabel->getBounds().getCentre().toFloat());
    EXPECT_TRUE (pumpUntil ([&] { return manager().getTrack (3).sample->isLoaded(); }));
    EXPECT_EQ (sampleFile (3), library[1]);
    EXPECT_TRUE (pumpUntil ([&] { return ! p.isVisible(); }));
    EXPECT_EQ (editor().currentExtraPanel, VLEditor::ExtraPanel::none);

    // Below the last row there is nothing to load: the track keeps its sample, the panel stays.
    browse (3);
    // Twenty pixels below the bottom of row 1, the last of the two rows.
    const auto below = item (1)->getBoundsInParent().getBottom() + 20;
    doubleClick (*p.samplesList, { 30.0f, (float) below });
    pumpFor (200);
    EXPECT_EQ (sampleFile (3), library[1]);
    EXPECT_TRUE (manager().getTrack (3).sample->isLoaded());
    EXPECT_TRUE (p.isVisible());
    // The empty double-click must not open any pop-up either.
    EXPECT_EQ (countChildrenWithId (editor(), "popup"), 0);
}

TEST_F (VLSamplesBrowser, clearSampleEmptiesThePanelsTrackAndCloses)
{
    const auto library = SampleFixtures::fill (manager().factorySamplesFolder, { "Kick.wav" });
    ASSERT_TRUE (harness().rig().loadSample (1, library[0]));
    // Both tracks hold the same file, so the check below shows that clearing affects only the
    // panel's track.
    ASSERT_TRUE (harness().rig().loadSample (2, library[0]));

    click (editor().controlPanel->sampleButtons[1]);
    click (*panel().clearSampleButton);
    EXPECT_FALSE (manager().getTrack (1).sample->isLoaded());
    EXPECT_TRUE (manager().getTrack (2).sample->isLoaded());
    EXPECT_TRUE (pumpUntil ([&] { return ! panel().isVisible(); }));
}

TEST_F (VLSamplesBrowser, removingAUserSampleLoadedInTwoTracksClearsBothAndDeletesOnlyThatFile)
{
    const auto mine = SampleFixtures::fill (manager().userSamplesFolder, { "Clap.wav", "Kick.wav", "Snare.wav" });
    const auto factoryKick = SampleFixtures::fill (manager().factorySamplesFolder, { "Kick.wav" })[0];
    ASSERT_TRUE (harness().rig().loadSample (0, mine[1]));
    ASSERT_TRUE (harness().rig().loadSample (3, mine[1]));
    ASSERT_TRUE (harness().rig().loadSample (1, mine[2]));
    // A Factory file with the same name sits in track 2 to show that removal touches only the User
    // file.
    ASSERT_TRUE (harness().rig().loadSample (2, factoryKick));

    auto& p = browse (0, false);
    // In the sorted User list Clap, Kick, Snare, row 1 is Kick.wav, loaded in tracks 0 and 3.
    click (*item (1)->removeButton);

    EXPECT_FALSE (mine[1].exists());
    EXPECT_TRUE (mine[0].existsAsFile());
    EXPECT_TRUE (mine[2].existsAsFile());
    EXPECT_TRUE (factoryKick.existsAsFile());

    for (const int track : { 0, 3 })
    {
        EXPECT_FALSE (manager().getTrack (track).sample->isLoaded()) << track;
        EXPECT_EQ (sampleFile (track), juce::File()) << track;
    }
    EXPECT_EQ (sampleFile (1), mine[2]);
    EXPECT_EQ (sampleFile (2), factoryKick);

    // The list refreshes after the deletion rather than at once, so the row count is pumped for.
    EXPECT_TRUE (pumpUntil ([&] { return p.getNumRows() == 2; }));
    EXPECT_EQ (shownNames(), juce::StringArray ({ "Clap", "Snare" }));
    EXPECT_TRUE (p.isVisible());
}

TEST_F (VLSamplesBrowser, aRowThatBecameALinkOutOfTheUserFolderDeletesNothing)
{
    // The outside file shares the User file's name but lives outside the User folder.
    const auto outside = SampleFixtures::writeHit (getTestHome().getChildFile ("elsewhere/Precious.wav"));
    const auto mine = SampleFixtures::fill (manager().userSamplesFolder, { "Precious.wav" });
    juce::MemoryBlock before;
    ASSERT_TRUE (outside.loadFileAsData (before));

    browse (0, false);
    ASSERT_EQ (panel().getNumRows(), 1);

    // Swapped for a link after it was listed: the click must not reach the file it points at.
    ASSERT_TRUE (mine[0].deleteFile());
    // POSIX symlink returns 0 on success; the link replaces the listed file under the same path.
    ASSERT_EQ (::symlink (outside.getFullPathName().toRawUTF8(), mine[0].getFullPathName().toRawUTF8()), 0);
    click (*item (0)->removeButton);
    pumpFor (100);

    juce::MemoryBlock after;
    EXPECT_TRUE (outside.loadFileAsData (after));
    // The target's bytes must match exactly what they were before the click.
    EXPECT_EQ (after, before);
    // The link itself stays in place too.
    EXPECT_TRUE (mine[0].isSymbolicLink());
}

// Fault: a sample named in a script the embedded faces lack showed as blanks in the list, on
// its track's button and in the pop-up that reads a cut name in full.
TEST_F (VLSamplesBrowser, namesInOtherScriptsAreDrawnInTheListOnTheButtonAndInThePopUp)
{
    // Built through CharPointer_UTF8 so juce::String reads the bytes as UTF-8 rather than as
    // single-byte characters.
    const juce::String name (juce::CharPointer_UTF8 ("\xd0\x91\xd0\xb0\xd1\x80\xd0\xb0\xd0\xb1\xd0\xb0\xd0\xbd \xce\x9a\xcf\x8d\xce\xbc\xce\xb2\xce\xb1\xce\xbb\xce\xbf \xe2\x99\xaa"));
    SampleFixtures::writeHit (manager().userSamplesFolder.getChildFile (name + ".wav"));
    browse (1, false);
    ASSERT_EQ (shownNames(), juce::StringArray (name));
    auto& label = *item (0)->nameLabel;
    // inkOf is compared against a floor so a row whose glyphs come out blank fails the check.
    EXPECT_GT (inkOf (label, label.findColour (juce::Label::textColourId)), 80);

    doubleClick (*item (0), label.getBounds().getCentre().toFloat());
    ASSERT_TRUE (pumpUntil ([&] { return sampleFile (1).getFileNameWithoutExtension() == name && manager().getTrack (1).sample->isLoaded(); }));
    ASSERT_TRUE (pumpUntil ([&] { return ! panel().isVisible(); }));
    auto& button = editor().controlPanel->sampleButtons[1];
    // A name too long for the button shows as its first 12 characters followed by "..".
    ASSERT_TRUE (pumpUntil ([&] { return button.getButtonText() == name.substring (0, 12) + ".."; }));
    EXPECT_GT (inkOf (button, VLColours::whiteText, false), 60);

    auto& popUp = editor().controlPanel->sampleHoverPopUp;
    // Moving the pointer over the button brings up the pop-up that shows the name in full.
    mouseMove (button, centreOf (button));
    ASSERT_TRUE (pumpUntil ([&] { return popUp.isVisible(); }));
    EXPECT_GT (inkOf (popUp, VLColours::whiteText), 100);
}
