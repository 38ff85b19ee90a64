#pragma once

#include <array>
#include <atomic>
#include <functional>

#include <juce_events/juce_events.h>

#include "VLNotification.h"

// Hands notifications from any thread (the audio thread included) to the message thread.
// Posting never allocates, locks or waits: a bounded lock-free ring, drained by a timer on
// the message thread. When the ring is full nothing is dropped: each notification marks a
// cell of its own (kind, track and key), so repeats of one thing coalesce into one delivery
// with the latest argument (the newest load generation for a load result). The owner's
// handler runs on the message thread; destroying the queue stops delivery, so nothing
// posted reaches a destroyed owner.
class VLNotificationQueue : private juce::Timer
{
public:
    static constexpr size_t capacity = 4096;

    explicit VLNotificationQueue (std::function<void (const VLNotification&)> handler);
    ~VLNotificationQueue() override;

    // [any thread]
    void post (VLNotification notification) noexcept;

    // [message thread] Delivers everything posted so far.
    void deliverPending();

private:
    void timerCallback() override;
    bool pop (VLNotification& out) noexcept;
    bool tryPush (const VLNotification& notification) noexcept;
    void coalesce (const VLNotification& notification) noexcept;
    void deliverCoalesced();

    struct Cell
    {
        std::atomic<size_t> sequence { 0 };
        VLNotification value;
    };

    std::array<Cell, capacity> cells;

    // What did not fit in the ring, by kind, track and key.
    struct Pending
    {
        std::atomic<bool> waiting { false };
        std::atomic<uint32_t> arg { 0 };
    };

    static constexpr size_t numPending = (size_t) VLNotification::numKinds * VLNotification::numTracks * VLNotification::numKeys;
    std::array<Pending, numPending> pending;
    std::atomic<bool> anyPending { false };

    alignas (64) std::atomic<size_t> enqueuePosition { 0 };
    alignas (64) std::atomic<size_t> dequeuePosition { 0 };
    std::function<void (const VLNotification&)> handler;
    bool delivering = false;

    JUCE_DECLARE_NON_COPYABLE (VLNotificationQueue)
};
