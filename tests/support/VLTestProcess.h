#pragma once

#include <sys/types.h>

#include <juce_core/juce_core.h>

namespace VLTest
{
    // A program the test starts and that never outlives it: it is ended when the object goes,
    // and the system ends it when the test process dies, however that happens.
    class TestProcess
    {
    public:
        // Starts arguments[0] (a path, or a name looked up in PATH) with its output into logFile.
        TestProcess (const juce::StringArray& arguments, const juce::File& logFile);
        ~TestProcess();

        bool started() const noexcept { return pid > 0; }
        bool isRunning();
        // Waits up to timeoutMs for the program to end; its exit code, or -1 when it did not end
        // (or was ended by a signal).
        int waitForExit (int timeoutMs);
        // Asks the program to end (SIGTERM), and kills it when it has not within timeoutMs.
        void stop (int timeoutMs = 5000);

        pid_t getPid() const noexcept { return pid; }

    private:
        pid_t pid = -1;
        int exitCode = -1;
        bool exited = false;

        JUCE_DECLARE_NON_COPYABLE (TestProcess)
    };
}
