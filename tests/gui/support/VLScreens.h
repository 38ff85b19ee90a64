#pragma once

// Named states of the editor that scripts/screens.sh renders to PNG files, each at 1024 x 768
// and collapsed at 820 x 615. Every area registers its own states in a file of its own under
// tests/gui/screens/, so nobody edits a shared list:
//
//   VL_SCREEN_STATE (presetsOpen)
//   {
//       click (*harness.editor().headerPanel->presetsButton);
//   }
//
// The body gets `harness`, a fresh EditorHarness with the editor open; when it returns, the
// animations are finished and the editor is pictured as "<name>-<width>x<height>.png".
// VL_STANDALONE_SCREEN_STATE does the same with the editor of the standalone application.

#include <functional>
#include <vector>

#include "VLGuiBench.h"

namespace VLTest::Screens
{
    struct State
    {
        juce::String name;
        std::function<void (EditorHarness&)> prepare;
        bool standalone = false;
    };

    bool add (const juce::String& name, std::function<void (EditorHarness&)> prepare, bool standalone = false);
    // Every registered state, ordered by name.
    std::vector<State> all();

    // Runs once the state's picture is taken: a state pictured in the middle of a gesture
    // releases what it holds here.
    void afterPicture (std::function<void()> cleanup);
    void runAfterPicture();
}

#define VL_SCREEN_STATE_OF(stateName, isStandalone)                                                         \
    static void vlScreenState_##stateName (VLTest::EditorHarness& harness);                                  \
    [[maybe_unused]] static const bool vlScreenStateAdded_##stateName =                                      \
        VLTest::Screens::add (#stateName, vlScreenState_##stateName, isStandalone);                          \
    static void vlScreenState_##stateName ([[maybe_unused]] VLTest::EditorHarness& harness)

#define VL_SCREEN_STATE(stateName) VL_SCREEN_STATE_OF (stateName, false)
#define VL_STANDALONE_SCREEN_STATE(stateName) VL_SCREEN_STATE_OF (stateName, true)
