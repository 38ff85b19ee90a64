// The built application itself, run on the test's display and driven through the X server
// the way a user's mouse would (xdotool).
#include "support/VLTestHelpers.h"

#include <csignal>
#include <cstdio>
#include <cstring>

#include "support/VLTestProcess.h"

using namespace VLTest;

namespace
{
    juce::String runCommand (const juce::String& command)
    {
        juce::String output;
        if (auto* pipe = ::popen (command.toRawUTF8(), "r"))
        {
            char buffer[256];
            while (std::fgets (buffer, sizeof (buffer), pipe) != nullptr)
                output << buffer;
            ::pclose (pipe);
        }
        return output.trim();
    }

    struct Window
    {
        juce::String id;
        juce::Rectangle<int> bounds;
    };

    // The application's main window, once it is shown.
    Window findWindow (TestProcess& app, int timeoutMs = 60000)
    {
        Window window;
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

        while (window.id.isEmpty() && app.isRunning() && juce::Time::getMillisecondCounter() < end)
        {
            window.id = runCommand ("xdotool search --onlyvisible --pid " + juce::String (app.getPid())
                                    + " --name '^Korvanti$' 2>/dev/null").upToFirstOccurrenceOf ("\n", false, false);
            if (window.id.isEmpty())
                juce::Thread::sleep (100);
        }

        if (window.id.isNotEmpty())
        {
            // The size follows the editor (a collapse animates): read it once it holds still. The
            // pause scales with the build: a sanitizer build drops a click that comes within a
            // few tens of milliseconds of its window's first showing.
            juce::String geometry, previous;
            for (int i = 0; i < 50 && (geometry.isEmpty() || geometry != previous); ++i)
            {
                previous = geometry;
                juce::Thread::sleep (scaledMs (100));
                geometry = runCommand ("xdotool getwindowgeometry --shell " + window.id);
            }

            juce::StringPairArray values;
            for (const auto& line : juce::StringArray::fromLines (geometry))
                values.set (line.upToFirstOccurrenceOf ("=", false, false), line.fromFirstOccurrenceOf ("=", false, false));

            window.bounds = { values["X"].getIntValue(), values["Y"].getIntValue(), values["WIDTH"].getIntValue(),
                              values["HEIGHT"].getIntValue() };
        }

        return window;
    }

    // The close button at the right end of the title bar the window draws itself.
    void clickCloseButton (const Window& window)
    {
        const auto x = window.bounds.getRight() - 16;
        const auto y = window.bounds.getY() + 13;
        runCommand ("xdotool mousemove " + juce::String (x) + " " + juce::String (y) + " click 1");
    }

    // What the application was doing when a wait for it ran out: whether it still runs, its
    // windows and their state, where the pointer is, every thread's stack and its log.
    juce::String record (TestProcess& app, const juce::File& log)
    {
        juce::String text;
        text << "\nthe application: " << app.describe() << "\n";

        if (app.isRunning())
        {
            const auto pid = juce::String (app.getPid());
            const auto windows = juce::StringArray::fromLines (runCommand ("xdotool search --pid " + pid + " 2>/dev/null"));
            text << "its windows:\n";

            for (const auto& id : windows)
            {
                if (id.isEmpty())
                    continue;

                // Only the lines that say what and where it is.
                const auto info = runCommand ("xwininfo -id " + id + " 2>&1");
                text << "  " << id << ":";
                for (const auto& line : juce::StringArray::fromLines (info))
                    for (const auto* field : { "xwininfo:", "Absolute upper-left", "Width:", "Height:", "Map State:" })
                        if (line.trim().startsWith (field))
                            text << " " << line.trim().replace ("xwininfo: ", "");
                text << "\n";
            }

            text << "the pointer: " << runCommand ("xdotool getmouselocation 2>&1") << "\n"
                 << "its threads:\n" << app.threadStacks() << "\n";

            // Events its display connection has read but not handed on wait for more X traffic:
            // whether a move of the pointer ends it tells such a click from one never taken.
            runCommand ("xdotool mousemove_relative -- 1 0");
            app.waitForExit (5000);
            text << "after a pointer move by one pixel: " << app.describe() << "\n";
        }

        return text << "its log:\n" << log.loadFileAsString();
    }

    // One click on the close button ends the application cleanly within a second or two; the
    // wait allows for a busy machine, and its end records why.
    void quitFromCloseButton (TestProcess& app, const Window& window, const juce::File& log)
    {
        const auto clicked = juce::Time::getMillisecondCounter();
        clickCloseButton (window);

        EXPECT_EQ (app.waitForExit (30000), 0) << "quits cleanly from its close button" << record (app, log);
        EXPECT_LT (juce::Time::getMillisecondCounter() - clicked, (juce::uint32) scaledMs (5000));
    }

    // The window's title bar (26) and its one-pixel border around the editor.
    juce::Point<int> editorSize (const Window& window)
    {
        return { window.bounds.getWidth() - 2, window.bounds.getHeight() - 28 };
    }

    juce::File stateFile()
    {
        return getTestHome().getChildFile (".config/Velmorashen/Korvanti/state.xml");
    }
}

// Each case runs the built application on the test's display, its output in log.
class StandaloneApp : public ::testing::Test
{
protected:
    void SetUp() override
    {
       #ifndef KORVANTI_STANDALONE_APP
        GTEST_SKIP() << "no standalone application in this build";
       #else
        ASSERT_NE (std::getenv ("DISPLAY"), nullptr) << "runs on the test display (ctest runs under xvfb-run)";
        ASSERT_TRUE (runCommand ("command -v xdotool").isNotEmpty()) << "scripts/deps.sh installs xdotool";
       #endif
    }

    const juce::File log = getTestHome().getChildFile ("app.log");
};

TEST_F (StandaloneApp, ShowsTheEditorQuitsFromItsCloseButtonAndRemembersTheCollapsedFlag)
{
   #ifdef KORVANTI_STANDALONE_APP
    stateFile().deleteFile();

    {
        TestProcess app ({ KORVANTI_STANDALONE_APP }, log);
        const auto window = findWindow (app);
        ASSERT_TRUE (window.id.isNotEmpty()) << "no window" << record (app, log);
        EXPECT_EQ (editorSize (window), juce::Point<int> (1024, 768));

        quitFromCloseButton (app, window, log);
    }

    ASSERT_TRUE (stateFile().existsAsFile()) << "the settings are written at the end";
    const auto first = juce::parseXML (stateFile());
    ASSERT_NE (first, nullptr);
    ASSERT_NE (first->getChildByName ("Settings"), nullptr);
    EXPECT_EQ (first->getChildByName ("Settings")->getStringAttribute ("collapsed"), "0");

    // Collapsed at the end of a run: the next one starts collapsed and keeps it.
    first->getChildByName ("Settings")->setAttribute ("collapsed", "1");
    ASSERT_TRUE (first->writeTo (stateFile()));

    {
        TestProcess app ({ KORVANTI_STANDALONE_APP }, log);
        const auto window = findWindow (app);
        ASSERT_TRUE (window.id.isNotEmpty()) << "no window" << record (app, log);
        EXPECT_EQ (editorSize (window), juce::Point<int> (820, 615));

        quitFromCloseButton (app, window, log);
    }

    // Had the flag not been read, the run would have written "0".
    const auto second = juce::parseXML (stateFile());
    ASSERT_NE (second, nullptr);
    EXPECT_EQ (second->getChildByName ("Settings")->getStringAttribute ("collapsed"), "1");
   #endif
}

// Closing the terminal that started it (SIGHUP) or being asked to end (SIGTERM) is a quit like
// any other: the settings are written, as for SIGINT.
TEST_F (StandaloneApp, QuitsAndWritesItsSettingsOnTheSignalsThatAskItToEnd)
{
   #ifdef KORVANTI_STANDALONE_APP
    for (const int signal : { SIGTERM, SIGHUP, SIGINT })
    {
        SCOPED_TRACE (::strsignal (signal));
        stateFile().deleteFile();

        TestProcess app ({ KORVANTI_STANDALONE_APP }, log);
        ASSERT_TRUE (findWindow (app).id.isNotEmpty()) << "no window" << record (app, log);

        ASSERT_EQ (::kill (app.getPid(), signal), 0);
        EXPECT_EQ (app.waitForExit (30000), 0) << "quits cleanly" << record (app, log);
        EXPECT_TRUE (stateFile().existsAsFile()) << "the settings are written at the end";
    }
   #endif
}
