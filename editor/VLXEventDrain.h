#pragma once

#include <juce_events/juce_events.h>

// The framework reads its X display connection only when the connection's socket turns
// readable. A reply it waits for on the message thread (the end of a paint, where the pointer
// is) reads along every event that came before it into Xlib's queue, and the socket goes quiet:
// a click read that way waits unanswered until some other X traffic comes, which an idle window
// may never get. This hands such events to the framework's own handler within one period.
class VLXEventDrain : private juce::Timer
{
public:
    VLXEventDrain();

    // [message thread] Events the display connection has read and not yet handed on (0 where
    // the framework has no X display).
    static int eventsWaiting();

private:
    static constexpr int periodMs = 10;

    void timerCallback() override;

    JUCE_DECLARE_NON_COPYABLE (VLXEventDrain)
};
