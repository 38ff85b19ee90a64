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

void VLNotificationQueue::post (VLNotification notification) noexcept
{
    if (! tryPush (notification))
        coalesce (notification);
}

void VLNotificationQueue::coalesce (const VLNotification& n) noexcept
{
    // A track beyond the four names nothing anyone could be told about.
    if (n.track >= VLNotification::numTracks || (int) n.kind >= VLNotification::numKinds)
        return;

    auto& cell = pending[((size_t) n.kind * VLNotification::numTracks + n.track) * VLNotification::numKeys + (size_t) n.key()];

    if (n.kind == VLNotification::Kind::sampleLoaded)
    {
        // Only the newest load's result is ever delivered; an older one posted late must not hide it.
        auto seen = cell.arg.load (std::memory_order_relaxed);
        while ((! cell.waiting.load (std::memory_order_acquire) || seen < n.arg)
               && ! cell.arg.compare_exchange_weak (seen, n.arg, std::memory_order_relaxed))
        {
        }
    }
    else
    {
        cell.arg.store (n.arg, std::memory_order_relaxed);
    }

    cell.waiting.store (true, std::memory_order_release);
    anyPending.store (true, std::memory_order_release);
}

// Bounded multi-producer queue after D. Vyukov: each cell's sequence tells whose turn it is.
bool VLNotificationQueue::tryPush (const VLNotification& notification) noexcept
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

    // What did not fit came after everything the ring held up to here: delivered after it,
    // once that is all out (a producer still writing its cell holds the rest up).
    if (dequeuePosition.load (std::memory_order_relaxed) >= end && anyPending.exchange (false, std::memory_order_acq_rel))
        deliverCoalesced();
}

void VLNotificationQueue::deliverCoalesced()
{
    for (size_t i = 0; i < numPending; ++i)
    {
        auto& cell = pending[i];

        if (! cell.waiting.exchange (false, std::memory_order_acq_rel))
            continue;

        const auto kind = (VLNotification::Kind) (i / (VLNotification::numTracks * VLNotification::numKeys));
        const auto track = (uint8_t) (i / VLNotification::numKeys % VLNotification::numTracks);

        if (handler)
            handler ({ kind, track, cell.arg.load (std::memory_order_relaxed) });
    }
}

void VLNotificationQueue::timerCallback()
{
    deliverPending();
}
