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
        // (or was ended by a signal: describe() tells which).
        int waitForExit (int timeoutMs);
        // Asks the program to end (SIGTERM), and kills it when it has not within timeoutMs.
        void stop (int timeoutMs = 5000);

        pid_t getPid() const noexcept { return pid; }

        // For a failure message: "running", "exited with code 0", "ended by signal 11 (...)".
        juce::String describe();
        // Every thread's stack of the running program, as gdb reads it (without stopping it for
        // longer than that takes), or why there is none.
        juce::String threadStacks();

    private:
        pid_t pid = -1;
        int exitCode = -1;
        int endingSignal = 0;
        bool exited = false;

        JUCE_DECLARE_NON_COPYABLE (TestProcess)
    };
}
