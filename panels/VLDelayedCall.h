#pragma once

#include <functional>
#include <utility>

#include <juce_events/juce_events.h>

// A call made once after a delay, owned by the component it serves: destroying the owner
// cancels it, so neither the call nor what it captured outlives the owner (the framework's
// fire-and-forget delayed calls are never freed when the program quits inside their delay).
class VLDelayedCall : private juce::Timer
{
public:
    VLDelayedCall() = default;
    ~VLDelayedCall() override { stopTimer(); }

    // [message thread] Replaces a call still waiting. The call may start another.
    void start (int delayMs, std::function<void()> callToMake)
    {
        call = std::move (callToMake);
        startTimer (juce::jmax (1, delayMs));
    }

    // [message thread]
    void cancel()
    {
        stopTimer();
        call = nullptr;
    }

private:
    void timerCallback() override
    {
        stopTimer();
        const auto toMake = std::exchange (call, nullptr);

        if (toMake)
            toMake();
    }

    std::function<void()> call;

    JUCE_DECLARE_NON_COPYABLE (VLDelayedCall)
};
