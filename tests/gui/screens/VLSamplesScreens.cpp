// The sample browser: the Factory and User tabs with a loaded sample marked, and the import
// overlay. Its start view is the editor's "samplesOpen".
#include "gui/samples/VLSampleFixtures.h"
#include "gui/support/VLScreens.h"

using namespace VLTest;

namespace
{
    VLSamplesPanel& openBrowser (EditorHarness& harness, int track)
    {
        auto& panel = *harness.editor().samplesPanel;
        click (harness.editor().controlPanel->sampleButtons[(size_t) track]);
        click (*panel.loadSampleButton);
        return panel;
    }
}

VL_SCREEN_STATE (samplesFactoryTab)
{
    // The factory library as the build makes it, with one of its sounds loaded in the track.
    const auto factory = harness.manager().factorySamplesFolder;
    ASSERT_TRUE (juce::File (KORVANTI_FACTORY_DIR).copyDirectoryTo (factory));
    harness.rig().loadSample (1, factory.getChildFile ("Claps/Clap Wide.wav"));
    openBrowser (harness, 1);
}

VL_SCREEN_STATE (samplesUserTab)
{
    const auto mine = SampleFixtures::fill (harness.manager().userSamplesFolder,
                                            { "Field Kick.wav", "KNOCK 2.WAV", "takes/Shaker Loop.aif", "Vinyl Snap.wav" });
    harness.rig().loadSample (0, mine[1]);
    auto& panel = openBrowser (harness, 0);
    click (*panel.tabs->getTabbedButtonBar().getTabButton (1));
}

VL_SCREEN_STATE (samplesImporting)
{
    // A file of some hundred blocks, copied slowly enough to be pictured on the way.
    const auto source = SampleFixtures::writeHit (getTestHome().getChildFile ("fixtures/Long Ride Take.wav"),
                                                  440.0f, 48000 * 8);
    auto& panel = *harness.editor().samplesPanel;
    panel.onImportBlockCopied = [] { juce::Thread::sleep (15); };
    panel.chooseImportSource = [source] (juce::FileChooser&, std::function<void (const juce::URL&)> answer)
    {
        answer (juce::URL (source));
    };

    click (harness.editor().controlPanel->sampleButtons[2]);
    click (*panel.importButton);
    pumpUntil ([&] { return panel.importPanel->isVisible() && panel.importPanel->progress > 0.3; });
}

// Sample names in scripts the embedded faces lack, in the list and on the loaded sample's button.
VL_SCREEN_STATE (samplesOtherScripts)
{
    const auto mine = SampleFixtures::fill (harness.manager().userSamplesFolder,
                                            { "\xce\x9a\xcf\x8d\xce\xbc\xce\xb2\xce\xb1\xce\xbb\xce\xbf.wav", "\xd0\x91\xd0\xb0\xd1\x80\xd0\xb0\xd0\xb1\xd0\xb0\xd0\xbd 2.wav",
                                              "Hat \xe2\x99\xaa.wav", "Vinyl Snap.wav" });
    harness.rig().loadSample (0, mine[0]);
    harness.rig().loadSample (1, mine[1]);
    Screens::afterPicture ([mine] { for (const auto& file : mine) file.deleteFile(); });
    auto& panel = openBrowser (harness, 0);
    click (*panel.tabs->getTabbedButtonBar().getTabButton (1));
}

// A failed import of a file whose name fills all the bytes a name may have.
VL_SCREEN_STATE (samplesImportFailedLongName)
{
    harness.editor().samplesPanel->onImportError ("AC" + juce::String::repeatedString ("L", 248));
}
