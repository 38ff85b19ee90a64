#include "support/VLEngineFixture.h"

#include <map>
#include <set>

#include "engine/VLNotificationQueue.h"

using namespace VLTest;
using Kind = VLNotification::Kind;

namespace
{
    struct Recorder
    {
        std::vector<VLNotification> delivered;
        VLNotificationQueue queue { [this] (const VLNotification& n) { delivered.push_back (n); } };

        int count (Kind kind, int track = -1) const
        {
            return (int) std::count_if (delivered.begin(), delivered.end(), [&] (const VLNotification& n) {
                return n.kind == kind && (track < 0 || n.track == track);
            });
        }

        void fill()
        {
            for (size_t i = 0; i < VLNotificationQueue::capacity; ++i)
                queue.post ({ Kind::patternChanged, (uint8_t) (i % 4), 0 });
        }
    };
}

// When the ring is full nothing that matters is lost: load results and preset changes arrive,
// and repeated notifications of one thing arrive once, with the latest value.
TEST (NotificationQueue, AFullRingCoalescesInsteadOfDropping)
{
    Recorder r;
    r.fill();

    r.queue.post ({ Kind::sampleLoaded, 2, 7 });
    r.queue.post ({ Kind::sampleLoaded, 2, 9 });
    r.queue.post ({ Kind::sampleLoaded, 2, 8 }); // an older load's result, posted late
    r.queue.post ({ Kind::loadedPresetChanged, 0, 0 });
    r.queue.post ({ Kind::loadedKitChanged, 0, 0 });
    r.queue.post ({ Kind::sequenceLengthChanged, 0, 0 });

    for (int i = 0; i < 1000; ++i)
    {
        r.queue.post ({ Kind::volumeChanged, 1, 0 });
        r.queue.post ({ Kind::stepChanged, 3, (uint32_t) (i % 32) });
        r.queue.post ({ Kind::diceLockChanged, 0, (uint32_t) (i % 5) | (i % 2 == 0 ? 1u << 8 : 0u) });
    }

    r.queue.deliverPending();

    ASSERT_EQ (r.count (Kind::patternChanged), (int) VLNotificationQueue::capacity) << "the ring itself delivers in full";
    ASSERT_EQ (r.count (Kind::sampleLoaded), 1);
    EXPECT_EQ (std::find_if (r.delivered.begin(), r.delivered.end(), [] (auto& n) { return n.kind == Kind::sampleLoaded; })->arg, 9u)
        << "the newest load's result";
    EXPECT_EQ (r.count (Kind::loadedPresetChanged), 1);
    EXPECT_EQ (r.count (Kind::loadedKitChanged), 1);
    EXPECT_EQ (r.count (Kind::sequenceLengthChanged), 1);
    EXPECT_EQ (r.count (Kind::volumeChanged, 1), 1);

    // Each step and each dice aspect once, the lock with the value posted last.
    std::set<uint32_t> steps;
    std::map<uint32_t, uint32_t> locks;
    for (const auto& n : r.delivered)
    {
        if (n.kind == Kind::stepChanged)
            EXPECT_TRUE (steps.insert (n.arg).second) << "step " << n.arg << " twice";
        if (n.kind == Kind::diceLockChanged)
            EXPECT_TRUE (locks.emplace (n.arg & 0xff, n.arg >> 8).second);
    }
    EXPECT_EQ (steps.size(), 32u);
    ASSERT_EQ (locks.size(), 5u);
    for (uint32_t aspect = 0; aspect < 5; ++aspect)
        EXPECT_EQ (locks[aspect], (995 + aspect) % 2 == 0 ? 1u : 0u) << "aspect " << aspect;

    // Afterwards the ring takes notifications again, in order, and nothing is left over.
    r.delivered.clear();
    r.queue.post ({ Kind::muteChanged, 1, 0 });
    r.queue.post ({ Kind::soloChanged, 1, 0 });
    r.queue.deliverPending();
    ASSERT_EQ (r.delivered.size(), 2u);
    EXPECT_EQ (r.delivered[0].kind, Kind::muteChanged);
    EXPECT_EQ (r.delivered[1].kind, Kind::soloChanged);
}

// The interface is told of a load that finished while the message thread was far behind.
using Notifications = EngineFixture;

TEST_F (Notifications, ALoadResultArrivesThroughAFloodOfNotifications)
{
    struct Waiter : VLSample::Listener
    {
        void fileLoadComplete (VLSample*, bool ok, juce::String) override { done = true; success = ok; }
        void fileCleared (VLSample*) override {}
        bool done = false, success = false;
    } waiter;

    auto& sample = *track (2).sample;
    sample.listeners.add (&waiter);

    // No delivery happens until the test pumps: the audio thread floods the ring meanwhile.
    for (size_t i = 0; i < 2 * VLNotificationQueue::capacity; ++i)
        manager().post ({ Kind::volumeChanged, (uint8_t) (i % 4), 0 });

    track (2).loadSample (writeDcWav ("flooded.wav"));
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) scaledMs (5000);
    while (! sample.isLoaded() && juce::Time::getMillisecondCounter() < end)
        juce::Thread::sleep (2);

    ASSERT_TRUE (sample.isLoaded());
    EXPECT_TRUE (pumpUntil ([&] { return waiter.done; }));
    EXPECT_TRUE (waiter.success);
    sample.listeners.remove (&waiter);
}
