/*
 * On Linux and BSD, turns SIGTERM and SIGHUP into a call of onQuitRequest on the message thread;
 * elsewhere it only holds the callback. The constructor opens a non-blocking pipe, has the event
 * loop watch its read end and publishes the write end in wakeFd before installing the handler; the
 * destructor restores the saved handlers first.
 */
#include "VLQuitSignals.h"

#if JUCE_LINUX || JUCE_BSD
 #include <atomic>
 #include <cerrno>
 #include <csignal>
 #include <fcntl.h>
 #include <unistd.h>

namespace
{
    constexpr int quitSignals[] = { SIGTERM, SIGHUP };
    struct sigaction previous[std::size (quitSignals)] {};

    // The write end, read by the handler: only async-signal-safe calls there.
    std::atomic<int> wakeFd { -1 };

    extern "C" void requestQuit (int)
    {
        const int savedErrno = errno;
        const char byte = 1;

        // Before wakeFd is set or after it is cleared, a signal writes nothing; O_NONBLOCK makes a
        // full pipe fail the write instead of stalling the handler.
        if (const int fd = wakeFd.load(); fd >= 0)
            (void) ! ::write (fd, &byte, 1);

        errno = savedErrno;
    }
}

VLQuitSignals::VLQuitSignals (std::function<void()> callback) : onQuitRequest (std::move (callback))
{
    if (::pipe2 (pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;

    wakeFd.store (pipeEnds[1]);

    juce::LinuxEventLoop::registerFdCallback (pipeEnds[0], [this] (int fd)
    {
        char bytes[16];
        while (::read (fd, bytes, sizeof (bytes)) > 0) {}

        if (onQuitRequest)
            onQuitRequest();
    });

    struct sigaction action {};
    action.sa_handler = requestQuit;
    sigemptyset (&action.sa_mask);
    action.sa_flags = SA_RESTART;

    for (size_t i = 0; i < std::size (quitSignals); ++i)
        ::sigaction (quitSignals[i], &action, &previous[i]);
}

VLQuitSignals::~VLQuitSignals()
{
    if (pipeEnds[0] < 0)
        return;

    for (size_t i = 0; i < std::size (quitSignals); ++i)
        ::sigaction (quitSignals[i], &previous[i], nullptr);

    // Cleared only once the previous handlers are back, and before the descriptors close.
    wakeFd.store (-1);
    juce::LinuxEventLoop::unregisterFdCallback (pipeEnds[0]);
    ::close (pipeEnds[0]);
    ::close (pipeEnds[1]);
}

#else

// Elsewhere the system asks through the framework (systemRequestedQuit).
VLQuitSignals::VLQuitSignals (std::function<void()> callback) : onQuitRequest (std::move (callback)) {}
VLQuitSignals::~VLQuitSignals() = default;

#endif
