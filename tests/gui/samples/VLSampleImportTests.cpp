// "Import Audio" on the real editor: the chooser is answered in place of a dialog, the rest is
// the real gesture, the real worker and the real User folder.
#include "gui/samples/VLSampleFixtures.h"

#include "engine/VLInMemoryAudio.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace VLTest;

namespace
{
    juce::MemoryBlock bytesOf (const juce::File& file)
    {
        juce::MemoryBlock data;
        file.loadFileAsData (data);
        return data;
    }

    // Remembers whether the component was ever shown.
    struct ShownWatcher : juce::ComponentListener
    {
        explicit ShownWatcher (juce::Component& c) : component (c) { component.addComponentListener (this); }
        ~ShownWatcher() override { component.removeComponentListener (this); }
        void componentVisibilityChanged (juce::Component& c) override { shown = shown || c.isVisible(); }

        juce::Component& component;
        bool shown = false;
    };

    // Holds an import after each block it copies until released, or until it is asked to stop
    // the way a pool asks (a new import, a closing panel).
    struct ImportHold
    {
        void operator()()
        {
            ++blocks;
            while (! release.wait (5))
                if (auto* job = juce::ThreadPoolJob::getCurrentThreadPoolJob(); job != nullptr && job->shouldExit())
                    return;
        }

        juce::WaitableEvent release { true };
        std::atomic<int> blocks { 0 };
    };

    class VLSampleImport : public EditorFixture
    {
    protected:
        VLSamplesPanel& panel() { return *editor().samplesPanel; }
        juce::File user() { return manager().userSamplesFolder; }
        juce::File fixtures() { return getTestHome().getChildFile ("fixtures"); }

        // The chooser answers with url at once, so the import has started when the click
        // returns; tests never open a dialog.
        void answerChooserWith (const juce::URL& url)
        {
            panel().chooseImportSource = [url] (juce::FileChooser&, std::function<void (const juce::URL&)> answer)
            {
                answer (url);
            };
        }

        // A real click on "Import Audio" of the track's panel, answered with url.
        void clickImport (int track, const juce::URL& url)
        {
            answerChooserWith (url);
            click (editor().controlPanel->sampleButtons[(size_t) track]);
            click (*panel().importButton);
        }

        bool importRunning() { return panel().importPanel->job != nullptr; }
        bool waitForImportToEnd() { return pumpUntil ([&] { return ! importRunning(); }, 10000); }

        // Every name in the User folder, hidden ones and subfolders included.
        juce::StringArray userContents()
        {
            juce::StringArray names;
            for (const auto& entry : juce::RangedDirectoryIterator (user(), true, "*", juce::File::findFilesAndDirectories))
                names.add (entry.getFile().getRelativePathFrom (user()));
            names.sort (false);
            return names;
        }

        juce::String popupText()
        {
            for (auto* child : editor().getChildren())
                if (auto* popup = dynamic_cast<VLPopupView*> (child))
                    return popup->messageLabel->getText();
            return {};
        }

        // A fixture path joined by hand: getChildFile would read a leading "~" as a home folder.
        juce::File hostile (const juce::String& name)
        {
            return juce::File (fixtures().getFullPathName() + "/hostile/" + name);
        }

        // Dismisses the error pop-up shown now.
        void dismissPopup()
        {
            if (auto* popup = dynamic_cast<VLPopupView*> (editor().findChildWithID ("popup")))
                click (*popup->okButton);
            ASSERT_TRUE (pumpUntil ([&] { return countChildrenWithId (editor(), "popup") == 0; }));
        }

        // The import's result: the pop-up's text once it ended ("" for none).
        juce::String importAndWait (int track, const juce::File& source)
        {
            clickImport (track, juce::URL (source));
            EXPECT_TRUE (waitForImportToEnd());
            pumpFor (50);
            const auto text = popupText();
            if (text.isNotEmpty())
                dismissPopup();
            return text;
        }

        // Shows the User tab of the browser, which lists the folder.
        void listUser (int track = 0)
        {
            if (! panel().isVisible())
                click (editor().controlPanel->sampleButtons[(size_t) track]);
            if (! panel().tabs->isVisible())
                click (*panel().loadSampleButton);
            click (*panel().tabs->getTabbedButtonBar().getTabButton (0));
            click (*panel().tabs->getTabbedButtonBar().getTabButton (1));
        }

        // A source big enough for many blocks.
        juce::File bigSource (const juce::String& name)
        {
            return SampleFixtures::writeHit (fixtures().getChildFile (name), 300.0f, 48000 * 4);
        }
    };
}

TEST_F (VLSampleImport, aGoodFileIsCopiedWholeAndLoadedWithoutTheOverlay)
{
    const auto source = SampleFixtures::writeHit (fixtures().getChildFile ("Crash Big.wav"));
    ShownWatcher overlay (*panel().importPanel);

    clickImport (1, juce::URL (source));
    ASSERT_TRUE (waitForImportToEnd());

    const auto copy = user().getChildFile ("Crash Big.wav");
    EXPECT_EQ (bytesOf (copy), bytesOf (source));
    EXPECT_EQ (userContents(), juce::StringArray ({ "Crash Big.wav" }));
    EXPECT_TRUE (pumpUntil ([&] { return manager().getTrack (1).sample->isLoaded(); }));
    EXPECT_EQ (manager().getTrack (1).sample->getFile(), copy);
    EXPECT_FALSE (manager().getTrack (0).sample->isLoaded());

    pumpFor (200);
    EXPECT_FALSE (overlay.shown);
    EXPECT_EQ (countChildrenWithId (editor(), "popup"), 0);
    EXPECT_TRUE (panel().isVisible());
}

TEST_F (VLSampleImport, aSameNamedFileIsReplacedOnlyWhenTheCopyIsComplete)
{
    const auto old = SampleFixtures::writeHit (user().getChildFile ("Ride.wav"), 100.0f, 2000);
    const auto oldBytes = bytesOf (old);
    const auto source = bigSource ("Ride.wav");

    // Cancelled half way: the old file is untouched and nothing else is left.
    ImportHold hold;
    panel().onImportBlockCopied = std::ref (hold);
    clickImport (2, juce::URL (source));
    ASSERT_TRUE (pumpUntil ([&] { return panel().importPanel->isVisible(); })) << "a held import shows the overlay";
    EXPECT_EQ (panel().importPanel->fileName, "Ride");

    click (*panel().importPanel->cancelButton);
    hold.release.signal();
    ASSERT_TRUE (waitForImportToEnd());
    EXPECT_FALSE (panel().importPanel->isVisible());
    EXPECT_EQ (bytesOf (old), oldBytes);
    EXPECT_EQ (userContents(), juce::StringArray ({ "Ride.wav" }));
    EXPECT_FALSE (manager().getTrack (2).sample->isLoaded());
    EXPECT_EQ (countChildrenWithId (editor(), "popup"), 0);

    // Completed: the new file takes the name.
    panel().onImportBlockCopied = nullptr;
    click (*panel().importButton);
    ASSERT_TRUE (waitForImportToEnd());
    EXPECT_EQ (bytesOf (old), bytesOf (source));
    EXPECT_EQ (userContents(), juce::StringArray ({ "Ride.wav" }));
    EXPECT_TRUE (pumpUntil ([&] { return manager().getTrack (2).sample->isLoaded(); }));
}

TEST_F (VLSampleImport, aSourceThatCannotBeReadIsReportedAndDeletesNothing)
{
    // Each source shares its name with a sample already in the User folder.
    const auto missing = fixtures().getChildFile ("Snare.wav");
    const auto folder = fixtures().getChildFile ("Folder/Hat.wav");
    folder.createDirectory();
    const auto pipe = fixtures().getChildFile ("Clap.wav");
    ASSERT_EQ (::mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);

    const std::pair<juce::File, juce::String> cases[] = { { missing, "Snare" }, { folder, "Hat" }, { pipe, "Clap" } };
    const auto kept = SampleFixtures::fill (user(), { "Snare.wav", "Hat.wav", "Clap.wav" });
    juce::Array<juce::MemoryBlock> before;
    for (const auto& f : kept)
        before.add (bytesOf (f));

    for (const auto& [source, name] : cases)
    {
        SCOPED_TRACE (name);
        clickImport (0, juce::URL (source));
        ASSERT_TRUE (pumpUntil ([&] { return countChildrenWithId (editor(), "popup") == 1; }));
        EXPECT_EQ (popupText(), "Unable to import sample:\r\n\r\n" + name);

        auto* popup = dynamic_cast<VLPopupView*> (editor().findChildWithID ("popup"));
        click (*popup->okButton);
        ASSERT_TRUE (pumpUntil ([&] { return countChildrenWithId (editor(), "popup") == 0; }));
    }

    for (int i = 0; i < kept.size(); ++i)
        EXPECT_EQ (bytesOf (kept[i]), before[i]) << kept[i].getFileName();
    EXPECT_EQ (userContents(), juce::StringArray ({ "Clap.wav", "Hat.wav", "Snare.wav" }));
    EXPECT_FALSE (manager().getTrack (0).sample->isLoaded());
}

TEST_F (VLSampleImport, aFolderInTheWayOfTheCopyFailsAndStaysWhole)
{
    const auto blocked = user().getChildFile ("Tom.wav");
    const auto inside = SampleFixtures::writeHit (blocked.getChildFile ("keep.wav"));
    const auto source = SampleFixtures::writeHit (fixtures().getChildFile ("Tom.wav"));

    clickImport (3, juce::URL (source));
    ASSERT_TRUE (pumpUntil ([&] { return countChildrenWithId (editor(), "popup") == 1; }));
    EXPECT_EQ (popupText(), "Unable to import sample:\r\n\r\nTom");
    EXPECT_TRUE (inside.existsAsFile());
    EXPECT_EQ (userContents(), juce::StringArray ({ "Tom.wav", "Tom.wav/keep.wav" }));
    EXPECT_FALSE (manager().getTrack (3).sample->isLoaded());
}

TEST_F (VLSampleImport, hostileNamesLandInsideTheUserFolderAndOnlyLocalFilesAreRead)
{
    const juce::String longStem = juce::String::repeatedString ("Ride", 50);
    const std::pair<juce::String, juce::String> cases[] = {
        { "~root.wav", "~root.wav" },
        { "Kick:01?.wav", "Kick:01?.wav" },
        { "a\\..\\..\\b.wav", "a....b.wav" },
        { longStem + ".wav", longStem + ".wav" },
    };

    juce::StringArray expected;

    for (const auto& [sourceName, landed] : cases)
    {
        SCOPED_TRACE (sourceName);
        const auto source = SampleFixtures::writeHit (hostile (sourceName));
        ASSERT_TRUE (source.existsAsFile());

        clickImport (0, juce::URL (source));
        ASSERT_TRUE (waitForImportToEnd());
        EXPECT_EQ (bytesOf (juce::File (user().getFullPathName() + "/" + landed)), bytesOf (source));
        expected.add (landed);
    }

    expected.sort (false);
    EXPECT_EQ (userContents(), expected);
    EXPECT_EQ (countChildrenWithId (editor(), "popup"), 0);

    // A name without an audio extension never lands.
    const auto unnamed = SampleFixtures::writeHit (hostile ("???"));
    clickImport (0, juce::URL (unnamed));
    ASSERT_TRUE (pumpUntil ([&] { return countChildrenWithId (editor(), "popup") == 1; }));
    EXPECT_EQ (popupText(), "Unable to import sample:\r\n\r\n???");
    click (*dynamic_cast<VLPopupView*> (editor().findChildWithID ("popup"))->okButton);

    // A network address is never opened: it fails as unreadable and nobody is called.
    juce::StreamingSocket server;
    ASSERT_TRUE (server.createListener (0, "127.0.0.1"));
    const auto address = "http://127.0.0.1:" + juce::String (server.getBoundPort()) + "/Loop.wav";
    clickImport (0, juce::URL (address));
    ASSERT_TRUE (pumpUntil ([&] { return countChildrenWithId (editor(), "popup") == 1; }));
    EXPECT_EQ (popupText(), "Unable to import sample:\r\n\r\nLoop");
    EXPECT_EQ (server.waitUntilReady (true, 300), 0) << "something connected";
    EXPECT_EQ (userContents(), expected);
}

TEST_F (VLSampleImport, aResultOfASupersededImportLeavesTheNewerOneAlone)
{
    const auto first = bigSource ("First.wav");
    const auto second = bigSource ("Second.wav");

    ImportHold firstHold;
    panel().onImportBlockCopied = std::ref (firstHold);
    clickImport (1, juce::URL (first));
    ASSERT_TRUE (pumpUntil ([&] { return panel().importPanel->isVisible(); }));
    const auto superseded = panel().importPanel->job;

    // The overlay covers "Import Audio"; a second import starts the way the chooser starts one.
    ImportHold secondHold;
    panel().onImportBlockCopied = std::ref (secondHold);
    panel().importSample (juce::URL (second));
    ASSERT_TRUE (pumpUntil ([&] { return superseded->finished.load(); }));
    pumpFor (200);

    EXPECT_NE (panel().importPanel->job, nullptr);
    EXPECT_NE (panel().importPanel->job, superseded);
    EXPECT_TRUE (panel().importPanel->isVisible());
    EXPECT_EQ (panel().importPanel->fileName, "Second");

    secondHold.release.signal();
    ASSERT_TRUE (waitForImportToEnd());
    EXPECT_FALSE (panel().importPanel->isVisible());
    EXPECT_TRUE (pumpUntil ([&] { return manager().getTrack (1).sample->isLoaded(); }));
    EXPECT_EQ (manager().getTrack (1).sample->getFile(), user().getChildFile ("Second.wav"));
    EXPECT_EQ (userContents(), juce::StringArray ({ "Second.wav" }));
    EXPECT_EQ (countChildrenWithId (editor(), "popup"), 0);
}

TEST_F (VLSampleImport, closingTheEditorDuringAnImportStopsItAndLeavesTheFolderAsItWas)
{
    const auto old = SampleFixtures::writeHit (user().getChildFile ("Pad.wav"), 100.0f, 2000);
    const auto oldBytes = bytesOf (old);

    ImportHold hold;
    panel().onImportBlockCopied = std::ref (hold);
    clickImport (0, juce::URL (bigSource ("Pad.wav")));
    ASSERT_TRUE (pumpUntil ([&] { return hold.blocks > 0; }));

    harness().closeEditor();
    pumpFor (200);

    EXPECT_EQ (bytesOf (old), oldBytes);
    EXPECT_EQ (userContents(), juce::StringArray ({ "Pad.wav" }));
    EXPECT_FALSE (manager().getTrack (0).sample->isLoaded());
}

// Two different files never end up under one name: a name this system takes is kept as it is,
// and one that had to change takes a free name rather than replace a file, which may have come
// from another name (one at the limit of a name's bytes shortened to make room for the number).
// The same source again still replaces its own copy.
TEST_F (VLSampleImport, differentSourcesNeverReplaceEachOthersCopy)
{
    const auto ls = [] (int n) { return juce::String::repeatedString ("L", n); };
    const std::pair<juce::File, juce::String> imports[] = {
        { SampleFixtures::writeHit (hostile ("Snare1.wav"), 100.0f), "Snare1.wav" },
        { SampleFixtures::writeHit (hostile ("Snare;1.wav"), 200.0f), "Snare;1.wav" },
        { SampleFixtures::writeHit (hostile ("Snare\x01" "1.wav"), 300.0f), "Snare1 (2).wav" },
        { SampleFixtures::writeHit (hostile ("Snare\x02" "1.wav"), 400.0f), "Snare1 (3).wav" },
        { SampleFixtures::writeHit (hostile ("AC" + ls (248) + ".wav"), 600.0f), "AC" + ls (248) + ".wav" },
        { SampleFixtures::writeHit (hostile ("AC\\" + ls (248) + ".wav"), 700.0f), "AC" + ls (245) + " (2).wav" },
    };

    juce::StringArray expected;

    for (const auto& [source, landed] : imports)
    {
        SCOPED_TRACE (landed);
        EXPECT_EQ (importAndWait (1, source), "");
        EXPECT_TRUE (pumpUntil ([&] { return manager().getTrack (1).sample->getFile() == user().getChildFile (landed); }));
        expected.add (landed);
    }

    for (const auto& [source, landed] : imports)
        EXPECT_EQ (bytesOf (user().getChildFile (landed)), bytesOf (source)) << landed;

    SampleFixtures::writeHit (imports[0].first, 500.0f);
    EXPECT_EQ (importAndWait (1, imports[0].first), "");
    EXPECT_EQ (bytesOf (user().getChildFile ("Snare1.wav")), bytesOf (imports[0].first));

    expected.sort (false);
    EXPECT_EQ (userContents(), expected);
}

// Only what a load will open takes a name in the library: anything else is reported and
// leaves the folder, a file of the same name and the track as they were.
TEST_F (VLSampleImport, aFileThatDoesNotOpenAsAudioIsRefusedAndChangesNothing)
{
    const auto kept = SampleFixtures::writeHit (user().getChildFile ("Snare.wav"));
    const auto keptBytes = bytesOf (kept);
    const auto playing = SampleFixtures::writeHit (fixtures().getChildFile ("Kick.wav"));
    ASSERT_TRUE (harness().rig().loadSample (2, playing));

    const auto text = [&] (const char* name, const char* content)
    {
        const auto file = fixtures().getChildFile (name);
        file.replaceWithText (content);
        return file;
    };

    // A sound, but larger than a load takes (a sparse file, so it costs no disk): refused
    // before a byte of it is copied.
    const auto huge = playing.getSiblingFile ("Huge.wav");
    ASSERT_TRUE (playing.copyFileTo (huge));
    ASSERT_EQ (::truncate (huge.getFullPathName().toRawUTF8(), (off_t) VLInMemoryAudio::maxFileBytes + 1), 0);

    const juce::File sources[] = {
        text ("notaudio.wav", "Dear drummer, this is not a sound."),
        text ("Snare.wav", "Neither is this."),
        text ("Empty.wav", ""),
        // A sound, but not what its name says: the load would not open it either.
        playing.getSiblingFile ("Swapped.aif"),
        huge,
    };
    ASSERT_TRUE (playing.copyFileTo (sources[3]));

    std::atomic<int> blocksCopied { 0 };
    panel().onImportBlockCopied = [&blocksCopied] { ++blocksCopied; };

    for (const auto& source : sources)
    {
        SCOPED_TRACE (source.getFileName());
        const int copiedBefore = blocksCopied;
        EXPECT_EQ (importAndWait (2, source), "Unable to import sample:\r\n\r\n" + source.getFileNameWithoutExtension());

        if (source == huge)
            EXPECT_EQ (blocksCopied, copiedBefore);
    }

    panel().onImportBlockCopied = nullptr;

    EXPECT_EQ (userContents(), juce::StringArray ({ "Snare.wav" }));
    EXPECT_EQ (bytesOf (kept), keptBytes);
    EXPECT_TRUE (manager().getTrack (2).sample->isLoaded());
    EXPECT_EQ (manager().getTrack (2).sample->getFile(), playing);
}

// Temporaries of imports that died (a crash, a kill) go when the User folder is listed or an
// import starts; one that a live import holds, in another instance or this one, stays, and so
// does everything that is not this program's temporary.
TEST_F (VLSampleImport, temporariesNoImportHoldsGoWhenTheFolderIsListedOrAnImportStarts)
{
    const auto leave = [&] (const char* name)
    {
        const auto file = user().getChildFile (name);
        file.replaceWithText ("half a sample");
        return file;
    };

    for (const auto* name : { ".import-xyz.part", "import-12ab.part", ".import-12ab.partial", ".import-.part", "Kick.wav" })
        leave (name);

    // Another instance's import, still writing: it holds its lock.
    const auto held = leave (".import-00c0ffee.part");
    const int handle = ::open (held.getFullPathName().toRawUTF8(), O_RDWR);
    ASSERT_EQ (::flock (handle, LOCK_EX | LOCK_NB), 0);
    auto expected = userContents();

    for (const bool byImport : { true, false })
    {
        SCOPED_TRACE (byImport ? "an import starts" : "the folder is listed");
        leave (".import-1a2b3c.part");
        leave (".import-ffffffffffffffff.part");

        if (byImport)
        {
            EXPECT_EQ (importAndWait (0, SampleFixtures::writeHit (fixtures().getChildFile ("Tom.wav"))), "");
            expected.add ("Tom.wav");
            expected.sort (false);
        }
        else
        {
            listUser();
        }

        EXPECT_EQ (userContents(), expected);
    }

    // Once its process lets go, it is a leftover too.
    ::close (handle);
    listUser();
    EXPECT_FALSE (held.exists());

    // This instance's own running import keeps its temporary through a listing, and lands whole.
    click (*panel().backButton);
    ImportHold hold;
    panel().onImportBlockCopied = std::ref (hold);
    const auto source = bigSource ("Pad.wav");
    clickImport (0, juce::URL (source));
    ASSERT_TRUE (pumpUntil ([&] { return hold.blocks > 0; }));
    panel().updateSamplesList (false);
    hold.release.signal();
    ASSERT_TRUE (waitForImportToEnd());
    EXPECT_EQ (bytesOf (user().getChildFile ("Pad.wav")), bytesOf (source));
    EXPECT_EQ (countChildrenWithId (editor(), "popup"), 0);
}

// The overlay's first check and the dice's blink cascade are the panels' own timers: closing
// the editor inside their delays frees them and what they hold at once. (Left to the framework,
// they outlived the editor, and were never freed when the program ended first; the address
// sanitizer build sees that as a leak when this test ends.)
TEST_F (VLSampleImport, closingTheEditorInsideThePanelsDelaysLeavesNothingOfThemBehind)
{
    const auto source = bigSource ("Slow.wav");
    ImportHold hold;
    panel().onImportBlockCopied = std::ref (hold);
    click (editor().controlPanel->diceButton);
    clickImport (0, juce::URL (source));
    const std::weak_ptr<VLSamplesPanel::Import> import = panel().importPanel->job;
    ASSERT_FALSE (import.expired());

    harness().closeEditor();
    pumpFor (20);

    EXPECT_TRUE (import.expired()) << "the import record outlived its panel";
}
