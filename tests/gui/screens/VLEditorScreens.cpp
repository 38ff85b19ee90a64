// The editor's own states: the main view, each extra panel, the kit panels, pop-ups and the
// standalone application's header, transport and window.
#include "gui/support/VLScreens.h"
#include "standalone/VLStandaloneWindow.h"


using namespace VLTest;

VL_SCREEN_STATE (main)
{
}

VL_SCREEN_STATE (settingsOpen)
{
    click (*harness.editor().headerPanel->settingsButton);
}

VL_SCREEN_STATE (presetsOpen)
{
    click (*harness.editor().headerPanel->presetsButton);
}

VL_SCREEN_STATE (samplesOpen)
{
    click (harness.editor().controlPanel->sampleButtons[1]);
}

VL_SCREEN_STATE (tempoOpen)
{
    harness.setHostTempo (97.5);
    click (*harness.editor().headerPanel->tempoLabel);
}

VL_SCREEN_STATE (infoOpen)
{
    click (*harness.editor().headerPanel->logoButton);
}

VL_SCREEN_STATE (saveKitOpen)
{
    click (*harness.editor().controlPanel->saveLoadKit.saveKitButton);
}

VL_SCREEN_STATE (loadKitOpen)
{
    click (*harness.editor().controlPanel->saveLoadKit.loadKitButton);
}

VL_SCREEN_STATE (loadFailedPopup)
{
    harness.editor().controlPanel->onSampleLoadError ("Broken Kick 04.wav");
}

// Opened at one size and pictured at the other, after the editor has been resized under it.
VL_SCREEN_STATE (loadFailedPopupResized)
{
    harness.editor().controlPanel->onSampleLoadError ("Broken Kick 04.wav");
    harness.manager().setCollapsed (! harness.manager().collapsed);
}

// A damaged presets file found by a re-read (as at the standalone application's resume), kept
// aside with its full path shown; the library stays as the state found it.
VL_SCREEN_STATE (presetsDamagedPopup)
{
    auto& m = harness.manager();
    m.presetsFile.replaceWithText ("<VelmorashenKorvanti_Presets><Preset");
    m.loadPresetsFromStorage();
    Screens::afterPicture ([kept = m.presetsFile.getSiblingFile ("presets.xml.bad")] { kept.deleteFile(); });
}

VL_STANDALONE_SCREEN_STATE (standaloneFineTempo)
{
    auto& header = *harness.editor().headerPanel;
    click (*header.fineTempoButton);
    header.setTempo (128.75);
}

VL_STANDALONE_SCREEN_STATE (standalonePlaying)
{
    click (*harness.editor().bottomPanel->transportToggle);
}

// The editor of a standalone window that was given a tall shape from outside (600 x 900).
VL_STANDALONE_SCREEN_STATE (standaloneTallWindow)
{
    auto& editor = harness.editor();
    auto window = std::make_shared<VLStandaloneWindow>();
    window->showEditor (editor);
    window->setVisible (true);
    pumpUntil ([&] { return window->getPeer() != nullptr; });
    const auto before = editor.getBounds();
    resizeFromOutside (*window, 600, 900, [&] { return editor.getBounds() != before; });
    Screens::afterPicture ([window] { window->clearContentComponent(); });
}
