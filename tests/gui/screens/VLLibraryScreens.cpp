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

// The standalone application with no audio device open.
VL_STANDALONE_SCREEN_STATE (librarySettingsNoDevice)
{
    click (*harness.editor().headerPanel->settingsButton);
}

// Names in scripts the embedded faces lack, drawn with an installed face that has them; one
// pasted into the name field, one with a character no installed face has.
VL_SCREEN_STATE (libraryOtherScripts)
{
    auto& m = harness.manager();
    // Braced, a CharPointer_UTF8 would turn into a plain char pointer: Latin-1.
    juce::StringArray names;
    for (auto name : { "\xce\xa9\xce\xbc\xce\xad\xce\xb3\xce\xb1 Break", "\xd0\x91\xd0\xb0\xd1\x81 \xd0\xb8 \xd1\x85\xd1\x8d\xd1\x82",
                       "Night \xe2\x99\xaa \xe2\x98\x85", "\xe6\x9c\x9d Tokyo \xf0\x9f\xa5\x81", "Plain Latin" })
        names.add (juce::String (juce::CharPointer_UTF8 (name)));
    Library::savePresets (m, names);
    // Later states show the library as the others left it.
    Screens::afterPicture ([&m, names] { for (const auto& name : names) m.removePreset (name); });
    m.loadPreset ("Plain Latin");
    m.deliverPendingNotifications();
    click (*harness.editor().headerPanel->presetsButton);
    // The field is clicked where it lies once the panel has slid in.
    finishAnimations();
    pasteText (*harness.editor().presetsPanel->nameEditor, juce::CharPointer_UTF8 ("\xce\x91\xce\xb8\xce\xae\xce\xbd\xce\xb1 \xe2\x99\xab"));
}

VL_SCREEN_STATE (libraryOtherScriptKits)
{
    auto& m = harness.manager();
    juce::StringArray names;
    for (auto name : { "\xce\xa4\xce\xb1\xce\xbd\xce\xbf\xcf\x8d\xcf\x81\xce\xb9 Kit", "\xd0\xa2\xd0\xb5\xd0\xbf\xd0\xbb\xd1\x8b\xd0\xb9",
                       "Tape \xe2\x98\x85 Kit", "Plain Kit" })
        names.add (juce::String (juce::CharPointer_UTF8 (name)));
    for (const auto& name : names)
        m.saveKit (name);
    Screens::afterPicture ([&m, names] { for (const auto& name : names) m.removeKit (name); });
    m.loadKit ("Plain Kit");
    m.deliverPendingNotifications();
    click (*harness.editor().controlPanel->saveLoadKit.loadKitButton);
}
