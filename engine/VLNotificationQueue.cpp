#include "VLNotificationQueue.h"

VLNotificationQueue::VLNotificationQueue (std::function<void (const VLNotification&)> h)
    : handler (std::move (h))
{
    for (size_t i = 0; i < capacity; ++i)
        cells[i].sequence.store (i, std::memory_order_relaxed);

    startTimer (10);
}

VLNotificationQueue::~VLNotificationQueue()
{
    stopTimer();
}

// Bounded multi-producer queue after D. Vyukov: each cell's sequence tells whose turn it is.
bool VLNotificationQueue::post (VLNotification notification) noexcept
{
    size_t pos = enqueuePosition.load (std::memory_order_relaxed);

    for (;;)
    {
        Cell& cell = cells[pos & (capacity - 1)];
        const size_t seq = cell.sequence.load (std::memory_order_acquire);
        const auto diff = static_cast<intptr_t> (seq) - static_cast<intptr_t> (pos);

        if (diff == 0)
        {
            if (enqueuePosition.compare_exchange_weak (pos, pos + 1, std::memory_order_relaxed))
            {
                cell.value = notification;
                cell.sequence.store (pos + 1, std::memory_order_release);
                return true;
            }
        }
        else if (diff < 0)
        {
            return false;
        }
        else
        {
            pos = enqueuePosition.load (std::memory_order_relaxed);
        }
    }
}

bool VLNotificationQueue::pop (VLNotification& out) noexcept
{
    size_t pos = dequeuePosition.load (std::memory_order_relaxed);

    for (;;)
    {
        Cell& cell = cells[pos & (capacity - 1)];
        const size_t seq = cell.sequence.load (std::memory_order_acquire);
        const auto diff = static_cast<intptr_t> (seq) - static_cast<intptr_t> (pos + 1);

        if (diff == 0)
        {
            if (dequeuePosition.compare_exchange_weak (pos, pos + 1, std::memory_order_relaxed))
            {
                out = cell.value;
                cell.sequence.store (pos + capacity, std::memory_order_release);
                return true;
            }
        }
        else if (diff < 0)
        {
            return false;
        }
        else
        {
            pos = dequeuePosition.load (std::memory_order_relaxed);
        }
    }
}

void VLNotificationQueue::deliverPending()
{
    // A listener that pumps the message loop must not re-enter delivery.
    if (delivering)
        return;

    const juce::ScopedValueSetter<bool> guard (delivering, true);

    // Only what was posted before this call: a handler that posts again waits for the next tick.
    const size_t end = enqueuePosition.load (std::memory_order_acquire);
    VLNotification n;

    while (dequeuePosition.load (std::memory_order_relaxed) < end && pop (n))
        if (handler)
            handler (n);
}

void VLNotificationQueue::timerCallback()
{
    deliverPending();
}
