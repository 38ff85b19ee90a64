// The library panels: presets, fast-preset bar, kits and settings, each holding something.
#include "gui/library/VLLibraryTestSupport.h"
#include "gui/support/VLScreens.h"

using namespace VLTest;

namespace
{
    const juce::StringArray somePresets { "Dusty Break", "Four On The Floor", "Glass Hats",
                                          "A preset whose name is far too long to fit in its row",
                                          "Night Drive", "Shuffle 62" };

    void fillPresets (VLManager& m)
    {
        Library::savePresets (m, somePresets);
        m.setAssignedFastPresetForPreset (Library::presetNames (m).indexOf ("Dusty Break"), 0);
        m.setAssignedFastPresetForPreset (Library::presetNames (m).indexOf ("Glass Hats"), 3);
        m.setAssignedFastPresetForPreset (Library::presetNames (m).indexOf ("Night Drive"), 6);
        m.loadPreset ("Glass Hats");
        m.deliverPendingNotifications();
    }

    void fillKits (VLManager& m)
    {
        for (auto name : { "Warm Boom", "Tape Kit", "Dusty Room", "A kit whose name runs far past the end of its row" })
            m.saveKit (name);
    }
}

VL_SCREEN_STATE (libraryPresetsPanel)
{
    fillPresets (harness.manager());
    click (*harness.editor().headerPanel->presetsButton);
}

VL_SCREEN_STATE (libraryFastPresetBar)
{
    fillPresets (harness.manager());
}

VL_SCREEN_STATE (librarySaveAsKit)
{
    fillKits (harness.manager());
    harness.manager().loadKit ("Tape Kit");
    harness.manager().deliverPendingNotifications();
    click (*harness.editor().controlPanel->saveLoadKit.saveKitButton);
}

VL_SCREEN_STATE (librarySavedKits)
{
    fillKits (harness.manager());
    harness.manager().loadKit ("Tape Kit");
    harness.manager().deliverPendingNotifications();
    click (*harness.editor().controlPanel->saveLoadKit.loadKitButton);
}

VL_SCREEN_STATE (librarySettings)
{
    // The panel shows the MIDI manager as it was when the editor was made.
    harness.closeEditor();
    auto& midi = harness.manager().midiManager;
    midi.setInputChannel (10);
    midi.assignCC (1, VLMidiManager::none);
    harness.openEditor();
    click (*harness.editor().headerPanel->settingsButton);
}
