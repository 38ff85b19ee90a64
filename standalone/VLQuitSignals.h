#pragma once

#include <functional>

#include <juce_events/juce_events.h>

// SIGTERM and SIGHUP (the terminal that started the application closed, the session ends) are
// quit requests, as the framework already makes SIGINT one, so that shutdown writes the
// settings rather than the process dying with them. The handler only writes a byte into a
// pipe; the message loop watches its other end and calls onQuitRequest.
class VLQuitSignals
{
public:
    // [message thread] Installs the handlers; the destructor puts the previous ones back.
    explicit VLQuitSignals (std::function<void()> onQuitRequest);
    ~VLQuitSignals();

private:
    std::function<void()> onQuitRequest;
   #if JUCE_LINUX || JUCE_BSD
    int pipeEnds[2] { -1, -1 };
   #endif

    JUCE_DECLARE_NON_COPYABLE (VLQuitSignals)
};
