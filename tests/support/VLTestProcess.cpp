/*
 * Starts a child program with fork and execvp, sends its stdout and stderr into a log file, and
 * tracks it by pid. waitForExit polls waitpid without blocking and records the exit code and
 * ending signal once. After that, exited makes every later call return the stored result;
 * isRunning, describe, threadStacks and stop all rest on that state. stop sends SIGTERM, then
 * SIGKILL if the program has not ended in time, and the destructor calls it.
 */
#include "VLTestProcess.h"

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace VLTest
{
    TestProcess::TestProcess (const juce::StringArray& arguments, const juce::File& logFile)
    {
        // execvp needs char pointers that live until it runs, so the strings are copied here and
        // argv points into them; storage must not grow after argv is built.
        std::vector<std::string> storage;
        for (const auto& a : arguments)
            storage.push_back (a.toStdString());

        std::vector<char*> argv;
        for (auto& s : storage)
            argv.push_back (s.data());
        argv.push_back (nullptr);

        const auto log = logFile.getFullPathName().toStdString();
        // Taken before fork so the child can tell whether its parent is still the test.
        const pid_t parent = ::getpid();

        pid = ::fork();

        if (pid == 0)
        {
            // The child dies with the test, even when the test crashes.
            ::prctl (PR_SET_PDEATHSIG, SIGKILL);
            // If the test died before prctl ran, the death signal would never come; the child
            // would then have a new parent, so it quits instead.
            if (::getppid() != parent)
                ::_exit (127);

            // If the log cannot be opened, the child keeps writing to the test's own stdout and
            // stderr.
            const int fd = ::open (log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            if (fd >= 0)
            {
                ::dup2 (fd, 1);
                ::dup2 (fd, 2);
                ::close (fd);
            }

            ::execvp (argv[0], argv.data());
            ::_exit (127);
        }
    }

    TestProcess::~TestProcess()
    {
        stop();
    }

    bool TestProcess::isRunning()
    {
        // waitForExit (0) reaps a child that has ended, so a finished program is noticed here
        // rather than reported as running.
        return pid > 0 && waitForExit (0) == -1 && ! exited;
    }

    int TestProcess::waitForExit (int timeoutMs)
    {
        if (pid <= 0 || exited)
            return exitCode;

        // A negative timeout counts as zero, giving exactly one poll before returning.
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) juce::jmax (0, timeoutMs);

        for (;;)
        {
            int status = 0;
            const auto result = ::waitpid (pid, &status, WNOHANG);

            if (result == pid)
            {
                exited = true;
                // A program ended by a signal gets exitCode -1 and its signal number in
                // endingSignal.
                exitCode = WIFEXITED (status) ? WEXITSTATUS (status) : -1;
                endingSignal = WIFSIGNALED (status) ? WTERMSIG (status) : 0;
                return exitCode;
            }

            // A failing waitpid also returns -1 but leaves exited false, so a later call polls
            // again.
            if (result < 0 || juce::Time::getMillisecondCounter() >= end)
                return -1;

            juce::Thread::sleep (10);
        }
    }

    juce::String TestProcess::describe()
    {
        if (pid <= 0)
            return "not started";

        if (isRunning())
            return "running (pid " + juce::String (pid) + ")";

        if (endingSignal != 0)
            return "ended by signal " + juce::String (endingSignal) + " (" + juce::String (::strsignal (endingSignal)) + ")";

        return "exited with code " + juce::String (exitCode);
    }

    juce::String TestProcess::threadStacks()
    {
        if (! isRunning())
            return "(no stacks: the program is not running)";

        // gdb's own output, through a pipe; a gdb that hangs is given up on.
        juce::ChildProcess gdb;
        if (! gdb.start (juce::StringArray { "timeout", "60", "gdb", "-nx", "-batch", "-p", juce::String (pid),
                                             "-ex", "set print frame-arguments none", "-ex", "set print frame-info short-location",
                                             "-ex", "thread apply all bt" }))
            return "(no stacks: gdb could not be started; scripts/deps.sh installs it)";

        const auto output = gdb.readAllProcessOutput();

        // Only the stacks: gdb's notes on the libraries it loads say nothing here.
        juce::StringArray lines;
        for (const auto& line : juce::StringArray::fromLines (output))
            if (line.startsWith ("Thread ") || line.startsWith ("#") || line.isEmpty())
                lines.add (line);

        // When no line matched, the raw gdb output is returned so nothing is lost.
        return lines.isEmpty() ? output : lines.joinIntoString ("\n").trim();
    }

    void TestProcess::stop (int timeoutMs)
    {
        if (pid <= 0 || exited)
            return;

        ::kill (pid, SIGTERM);

        // exited is checked as well because a program ended by a signal also returns -1, and it
        // must not be killed again.
        if (waitForExit (timeoutMs) == -1 && ! exited)
        {
            ::kill (pid, SIGKILL);
            waitForExit (timeoutMs);
        }
    }
}
