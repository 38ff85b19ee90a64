// The sample buttons: names and their pop-up, long press, drops, stepping through a folder,
// presses that end without a click; the export button.
#include "VLControlTestSupport.h"
#include "look/VLFonts.h"

using namespace VLTest;
using namespace VLTest::Control;
using Panel = VLEditor::ExtraPanel;

namespace
{
    // A folder of the test's own, so no other test's files are listed with its.
    juce::File soundFolder()
    {
        return getTestHome().getChildFile ("sounds").getChildFile (::testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    juce::File writeSound (const juce::String& fileName, AudioFileType type = AudioFileType::wav)
    {
        return writeAudioFile (soundFolder().getChildFile (fileName), type, 1, 48000.0, 4800,
                               [] (int, int) { return 0.25f; });
    }

    // Counts what a track's sample reports.
    struct SampleReports : VLSample::Listener
    {
        explicit SampleReports (VLSample& s) : sample (s) { sample.listeners.add (this); }
        ~SampleReports() override { sample.listeners.remove (this); }

        void fileLoadComplete (VLSample*, bool, juce::String) override { ++loads; }
        void fileCleared (VLSample*) override { ++clears; }

        VLSample& sample;
        int loads = 0, clears = 0;
    };
}

class VLSampleButtons : public EditorFixture
{
protected:
    VLControlPanel& p() { return panel (editor()); }
    VLSampleButton& button (int track) { return p().sampleButtons[(size_t) track]; }
    VLTrack& track (int t) { return manager().getTrack (t); }
    bool samplesPanelOpen() { return editor().currentExtraPanel == Panel::samples && editor().samplesPanel->isVisible(); }

    void load (int t, const juce::File& file) { ASSERT_TRUE (harness().rig().loadSample (t, file)); }

    // The file the track holds once a load started by a click has finished.
    juce::File fileAfter (int t, juce::Button& arrow)
    {
        SampleReports reports (*track (t).sample);
        click (arrow);
        pumpUntil ([&] { return reports.loads > 0; });
        return track (t).sample->getFile();
    }

    // A press on the button's text, where neither arrow lies.
    juce::Point<float> textPoint (int t) { return centreOf (button (t)); }
};

TEST_F (VLSampleButtons, longNamesAreCutAndReadInFullOverTheButton)
{
    struct Case
    {
        juce::String name, shown;
        bool popUp;
    };

    const Case cases[] = {
        { "Kick Thirteen", "Kick Thirteen", false },
        { "Snare Fourteen", "Snare Fourte..", true },
        { "KICK DEEP ROOM WIDE", "KICK DEEP RO..", true },
        { juce::CharPointer_UTF8 ("\xc3\x89\xc3\xa9\xc3\xa8\xc3\xaa\xc3\xab\xc3\x80\xc3\xa0\xc3\xa2\xc3\xa4\xc3\x94\xc3\xb4\xc3\xb6\xc3\x9b\xc3\xbc"),
          juce::CharPointer_UTF8 ("\xc3\x89\xc3\xa9\xc3\xa8\xc3\xaa\xc3\xab\xc3\x80\xc3\xa0\xc3\xa2\xc3\xa4\xc3\x94\xc3\xb4\xc3\xb6.."), true },
    };

    for (int t = 0; t < 4; ++t)
    {
        load (t, writeSound (cases[t].name + ".wav"));
        EXPECT_EQ (button (t).getButtonText(), cases[t].shown) << t;
    }

    auto& popUp = p().sampleHoverPopUp;

    // From a cut name to a short one and back: the pop-up follows every button.
    for (const int t : { 2, 0, 1, 3, 0 })
    {
        SCOPED_TRACE (t);
        mouseMove (button (t), textPoint (t));
        pumpFor (20);
        EXPECT_EQ (popUp.isVisible(), cases[t].popUp);

        if (cases[t].popUp)
        {
            EXPECT_EQ (popUp.text, cases[t].name);
            EXPECT_EQ (popUp.getPosition(), button (t).getPosition() + juce::Point<int> (30, 30));
            // The whole name fits between the pill's rounded ends, in the font it is drawn with.
            const auto font = VLFonts::wavehausBold ((float) popUp.getHeight() * 0.45f, 0.1f);
            EXPECT_GE ((float) popUp.getWidth(), font.getStringWidthFloat (cases[t].name) + (float) popUp.getHeight());
            EXPECT_LE ((float) popUp.getWidth(), font.getStringWidthFloat (cases[t].name) + (float) popUp.getHeight() + 2.0f);
        }
    }

    // A name wider than the editor: the pill stays inside it.
    load (2, writeSound (juce::String::repeatedString ("WIDE ", 40).trim() + ".wav"));
    mouseMove (button (2), textPoint (2));
    pumpFor (20);
    ASSERT_TRUE (popUp.isVisible());
    EXPECT_EQ (popUp.getX(), 0);
    EXPECT_EQ (popUp.getWidth(), editor().getWidth());
    EXPECT_EQ (popUp.getY(), button (2).getY() + 30);

    // Off the buttons, no pop-up.
    mouseMove (button (3), textPoint (3));
    mouseMove (p(), { 600.0f, 300.0f });
    pumpFor (20);
    EXPECT_FALSE (popUp.isVisible());
}

TEST_F (VLSampleButtons, aLongPressClearsOnceAndASecondIsNotLongEnough)
{
    load (2, writeSound ("Tom.wav"));
    {
        SampleReports reports (*track (2).sample);
        mouseDown (button (2), textPoint (2));
        pumpFor (1300);
        // Moving on after the long press still ends without a click.
        mouseDrag (button (2), textPoint (2) + juce::Point<float> (4.0f, 0.0f));
        mouseUp (button (2), textPoint (2) + juce::Point<float> (4.0f, 0.0f));
        pumpFor (50);

        EXPECT_EQ (reports.clears, 1);
        EXPECT_FALSE (track (2).sample->isLoaded());
        EXPECT_EQ (button (2).getButtonText(), "");
        EXPECT_FALSE (samplesPanelOpen());
    }

    load (2, writeSound ("Tom.wav"));
    mouseDown (button (2), textPoint (2));
    pumpFor (900);
    mouseUp (button (2), textPoint (2));
    pumpFor (50);
    EXPECT_TRUE (track (2).sample->isLoaded());
    EXPECT_TRUE (samplesPanelOpen());
    EXPECT_EQ (editor().samplesPanel->trackIndex, 2);
}

TEST_F (VLSampleButtons, aPressThatLeavesTheButtonEndsWithoutAClick)
{
    auto& b = button (1);
    const auto inside = textPoint (1);

    struct Path
    {
        const char* what;
        juce::Point<float> via;
        bool backInside;
    };

    const Path paths[] = {
        { "off and back", { inside.x, -40.0f }, true },
        { "off and released outside", { inside.x + (float) b.getWidth(), inside.y }, false },
        { "onto its own arrow and back", centreOf (b.nextButton).translated ((float) b.nextButton.getX(), 0.0f), true },
    };

    for (const auto& path : paths)
    {
        SCOPED_TRACE (path.what);
        mouseDown (b, inside);
        mouseDrag (b, path.via);
        const auto end = path.backInside ? inside : path.via;
        mouseDrag (b, end);
        mouseUp (b, end);
        pumpFor (50);
        EXPECT_FALSE (samplesPanelOpen());
        EXPECT_EQ (b.getState(), path.backInside ? juce::Button::buttonOver : juce::Button::buttonNormal);
    }

    // A press that stays is a click.
    click (b, inside);
    EXPECT_TRUE (samplesPanelOpen());
    EXPECT_EQ (editor().samplesPanel->trackIndex, 1);
}

TEST_F (VLSampleButtons, aDropLoadsTheFirstOfTheDroppedFiles)
{
    const auto first = writeSound ("Drop One.wav");
    const auto second = writeSound ("Drop Two.wav");
    const auto third = writeSound ("Drop Three.wav");

    auto& b = button (3);
    SampleReports reports (*track (3).sample);

    juce::ComponentPeer::DragInfo info;
    info.files = { first.getFullPathName(), second.getFullPathName(), third.getFullPathName() };
    info.position = editor().getLocalPoint (&b, centreOf (b)).roundToInt();

    auto* peer = editor().getPeer();
    ASSERT_NE (peer, nullptr);
    peer->handleDragMove (info);
    EXPECT_TRUE (b.dragOver);
    peer->handleDragDrop (info);

    ASSERT_TRUE (pumpUntil ([&] { return reports.loads > 0; }));
    EXPECT_FALSE (b.dragOver);
    pumpFor (200);
    EXPECT_EQ (reports.loads, 1);
    EXPECT_EQ (track (3).sample->getFile(), first);
    EXPECT_EQ (button (3).getButtonText(), "Drop One");
    // A successful load selects its track.
    EXPECT_EQ (manager().selectedTrack, 4);
}

TEST_F (VLSampleButtons, theArrowsStepThroughTheFoldersAudioFilesWhateverTheirCase)
{
    const auto clap = writeSound ("Clap.wav");
    const auto kick = writeSound ("KICK.WAV");
    const auto rim = writeSound ("Rim.aiff", AudioFileType::aiff);
    soundFolder().getChildFile ("notes.txt").replaceWithText ("not a sound");

    // Nothing loaded: the arrows do nothing and never open the samples panel.
    click (button (0).nextButton);
    pumpFor (100);
    EXPECT_FALSE (track (0).sample->isLoaded());
    EXPECT_FALSE (samplesPanelOpen());

    load (0, clap);
    juce::Array<juce::File> visited;
    for (int i = 0; i < 3; ++i)
        visited.add (fileAfter (0, button (0).nextButton));

    EXPECT_EQ (visited.getLast(), clap);
    for (const auto& f : { clap, kick, rim })
        EXPECT_TRUE (visited.contains (f)) << f.getFileName();

    // Back the same way, in the opposite order.
    juce::Array<juce::File> back;
    for (int i = 0; i < 3; ++i)
        back.add (fileAfter (0, button (0).previousButton));
    EXPECT_EQ (back[0], visited[1]);
    EXPECT_EQ (back[1], visited[0]);
    EXPECT_EQ (back[2], clap);
    EXPECT_FALSE (samplesPanelOpen());
}

// Each load selects its track, which changes nothing an undo puts back: browsing keeps the
// history, and the first undo takes back the last edit.
TEST_F (VLSampleButtons, browsingAFolderKeepsTheUndoHistory)
{
    const auto first = writeSound ("A.wav");
    for (const auto* name : { "B.wav", "C.wav", "D.wav" })
        writeSound (name);

    load (0, first);
    click (p().infinityButton);
    ASSERT_TRUE (track (0).infinity);
    const auto position = undoPosition (manager());

    for (int i = 0; i < 6; ++i)
        fileAfter (0, button (0).nextButton);
    settle();
    EXPECT_EQ (undoPosition (manager()), position);

    click (*editor().headerPanel->undoButton);
    settle();
    EXPECT_FALSE (track (0).infinity);
}

TEST_F (VLSampleButtons, fromAFileOutsideTheListingNextIsTheFirstAndPreviousTheLast)
{
    for (const auto* name : { "Clap.wav", "Kick.wav", "Rim.wav", "Snare.wav" })
        writeSound (name);
    // Hidden files are not listed, yet load.
    const auto unlisted = writeSound (".Ghost.wav");

    load (1, unlisted);
    const auto last = fileAfter (1, button (1).previousButton);
    load (1, unlisted);
    const auto first = fileAfter (1, button (1).nextButton);

    EXPECT_NE (first, last);
    // The file before the first is the last.
    EXPECT_EQ (fileAfter (1, button (1).previousButton), last);
}

// A file that fails to load, reached with the arrows or dropped: the failure is reported and
// the track keeps its sample, so the arrows go on working, and past the broken file.
TEST_F (VLSampleButtons, aFileThatFailsToLoadLeavesTheSampleAndTheArrowsStepPastIt)
{
    const auto clap = writeSound ("A Clap.wav");
    const auto broken = soundFolder().getChildFile ("B Broken.wav");
    broken.replaceWithText ("not a sound");
    const auto kick = writeSound ("C Kick.wav");

    const auto reportShown = [&]
    {
        auto* popup = dynamic_cast<VLPopupView*> (editor().findChildWithID ("popup"));
        if (popup == nullptr)
            return false;
        EXPECT_EQ (popup->messageLabel->getText(), "Unable to load sample file:\r\n\r\nB Broken.wav");
        click (*popup->okButton);
        EXPECT_TRUE (pumpUntil ([&] { return editor().findChildWithID ("popup") == nullptr; }));
        return true;
    };

    const auto expectHolding = [&] (const juce::File& file)
    {
        EXPECT_TRUE (track (0).sample->isLoaded());
        EXPECT_EQ (track (0).sample->getFile(), file);
        EXPECT_EQ (button (0).getButtonText(), file.getFileNameWithoutExtension());
    };

    // Three presses either way come round to the start, the broken file reported once on the way.
    load (0, clap);

    for (auto* arrow : { &button (0).nextButton, &button (0).previousButton })
    {
        juce::Array<juce::File> loaded;
        int failures = 0;

        for (int i = 0; i < 3; ++i)
        {
            const auto before = track (0).sample->getFile();
            const auto after = fileAfter (0, *arrow);

            if (reportShown())
            {
                ++failures;
                expectHolding (before);
            }
            else
            {
                loaded.add (after);
            }
        }

        EXPECT_EQ (failures, 1);
        EXPECT_EQ (loaded, juce::Array<juce::File> ({ loaded[0], clap }));
        EXPECT_TRUE (loaded.contains (kick));
        expectHolding (clap);
    }

    // Dropped on the button.
    SampleReports reports (*track (0).sample);
    juce::ComponentPeer::DragInfo info;
    info.files = { broken.getFullPathName() };
    info.position = editor().getLocalPoint (&button (0), centreOf (button (0))).roundToInt();
    editor().getPeer()->handleDragMove (info);
    editor().getPeer()->handleDragDrop (info);
    ASSERT_TRUE (pumpUntil ([&] { return reports.loads > 0; }));
    EXPECT_TRUE (reportShown());
    expectHolding (clap);
}

TEST_F (VLSampleButtons, theExportButtonNeverReacts)
{
    auto& exportButton = p().midiExportButton;
    int clicks = 0;
    exportButton.onClick = [&] { ++clicks; };

    click (exportButton);
    doubleClick (exportButton);
    drag (exportButton, { 5.0f, 5.0f }, { 60.0f, 20.0f });
    // No control of the panel has taken the keys from the click.
    pressKey (juce::KeyPress (juce::KeyPress::returnKey));
    pressKey (juce::KeyPress (juce::KeyPress::spaceKey));
    pumpFor (50);

    EXPECT_EQ (clicks, 0);
    EXPECT_FALSE (exportButton.isEnabled());
    EXPECT_FALSE (p().hasKeyboardFocus (true));
    EXPECT_NEAR (exportButton.getAlpha(), 0.5f, 1.0f / 255.0f);
    EXPECT_EQ (undoPosition (manager()), 0);
}
