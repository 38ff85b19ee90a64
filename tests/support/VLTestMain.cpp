// One main for every test program: a fresh HOME before anything touches a folder, then JUCE.
#include <cstdlib>

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_LINUX
 #include <X11/Xlib.h>

namespace
{
    // A bare X server (Xvfb without a window manager) lacks the atoms a window manager makes,
    // and the framework sets properties on them for every window of its own (pop-up menus
    // among them): without them the first such window ends the program with an X error.
    // The connection stays open, or the server would reset and forget the atoms again.
    struct WindowManagerAtoms
    {
        WindowManagerAtoms()
        {
            if (std::getenv ("DISPLAY") == nullptr || (display = XOpenDisplay (nullptr)) == nullptr)
                return;

            for (const auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING",
                                      "WM_CHANGE_STATE", "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE",
                                      "_NET_WM_STATE_HIDDEN" })
                XInternAtom (display, name, False);

            XSync (display, False);
        }

        ~WindowManagerAtoms()
        {
            if (display != nullptr)
                XCloseDisplay (display);
        }

        Display* display = nullptr;
    };
}
#endif

int main (int argc, char** argv)
{
    char home[] = "/tmp/korvanti-test-XXXXXX";
    const char* made = ::mkdtemp (home);
    if (made == nullptr)
        return 2;

    ::setenv ("HOME", made, 1);
    ::unsetenv ("XDG_CONFIG_HOME");
    ::unsetenv ("XDG_DATA_HOME");
    ::unsetenv ("XDG_CACHE_HOME");
    ::unsetenv ("XDG_DOCUMENTS_DIR");

    ::testing::InitGoogleTest (&argc, argv);

   #if JUCE_LINUX
    const WindowManagerAtoms atoms;
   #endif

    int result = 0;
    {
        const juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
        juce::DeletedAtShutdown::deleteAll();
    }

    juce::File (made).deleteRecursively();
    return result;
}
