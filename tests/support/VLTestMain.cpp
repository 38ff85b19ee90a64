// One main for every test program: a fresh HOME before anything touches a folder, then JUCE.
#include <cstdlib>

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

int main (int argc, char** argv)
{
    char home[] = "/tmp/korvanti-test-XXXXXX";
    const char* made = ::mkdtemp (home);
    if (made == nullptr)
        return 2;

    ::setenv ("HOME", made, 1);
    ::unsetenv ("XDG_CONFIG_HOME");
    ::unsetenv ("XDG_DATA_HOME");
    ::unsetenv ("XDG_DOCUMENTS_DIR");

    ::testing::InitGoogleTest (&argc, argv);

    int result = 0;
    {
        const juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
        juce::DeletedAtShutdown::deleteAll();
    }

    juce::File (made).deleteRecursively();
    return result;
}
