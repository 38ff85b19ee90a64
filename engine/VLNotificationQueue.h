#pragma once

#include <array>
#include <atomic>
#include <functional>

#include <juce_events/juce_events.h>

#include "VLNotification.h"

// Hands notifications from any thread (the audio thread included) to the message thread.
// Posting never allocates, locks or waits: a bounded lock-free ring, drained by a timer on
// the message thread. The owner's handler runs there; destroying the queue stops delivery,
// so nothing posted reaches a destroyed owner.
class VLNotificationQueue : private juce::Timer
{
public:
    static constexpr size_t capacity = 4096;

    explicit VLNotificationQueue (std::function<void (const VLNotification&)> handler);
    ~VLNotificationQueue() override;

    // [any thread] Returns false (and drops it) when the ring is full.
    bool post (VLNotification notification) noexcept;

    // [message thread] Delivers everything posted so far.
    void deliverPending();

private:
    void timerCallback() override;
    bool pop (VLNotification& out) noexcept;

    struct Cell
    {
        std::atomic<size_t> sequence { 0 };
        VLNotification value;
    };

    std::array<Cell, capacity> cells;
    alignas (64) std::atomic<size_t> enqueuePosition { 0 };
    alignas (64) std::atomic<size_t> dequeuePosition { 0 };
    std::function<void (const VLNotification&)> handler;
    bool delivering = false;

    JUCE_DECLARE_NON_COPYABLE (VLNotificationQueue)
};
