/*
 * Exercises VLMidiManager, starting with its 94-row command table. It checks the one-to-one
 * binding between commands and controllers 0..127, where command c defaults to controller 14 + c.
 * It checks how collectCommands turns control changes in a MidiBuffer into per-track
 * VLCommandQueue entries, filtered by input channel and shifted by a start offset. Device polling
 * and listener notification are covered, and the last test follows a control change from
 * processBlock into the tracks. Most managers here get a device function returning an empty list,
 * so results do not depend on the machine; one test scans the real system.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#if JUCE_LINUX || JUCE_BSD || JUCE_MAC
 #include <unistd.h>
#endif

#include "engine/VLMidiManager.h"
#include "engine/VLProcessor.h"
#include "support/VLTestHelpers.h"

namespace
{
    // The sentinel for "no controller" and for "no command" in every lookup and assign result
    // below.
    constexpr int none = VLMidiManager::none;

    using Queues = std::array<VLCommandQueue, 4>;

    // Passed as the device scanner so that construction and every poll see an empty list.
    VLMidiManager::DeviceList noDevices() { return {}; }

    // A manager that never asks the system for devices.
    struct MidiManagerTest : ::testing::Test
    {
        // The scanner runs once at construction, as the polling test shows, so this manager starts
        // with no devices.
        VLMidiManager midi { &noDevices };
        Queues queues;

        // Every controller 0..127 once on channel 1, its number as its position, so each
        // queued message tells which controller it came from.
        void collectAllControllers()
        {
            juce::MidiBuffer buffer;

            // Because startOffset is 0, each message's sampleOffset equals its controller number,
            // so a queued entry names its source.
            for (int cc = 0; cc < 128; ++cc)
                buffer.addEvent (juce::MidiMessage::controllerEvent (1, cc, 127), cc);

            midi.collectCommands (buffer, queues, 0);
        }
    };

    // Raw bytes let cases feed out-of-range data bytes and non-controller messages that the
    // MidiMessage factories would not build.
    struct RawEvent
    {
        std::vector<uint8_t> bytes;
        int position;
    };

    // Flattens one queued message into command index, value and sample offset, so whole queues
    // compare with EXPECT_EQ.
    struct Queued
    {
        int command;
        int value;
        int offset;

        bool operator== (const Queued& o) const { return command == o.command && value == o.value && offset == o.offset; }
    };

    std::ostream& operator<< (std::ostream& os, const Queued& q)
    {
        return os << "{" << q.command << ", " << q.value << ", " << q.offset << "}";
    }

    // Copies the queue in iteration order, which is the order the expectations list.
    std::vector<Queued> contents (const VLCommandQueue& queue)
    {
        std::vector<Queued> out;

        for (const auto& m : queue)
            out.push_back ({ m.command, m.value, m.sampleOffset });

        return out;
    }

    juce::MidiDeviceInfo device (const char* name, const char* identifier) { return { name, identifier }; }

    // Counts notifications. When given a shared vector, it also appends its id, which records the
    // order listeners are called. onCall runs inside the notification, so a test can change the
    // listener list mid-call.
    struct CountingListener : VLMidiManager::Listener
    {
        explicit CountingListener (std::vector<int>* callOrder = nullptr, int listenerId = 0) : order (callOrder), id (listenerId) {}

        void midiInputsUpdated() override
        {
            ++calls;

            if (order != nullptr)
                order->push_back (id);

            if (onCall)
                onCall();
        }

        std::vector<int>* order;
        int id;
        int calls = 0;
        std::function<void()> onCall;
    };
}

//==============================================================================
TEST (MidiCommandTable, RowsFollowTheTableLayoutWithUniqueNames)
{
    // 94 rows: 14 [ALL] actions, 4 × 14 per-track actions, 4 × 2 solo/mute rows and 16 presets.
    const auto& rows = VLGlobal::midiCommands;
    // ASSERT stops the test here, so the fixed indices used below are only read from a table of
    // the expected size.
    ASSERT_EQ (rows.size(), 94u);

    std::set<juce::String> names;

    for (const auto& row : rows)
        names.insert (row.name);

    // A set drops duplicates, so a size of 94 means no two rows share a name.
    EXPECT_EQ (names.size(), 94u);

    // Rows 14..69 repeat the fourteen "[ALL]" actions for tracks 1..4.
    for (int r = 14; r < 70; ++r)
    {
        // Worked: row 51 gives (51 - 14) % 14 = 9 and track 1 + 37 / 14 = 3, so it must copy row
        // 9's action and read "[3] Shuffle".
        const auto& all = rows[static_cast<size_t> ((r - 14) % 14)];
        const int track = 1 + (r - 14) / 14;
        SCOPED_TRACE (r);
        EXPECT_EQ (rows[static_cast<size_t> (r)].target, track);
        EXPECT_EQ (rows[static_cast<size_t> (r)].action, all.action);
        // fromFirstOccurrenceOf drops the "[ALL] " prefix, so "[ALL] Shuffle" becomes "Shuffle"
        // before the track prefix is added.
        EXPECT_EQ (rows[static_cast<size_t> (r)].name, "[" + juce::String (track) + "] " + all.name.fromFirstOccurrenceOf ("] ", false, false));
    }

    struct Anchor { int row, target, action; const char* name; };
    // The anchors pin the rows outside the repeated block: solo/mute pairs fill 70..77 with
    // actions 14 and 15 for targets 1..4, and presets fill 78..93 with target 1 and actions
    // 16..31.
    const Anchor anchors[] = {
        { 0, 0, 0, "[ALL] Global Dice" },       { 6, 0, 6, "[ALL] Sample Start Position" },
        { 7, 0, 7, "[ALL] Infinity On/Off" },   { 13, 0, 13, "[ALL] Last Step" },
        { 14, 1, 0, "[1] Global Dice" },        { 51, 3, 9, "[3] Shuffle" },
        { 69, 4, 13, "[4] Last Step" },         { 70, 1, 14, "[1] Solo" },
        { 71, 1, 15, "[1] Mute" },              { 76, 4, 14, "[4] Solo" },
        { 77, 4, 15, "[4] Mute" },              { 78, 1, 16, "Load Preset 1" },
        { 84, 1, 22, "Load Preset 7" },         { 93, 1, 31, "Load Preset 16" },
    };

    for (const auto& a : anchors)
    {
        const auto& row = rows[static_cast<size_t> (a.row)];
        SCOPED_TRACE (a.row);
        EXPECT_EQ (row.target, a.target);
        EXPECT_EQ (row.action, a.action);
        EXPECT_EQ (row.name, a.name);
    }
}

//==============================================================================
TEST_F (MidiManagerTest, FreshInstanceHasDefaultBindingsOmniAndNothingPending)
{
    struct Case { int cc; const char* name; };
    const Case cases[] = {
        { 14, "[ALL] Global Dice" }, { 27, "[ALL] Last Step" }, { 28, "[1] Global Dice" },
        { 84, "[1] Solo" },          { 92, "Load Preset 1" },   { 107, "Load Preset 16" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.cc);
        // With default bindings command c sits on controller 14 + c, so controllers 14..107 are
        // bound; 84 is row 70, [1] Solo.
        const auto* command = midi.getCommandForCC (c.cc);
        ASSERT_NE (command, nullptr);
        EXPECT_EQ (command->name, c.name);
        EXPECT_EQ (midi.getCommandIndexForCC (c.cc), c.cc - 14);
        EXPECT_EQ (midi.getCCForCommand (c.cc - 14), c.cc);
    }

    // Controllers below 14 and above 107 start unbound.
    for (int cc : { 0, 13, 108, 127 })
    {
        EXPECT_EQ (midi.getCommandForCC (cc), nullptr) << cc;
        EXPECT_EQ (midi.getCommandIndexForCC (cc), none) << cc;
    }

    // Out-of-range lookups never index outside the tables.
    for (int cc : { -1, 128, 255, 100000 })
        EXPECT_EQ (midi.getCommandForCC (cc), nullptr) << cc;

    // Command indices outside 0..93 report none rather than reading past the table.
    for (int command : { -1, 94, 255 })
        EXPECT_EQ (midi.getCCForCommand (command), none) << command;

    // A fresh manager listens on channel 0, which collectCommands treats as every channel; plugin
    // output is 0 and the rate is 44100.
    EXPECT_EQ (midi.getInputChannel(), 0);
    EXPECT_EQ (midi.getPluginMidiOutput(), 0);
    EXPECT_DOUBLE_EQ (midi.getSampleRate(), 44100.0);

    juce::MidiMessage out;
    // No output is pending, and takePendingOutput returns false when there is nothing to hand
    // over.
    EXPECT_FALSE (midi.hasPendingOutput());
    EXPECT_FALSE (midi.takePendingOutput (out));
}

TEST_F (MidiManagerTest, AssignTakesTheControllerFromItsOwnerAndDropsTheOldOne)
{
    // CC 14 moves from command 0 to command 20, whose old CC 34 is freed.
    EXPECT_EQ (midi.assignCC (20, 14), 0);
    // assignCC returns the controller's former owner, here command 0, which is left unbound.
    EXPECT_EQ (midi.getCCForCommand (0), none);
    EXPECT_EQ (midi.getCCForCommand (20), 14);
    EXPECT_EQ (midi.getCommandIndexForCC (14), 20);
    // Controller 34 was command 20's default (14 + 20); it is freed rather than kept as a second
    // binding.
    EXPECT_EQ (midi.getCommandForCC (34), nullptr);

    // Choosing none unbinds.
    EXPECT_EQ (midi.assignCC (5, none), none);
    // Command 5's default controller 19 is freed as well.
    EXPECT_EQ (midi.getCCForCommand (5), none);
    EXPECT_EQ (midi.getCommandIndexForCC (19), none);

    // Re-binding a command's own controller takes it from nobody.
    EXPECT_EQ (midi.assignCC (20, 14), none);
    EXPECT_EQ (midi.getCommandIndexForCC (14), 20);

    // Out-of-range commands change nothing; out-of-range controllers mean none.
    EXPECT_EQ (midi.assignCC (94, 50), none);
    EXPECT_EQ (midi.assignCC (-1, 50), none);
    EXPECT_EQ (midi.getCommandIndexForCC (50), 36);
    // An out-of-range controller counts as none, so command 36 loses its binding instead of
    // keeping the old one.
    EXPECT_EQ (midi.assignCC (36, 200), none);
    EXPECT_EQ (midi.getCCForCommand (36), none);
    EXPECT_EQ (midi.getCommandIndexForCC (50), none);
    EXPECT_EQ (midi.assignCC (37, -5), none);
    EXPECT_EQ (midi.getCCForCommand (37), none);

    // Reassigning a freed controller above 107 works like any other.
    EXPECT_EQ (midi.assignCC (0, 120), none);
    EXPECT_EQ (midi.getCommandIndexForCC (120), 0);
}

TEST_F (MidiManagerTest, BindingsStayAOneToOneMapAfterRandomEdits)
{
    // A fixed seed makes the 4000 edits repeatable, so an "op" number in a failure can be
    // replayed.
    juce::Random random (1234);

    for (int op = 0; op < 4000; ++op)
    {
        // About one op in 40 clears, one in 40 resets, and the rest assign.
        const int kind = random.nextInt (40);

        if (kind == 0)
        {
            midi.clearMappings();
        }
        else if (kind == 1)
        {
            midi.resetMappings();
        }
        else
        {
            // The command range -2..96 and controller range -2..130 straddle both valid ranges,
            // and about one assign in 8 passes none.
            const int command = random.nextInt (juce::Range<int> (-2, 97));
            const int cc = random.nextInt (8) == 0 ? none : random.nextInt (juce::Range<int> (-2, 131));
            const bool validCommand = command >= 0 && command < 94;
            const bool validCC = cc >= 0 && cc < 128;

            std::array<int, 94> before {};
            for (int c = 0; c < 94; ++c)
                before[static_cast<size_t> (c)] = midi.getCCForCommand (c);

            const int owner = midi.getCommandIndexForCC (cc);
            const int result = midi.assignCC (command, cc);

            // A result is expected only when both values are valid and the controller belonged to
            // a different command; that owner may itself be none.
            EXPECT_EQ (result, validCommand && validCC && owner != command ? owner : none);

            // Only the command and the controller's former owner change.
            for (int c = 0; c < 94; ++c)
            {
                // An invalid command leaves everything alone. Otherwise the command takes the
                // controller, or none if the controller is invalid. The former owner drops to
                // none, and all other commands keep their old binding.
                const int expected = ! validCommand ? before[static_cast<size_t> (c)]
                                   : c == command   ? (validCC ? cc : none)
                                   : c == result    ? none
                                                    : before[static_cast<size_t> (c)];
                ASSERT_EQ (midi.getCCForCommand (c), expected) << "op " << op << " command " << c;
            }
        }

        // Command-to-controller must agree with controller-to-command in both directions after
        // every op, including clear and reset.
        for (int c = 0; c < 94; ++c)
        {
            const int cc = midi.getCCForCommand (c);
            if (cc != none)
            {
                ASSERT_EQ (midi.getCommandIndexForCC (cc), c) << "op " << op;
            }
        }

        for (int cc = 0; cc < 128; ++cc)
        {
            const int c = midi.getCommandIndexForCC (cc);
            if (c != none)
            {
                ASSERT_EQ (midi.getCCForCommand (c), cc) << "op " << op;
            }
        }

        // The audio thread sees exactly the message thread's bindings.
        collectAllControllers();

        // Indexed by sampleOffset, which equals the controller number; a target-0 command writes
        // the same value from all four queues.
        std::array<int, 128> seen;
        seen.fill (none);

        for (size_t q = 0; q < 4; ++q)
            for (const auto& m : queues[q])
                seen[static_cast<size_t> (m.sampleOffset)] = m.command;

        // An unbound controller must queue nothing, and a bound one must queue exactly the command
        // the lookup reports.
        for (int cc = 0; cc < 128; ++cc)
            ASSERT_EQ (seen[static_cast<size_t> (cc)], midi.getCommandIndexForCC (cc)) << "op " << op << " cc " << cc;
    }

    midi.resetMappings();

    // Reset restores the default 14 + c for all 94 commands, whatever the random edits left
    // behind.
    for (int c = 0; c < 94; ++c)
        EXPECT_EQ (midi.getCCForCommand (c), 14 + c);
}

TEST_F (MidiManagerTest, ClearedBindingsQueueNothingUntilReset)
{
    // After clearMappings every controller is unbound, so a full sweep of 0..127 must queue
    // nothing at all.
    midi.clearMappings();
    collectAllControllers();

    for (const auto& queue : queues)
        EXPECT_TRUE (queue.empty());

    for (int c = 0; c < 94; ++c)
        EXPECT_EQ (midi.getCCForCommand (c), none);

    midi.resetMappings();
    collectAllControllers();

    // The first queue gets 14 [ALL] + 14 [1] + 2 solo/mute + 16 presets = 46; the fourth gets 14 +
    // 14 + 2 = 30.
    EXPECT_EQ (queues[0].size(), 14 + 14 + 2 + 16); // [ALL], [1], track 1's solo/mute, presets
    EXPECT_EQ (queues[3].size(), 14 + 14 + 2);
}

// The audio thread reads the bindings while the message thread edits them: every block
// must see a whole table, in which no command answers to two controllers.
TEST_F (MidiManagerTest, AudioThreadNeverSeesHalfAnEdit)
{
    std::atomic<bool> stop { false };

    // The editor thread changes bindings nonstop while the test thread collects; about 1 op in 20
    // resets, 1 in 20 clears, and the rest reassign.
    std::thread editor ([&] {
        juce::Random random (99);

        while (! stop.load())
        {
            switch (random.nextInt (20))
            {
                case 0:  midi.resetMappings(); break;
                case 1:  midi.clearMappings(); break;
                default: midi.assignCC (random.nextInt (94), random.nextInt (128)); break;
            }
        }
    });

    int torn = 0;

    // The loop stops at the first torn block, so a failure reports without running all 3000
    // blocks.
    for (int block = 0; block < 3000 && torn == 0; ++block)
    {
        collectAllControllers();

        std::array<int, 94> controllerOf;
        controllerOf.fill (none);

        for (size_t q = 0; q < 4; ++q)
        {
            for (const auto& m : queues[q])
            {
                // Within one collectCommands call, a command seen with two different offsets
                // answered to two controllers at once. A target-0 command repeats across queues
                // with the same offset, so it does not count.
                auto& cc = controllerOf[static_cast<size_t> (m.command)];

                if (cc != none && cc != m.sampleOffset)
                    ++torn;

                cc = m.sampleOffset;
            }
        }
    }

    // The flag is set before join; without it the editor thread would never leave its loop.
    stop = true;
    editor.join();
    EXPECT_EQ (torn, 0);
}

//==============================================================================
namespace
{
    // channel 0 means omni and 1..16 a single channel. startOffset is subtracted from each event
    // position. expected holds one queue's contents per track.
    struct CollectCase
    {
        const char* name;
        int channel;
        std::vector<RawEvent> events;
        int startOffset;
        std::array<std::vector<Queued>, 4> expected;
    };

    // The cases are built once into a static so the raw byte vectors outlive each call.
    const std::vector<CollectCase>& collectCases()
    {
        // Worked: CC 65 is row 51, [3] Shuffle, which goes to the third queue, and CC 84 is row
        // 70, [1] Solo. In the skip case, position 3 - 10 clamps to offset 0 and position 40
        // becomes 30. A data byte of 0x80 | 14 drops the controller, while value 0xff clamps to
        // 127.
        static const std::vector<CollectCase> cases = {
            { "target 0 reaches all four queues", 0,
              { { { 0xb0, 14, 127 }, 10 } }, 0,
              { { { { 0, 127, 10 } }, { { 0, 127, 10 } }, { { 0, 127, 10 } }, { { 0, 127, 10 } } } } },
            { "one track's command reaches only its queue", 0,
              { { { 0xb0, 65, 64 }, 0 }, { { 0xb5, 84, 127 }, 1 } }, 0,
              { { { { 70, 127, 1 } }, {}, { { 51, 64, 0 } }, {} } } },
            { "preset loads ride in the first queue", 0,
              { { { 0xb0, 107, 127 }, 0 }, { { 0xb0, 92, 0 }, 0 } }, 0,
              { { { { 93, 127, 0 }, { 78, 0, 0 } }, {}, {}, {} } } },
            { "channel 3 takes 0xB2 only", 3,
              { { { 0xb2, 14, 1 }, 0 }, { { 0xb0, 14, 2 }, 0 }, { { 0xbf, 14, 3 }, 0 } }, 0,
              { { { { 0, 1, 0 } }, { { 0, 1, 0 } }, { { 0, 1, 0 } }, { { 0, 1, 0 } } } } },
            { "channel 16 takes 0xBF only", 16,
              { { { 0xb2, 14, 1 }, 0 }, { { 0xbf, 14, 3 }, 0 } }, 0,
              { { { { 0, 3, 0 } }, { { 0, 3, 0 } }, { { 0, 3, 0 } }, { { 0, 3, 0 } } } } },
            { "omni takes every channel", 0,
              { { { 0xb2, 28, 1 }, 0 }, { { 0xb0, 28, 2 }, 0 }, { { 0xbf, 28, 3 }, 0 } }, 0,
              { { { { 14, 1, 0 }, { 14, 2, 0 }, { 14, 3, 0 } }, {}, {}, {} } } },
            { "buffer order, offsets less the skip, never negative", 0,
              { { { 0xb0, 14, 1 }, 3 }, { { 0xb0, 28, 2 }, 3 }, { { 0xb0, 14, 3 }, 40 } }, 10,
              { { { { 0, 1, 0 }, { 14, 2, 0 }, { 0, 3, 30 } }, { { 0, 1, 0 }, { 0, 3, 30 } },
                  { { 0, 1, 0 }, { 0, 3, 30 } }, { { 0, 1, 0 }, { 0, 3, 30 } } } } },
            { "unbound controllers are dropped", 0,
              { { { 0xb0, 13, 127 }, 0 }, { { 0xb0, 108, 127 }, 0 }, { { 0xb0, 0, 127 }, 0 } }, 0,
              {} },
            { "other messages on bound numbers are ignored", 0,
              { { { 0x90, 14, 100 }, 0 },     // note on
                { { 0x80, 28, 0 }, 0 },       // note off
                { { 0xa0, 14, 50 }, 0 },      // poly pressure
                { { 0xc0, 14 }, 0 },          // program change
                { { 0xd0, 28 }, 0 },          // channel pressure
                { { 0xe0, 14, 64 }, 0 },      // pitch bend
                { { 0xf0, 0x7e, 14, 0xf7 }, 0 }, // system exclusive
                { { 0xf8 }, 0 } },            // clock
              0, {} },
            { "out-of-range data bytes: controller dropped, value clamped", 0,
              { { { 0xb0, 0x80 | 14, 127 }, 0 }, { { 0xb0, 84, 0xff }, 0 } }, 0,
              { { { { 70, 127, 0 } }, {}, {}, {} } } },
        };

        return cases;
    }
}

TEST_F (MidiManagerTest, CollectCommandsTurnsBoundControlChangesIntoTrackQueues)
{
    for (const auto& c : collectCases())
    {
        SCOPED_TRACE (c.name);
        // The channel persists between cases, so every case sets its own.
        midi.setInputChannel (c.channel);

        juce::MidiBuffer buffer;

        for (const auto& e : c.events)
            buffer.addEvent (e.bytes.data(), static_cast<int> (e.bytes.size()), e.position);

        // Stale messages from the previous block must not survive.
        for (auto& queue : queues)
            queue.push ({ 5, 5, 5 });

        // The stale {5, 5, 5} entries must be gone afterwards, so collectCommands empties each
        // queue before filling it.
        midi.collectCommands (buffer, queues, c.startOffset);

        // The host's MIDI is consumed, so nothing flows through to the output.
        EXPECT_TRUE (buffer.isEmpty());

        for (size_t q = 0; q < 4; ++q)
            EXPECT_EQ (contents (queues[q]), c.expected[q]) << "queue " << q;
    }
}

TEST_F (MidiManagerTest, InputChannelIsClampedAndAFullQueueDropsTheRest)
{
    // The channel clamps into 0..16: negatives become omni and anything above 16 becomes 16.
    midi.setInputChannel (-3);
    EXPECT_EQ (midi.getInputChannel(), 0);
    midi.setInputChannel (40);
    EXPECT_EQ (midi.getInputChannel(), 16);
    midi.setInputChannel (0);

    juce::MidiBuffer buffer;

    // Controller 14 is an [ALL] command, so every event lands in all four queues and fills each
    // one past capacity.
    for (int i = 0; i < VLCommandQueue::capacity + 100; ++i)
        buffer.addEvent (juce::MidiMessage::controllerEvent (1, 14, 127), i);

    midi.collectCommands (buffer, queues, 0);

    // Each queue stops at capacity and drops the extra 100 events, and the buffer is still
    // emptied.
    for (const auto& queue : queues)
        EXPECT_EQ (queue.size(), VLCommandQueue::capacity);

    EXPECT_TRUE (buffer.isEmpty());
}

TEST_F (MidiManagerTest, SampleRateIgnoresImpossibleRates)
{
    midi.setSampleRate (48000.0);
    EXPECT_DOUBLE_EQ (midi.getSampleRate(), 48000.0);

    // Zero, negative, NaN and infinite rates are ignored, so the last valid rate stays in force.
    for (double bad : { 0.0, -44100.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() })
    {
        midi.setSampleRate (bad);
        EXPECT_DOUBLE_EQ (midi.getSampleRate(), 48000.0) << bad;
    }
}

//==============================================================================
TEST (MidiDevicePoll, ListenersHearOnlyRealChanges)
{
    VLMidiManager::DeviceList current;
    int scans = 0;
    // The scanner counts its calls, which shows the constructor scanning once before any poll.
    VLMidiManager midi ([&] { ++scans; return current; });
    EXPECT_EQ (scans, 1); // the first scan happens at construction

    CountingListener listener;
    midi.addListener (&listener);
    // A duplicate add is ignored; otherwise every change would count twice.
    midi.addListener (&listener); // a second add is ignored

    struct Step { const char* what; VLMidiManager::DeviceList devices; int calls; };
    // The whole list is compared, order and identifiers included: a new id under the same name, a
    // swap or a rename each count as one change, while an unchanged list counts as none.
    const std::vector<Step> steps = {
        { "still empty",          {},                                                     0 },
        { "device plugged in",    { device ("Keys", "hw:1") },                           1 },
        { "unchanged",            { device ("Keys", "hw:1") },                           0 },
        { "same name, new id",    { device ("Keys", "hw:2") },                           1 },
        { "second device",        { device ("Keys", "hw:2"), device ("Pads", "hw:3") }, 1 },
        { "same devices swapped", { device ("Pads", "hw:3"), device ("Keys", "hw:2") }, 1 },
        { "renamed",              { device ("Drums", "hw:3"), device ("Keys", "hw:2") }, 1 },
        { "unplugged",            { device ("Keys", "hw:2") },                           1 },
        { "all gone",             {},                                                     1 },
        { "still gone",           {},                                                     0 },
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.what);
        current = step.devices;
        const int before = listener.calls;
        midi.pollDevices();
        EXPECT_EQ (listener.calls - before, step.calls);
        EXPECT_EQ (midi.getInputDevices(), step.devices);
    }

    // After removal the next change does not reach the listener, so its total stays at 7, the sum
    // of the step counts.
    midi.removeListener (&listener);
    current = { device ("Keys", "hw:9") };
    midi.pollDevices();
    EXPECT_EQ (listener.calls, 7);
}

TEST (MidiDevicePoll, CallsRunFromLastAddedToFirstAndSkipRemovedListeners)
{
    VLMidiManager::DeviceList current;
    VLMidiManager midi ([&] { return current; });

    std::vector<int> order;
    CountingListener first (&order, 1), second (&order, 2), third (&order, 3);
    midi.addListener (&first);
    midi.addListener (&second);
    midi.addListener (&third);

    // The third listener removes the second during the notification.
    third.onCall = [&] { midi.removeListener (&second); };

    current = { device ("Keys", "hw:1") };
    midi.pollDevices();

    // Listeners run from last added to first, and the second, removed by the third, is skipped
    // rather than called.
    EXPECT_EQ (order, (std::vector<int> { 3, 1 }));
}

// The 2000 ms timer drives the poll on the message thread.
TEST (MidiDevicePoll, TimerFindsAnUnpluggedDeviceWithinOnePeriod)
{
    // The device is present at construction, so emptying the list afterwards is a change that the
    // timer's next poll must report.
    VLMidiManager::DeviceList current { device ("Keys", "hw:1") };
    VLMidiManager midi ([&] { return current; });
    CountingListener listener;
    midi.addListener (&listener);

    current.clear();
    const auto start = juce::Time::getMillisecondCounter();

    // The message loop runs in 20 ms slices for up to 4 s, because only the dispatch loop fires
    // the poll timer.
    while (listener.calls == 0 && juce::Time::getMillisecondCounter() - start < 4000)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);

    EXPECT_EQ (listener.calls, 1);
    // 2900 ms allows one 2000 ms period plus slack for the 20 ms slices.
    EXPECT_LE (juce::Time::getMillisecondCounter() - start, 2900u);
    EXPECT_TRUE (midi.getInputDevices().isEmpty());
}

#if JUCE_LINUX || JUCE_BSD || JUCE_MAC
// With no devices (and perhaps no sequencer at all) the real scan says nothing and costs little.
TEST (MidiDevicePoll, SystemScanIsQuietAndCheap)
{
    // File descriptor 2 is redirected to a temporary file, which captures anything the system MIDI
    // scan writes to stderr.
    const auto log = juce::File::createTempFile ("stderr");
    const int savedStderr = dup (2);
    FILE* sink = std::fopen (log.getFullPathName().toRawUTF8(), "w");
    ASSERT_NE (sink, nullptr);
    // Flushing before dup2 keeps output buffered earlier out of the captured log.
    fflush (stderr);
    dup2 (fileno (sink), 2);

    const auto start = juce::Time::getMillisecondCounterHiRes();
    VLMidiManager::DeviceList devices;

    for (int i = 0; i < 20; ++i)
        devices = VLMidiManager::systemInputDevices();

    const auto elapsed = juce::Time::getMillisecondCounterHiRes() - start;

    fflush (stderr);
    // Real stderr is restored and the saved descriptor closed before any check runs, so failure
    // messages reach the console.
    dup2 (savedStderr, 2);
    close (savedStderr);
    std::fclose (sink);

    EXPECT_EQ (log.loadFileAsString(), juce::String());
    // The average over 20 scans must stay under 50 ms.
    EXPECT_LT (elapsed / 20, 50.0);
    log.deleteFile();

    // A default-constructed manager scans the system the same way.
    VLMidiManager midi;
    // A default-constructed manager's first scan must match the list systemInputDevices returned.
    EXPECT_EQ (midi.getInputDevices(), devices);
}
#endif

//==============================================================================
// A control change reaches the tracks through the audio callback, as the command table says.
TEST (MidiThroughProcessBlock, BoundControlChangesChangeTheirTracks)
{
    VLTest::Rig rig;
    auto& manager = rig.processor->manager;
    auto track = [&] (int i) -> VLTrack& { return manager.getTrack (i); };

    struct Case
    {
        const char* what;
        uint8_t status, cc, value;
        std::function<bool()> changed;
    };

    // Cases run in order on one rig and build on each other: CC 23 (row 9) sets every shuffle to
    // 100, then CC 65 (row 51) zeroes only the third track's. Status 0xb3 arrives on channel 4 and
    // is still taken under omni. CC 40 is row 26, [1] First Step, where 64 gives 7. CC 90 is row
    // 76, [4] Solo, where 0xff acts as 127.
    const std::vector<Case> cases = {
        { "[ALL] Shuffle 127", 0xb0, 23, 127, [&] { for (int i = 0; i < 4; ++i) if (track (i).shuffle != 100.0) return false; return true; } },
        { "[3] Shuffle 0",     0xb0, 65, 0,   [&] { return track (2).shuffle == 0.0 && track (0).shuffle == 100.0 && track (3).shuffle == 100.0; } },
        { "[ALL] Quantization 64 -> 1/8 at once", 0xb3, 24, 64,
          [&] { for (int i = 0; i < 4; ++i) if (track (i).activeQuantization != VLNoteLength::eighth || track (i).requestedQuantization != VLNoteLength::eighth) return false; return true; } },
        { "[1] First Step 64 -> 7",  0xb0, 40, 64,  [&] { return track (0).range.start == 7 && track (1).range.start == 0; } },
        { "[1] Last Step 127 -> 16", 0xb0, 41, 127, [&] { return track (0).range.end == 16 && track (1).range.end == 15; } },
        { "[2] Volume 0",            0xb0, 53, 0,   [&] { return track (1).volume == 0.0 && track (0).volume == 90.0; } },
        { "[ALL] Infinity On",       0xb0, 21, 127, [&] { for (int i = 0; i < 4; ++i) if (! track (i).infinity) return false; return true; } },
        { "[4] Infinity Step 127 -> 32", 0xb0, 78, 127, [&] { return track (3).infinityTimes == 32 && track (0).infinityTimes == 1; } },
        { "[1] Solo",                0xb0, 84, 127, [&] { return track (0).isSolo() && ! track (1).isSolo(); } },
        { "[4] Mute",                0xb0, 91, 127, [&] { return track (3).isMuted() && ! track (2).isMuted(); } },
        { "value above 127 acts as 127", 0xb0, 90, 0xff, [&] { return track (3).isSolo(); } },
        { "note on a bound number does nothing", 0x90, 85, 127, [&] { return ! track (0).isMuted(); } },
    };

    juce::AudioBuffer<float> buffer (rig.processor->getTotalNumOutputChannels(), rig.blockSize);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const uint8_t bytes[] = { c.status, c.cc, c.value };
        juce::MidiBuffer midi;
        // The event sits at sample 7, inside the block, so it takes effect in this block.
        midi.addEvent (bytes, 3, 7);

        rig.processOnce (buffer, midi);

        EXPECT_TRUE (c.changed());
        EXPECT_TRUE (midi.isEmpty()); // nothing the host sent goes back out
    }

    // A channel other than the chosen one, or cleared bindings, change nothing.
    manager.midiManager.setInputChannel (2);
    juce::MidiBuffer otherChannel;
    otherChannel.addEvent (juce::MidiMessage::controllerEvent (1, 85, 127), 0);
    // A channel 1 message misses input channel 2 and leaves the first track unmuted; CC 85 is row
    // 71, [1] Mute.
    rig.processOnce (buffer, otherChannel);
    EXPECT_FALSE (track (0).isMuted());

    manager.midiManager.setInputChannel (0);
    manager.midiManager.clearMappings();
    juce::MidiBuffer cleared;
    cleared.addEvent (juce::MidiMessage::controllerEvent (1, 85, 127), 0);
    // With bindings cleared, CC 85 is unbound and is dropped.
    rig.processOnce (buffer, cleared);
    EXPECT_FALSE (track (0).isMuted());

    manager.midiManager.resetMappings();
    juce::MidiBuffer restored;
    restored.addEvent (juce::MidiMessage::controllerEvent (1, 85, 127), 0);
    // Reset restores CC 85 to [1] Mute, so the same message now mutes the first track.
    rig.processOnce (buffer, restored);
    EXPECT_TRUE (track (0).isMuted());
}
