#include "VLTestProcess.h"

#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace VLTest
{
    TestProcess::TestProcess (const juce::StringArray& arguments, const juce::File& logFile)
    {
        std::vector<std::string> storage;
        for (const auto& a : arguments)
            storage.push_back (a.toStdString());

        std::vector<char*> argv;
        for (auto& s : storage)
            argv.push_back (s.data());
        argv.push_back (nullptr);

        const auto log = logFile.getFullPathName().toStdString();
        const pid_t parent = ::getpid();

        pid = ::fork();

        if (pid == 0)
        {
            // The child dies with the test, even when the test crashes.
            ::prctl (PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != parent)
                ::_exit (127);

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
        return pid > 0 && waitForExit (0) == -1 && ! exited;
    }

    int TestProcess::waitForExit (int timeoutMs)
    {
        if (pid <= 0 || exited)
            return exitCode;

        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) juce::jmax (0, timeoutMs);

        for (;;)
        {
            int status = 0;
            const auto result = ::waitpid (pid, &status, WNOHANG);

            if (result == pid)
            {
                exited = true;
                exitCode = WIFEXITED (status) ? WEXITSTATUS (status) : -1;
                return exitCode;
            }

            if (result < 0 || juce::Time::getMillisecondCounter() >= end)
                return -1;

            juce::Thread::sleep (10);
        }
    }

    void TestProcess::stop (int timeoutMs)
    {
        if (pid <= 0 || exited)
            return;

        ::kill (pid, SIGTERM);

        if (waitForExit (timeoutMs) == -1 && ! exited)
        {
            ::kill (pid, SIGKILL);
            waitForExit (timeoutMs);
        }
    }
}
