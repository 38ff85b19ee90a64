/*
 * Keeps a process-wide list of named editor states and one pending cleanup, both filled before the
 * test runs. The test renders every state whose name matches a filter, expanded and collapsed, and
 * writes each as a PNG. Each picture follows a fixed order: a fresh harness, the pointer parked
 * off the editor, the state's prepare, finished animations, the snapshot, then any cleanup the
 * state left through afterPicture.
 */
#include "VLScreens.h"

#include "VLXInput.h"

namespace VLTest::Screens
{
    namespace
    {
        // A function-local static is built on first call, so states added from static initializers
        // in other files find the vector ready whatever their order.
        std::vector<State>& registry()
        {
            static std::vector<State> states;
            return states;
        }

        // Holds a single cleanup: a second afterPicture before runAfterPicture replaces the first.
        std::function<void()>& pendingCleanup()
        {
            static std::function<void()> cleanup;
            return cleanup;
        }
    }

    void afterPicture (std::function<void()> cleanup)
    {
        pendingCleanup() = std::move (cleanup);
    }

    void runAfterPicture()
    {
        // The exchange empties the slot before the call, so a cleanup runs once and a state that
        // sets none leaves nothing for the next.
        if (auto cleanup = std::exchange (pendingCleanup(), nullptr))
            cleanup();
    }

    bool add (const juce::String& name, std::function<void (EditorHarness&)> prepare, bool standalone)
    {
        registry().push_back ({ name, std::move (prepare), standalone });
        // The value only lets the macro bind the call to a static const bool.
        return true;
    }

    std::vector<State> all()
    {
        // Sorting a copy leaves the registration order as it is.
        auto states = registry();
        std::sort (states.begin(), states.end(), [] (const State& a, const State& b) { return a.name < b.name; });
        return states;
    }
}

// Not a check: pictures for a person to look at. Skipped unless asked:
//   scripts/screens.sh [folder] [name pattern]
TEST (VLScreens, writesEveryState)
{
    const auto folder = juce::SystemStats::getEnvironmentVariable ("KORVANTI_SCREENS", {});
    if (folder.isEmpty())
        GTEST_SKIP() << "set KORVANTI_SCREENS to the folder to write";

    const auto pattern = juce::SystemStats::getEnvironmentVariable ("KORVANTI_SCREENS_FILTER", "*");
    const auto target = juce::File::getCurrentWorkingDirectory().getChildFile (folder);

    for (const auto& state : VLTest::Screens::all())
    {
        // Case-insensitive, and the default "*" matches every name.
        if (! state.name.matchesWildcard (pattern, true))
            continue;

        for (const bool collapsed : { false, true })
        {
            VLTest::EditorHarness harness ({ collapsed, state.standalone });
            // The pointer starts off the editor, so nothing shows a hover left by the state before.
            const auto corner = juce::Desktop::getInstance().getDisplays().getTotalBounds (false).getBottomRight();
            // One pixel in from the bottom-right corner, which lies just outside the displays'
            // bounds.
            VLXInput::moveTo (corner.x - 1, corner.y - 1);
            // The server handles the motion before the pump lets the editor see it.
            VLXInput::sync();
            VLTest::pumpFor (50);
            state.prepare (harness);
            VLTest::finishAnimations();

            auto& editor = harness.editor();
            const auto file = target.getChildFile (state.name + "-" + juce::String (editor.getWidth()) + "x"
                                                   + juce::String (editor.getHeight()) + ".png");
            EXPECT_TRUE (VLTest::writeSnapshot (editor, file)) << file.getFullPathName();
            VLTest::Screens::runAfterPicture();
        }
    }
}
