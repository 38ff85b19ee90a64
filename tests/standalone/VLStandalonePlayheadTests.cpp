#include "support/VLTestHelpers.h"

#include <thread>

#include "engine/VLProcessor.h"
#include "standalone/VLStandalonePlayhead.h"

#include "VLMusicalPlaceCheck.h"

using namespace VLTest;

namespace
{
    // One block of the holder's callback: announce it, let the processor read it, move on.
    juce::int64 playBlock (VLStandalonePlayhead& head, int numSamples)
    {
        head.beginBlock (numSamples);
        const auto read = *head.getPosition()->getTimeInSamples();
        head.endBlock();
        return read;
    }

    juce::int64 readNext (VLStandalonePlayhead& head)
    {
        head.beginBlock (512);
        const auto read = *head.getPosition()->getTimeInSamples();
        head.endBlock();
        return read;
    }
}

TEST (StandalonePlayhead, StartsStoppedAt120AtZero)
{
    VLStandalonePlayhead head;
    const auto info = head.getPosition();

    ASSERT_TRUE (info.hasValue());
    EXPECT_EQ (*info->getBpm(), 120.0);
    EXPECT_EQ (*info->getTimeInSamples(), 0);
    EXPECT_FALSE (info->getIsPlaying());
    EXPECT_EQ (*info->getPpqPosition(), 0.0);
    EXPECT_EQ (*info->getTimeInSeconds(), 0.0);
}

TEST (StandalonePlayhead, PositionRunsOnWhetherPlayingOrNot)
{
    VLStandalonePlayhead head;

    EXPECT_EQ (playBlock (head, 512), 0);
    EXPECT_EQ (playBlock (head, 256), 512);
    EXPECT_EQ (head.getTimeInSamples(), 768);

    // A block no processor reads (none attached yet, or suspended) still counts.
    head.beginBlock (100);
    head.endBlock();
    EXPECT_EQ (readNext (head), 868);
}

TEST (StandalonePlayhead, TempoRuleKeepsTheMusicalPlace)
{
    struct Case
    {
        juce::int64 position;
        double from, to;
        juce::int64 expected;
    };

    const Case cases[] = {
        { 48000, 120.0, 60.0, 96000 },
        { 301, 120.0, 90.0, 401 },                 // floor (301 x 120 / 90)
        { 16777217, 120.0, 60.0, 33554432 },       // through single precision: 16777216 first
        { 1000, 120.0, 121.5, 987 },               // floor (1000 x 120 / 121.5) = 987.65...
        { 1000, 120.0, 120.0, 1000 },              // the same tempo changes nothing
        { 1000, 120.0, 0.0, 1000 },                // nor does a tempo that is no tempo
        { 1000, 120.0, -90.0, 1000 },
        { 1000, 120.0, std::numeric_limits<double>::quiet_NaN(), 1000 },
    };

    for (const auto& c : cases)
    {
        VLStandalonePlayhead head;
        head.setTempo (c.from);
        playBlock (head, (int) c.position);

        head.setTempo (c.to);

        EXPECT_EQ (head.getTimeInSamples(), c.expected) << c.position << " at " << c.from << " -> " << c.to;
        EXPECT_EQ (readNext (head), c.expected);
        EXPECT_EQ (*head.getPosition()->getBpm(), std::isfinite (c.to) && c.to > 0.0 ? c.to : c.from);
    }
}

TEST (StandalonePlayhead, PlayAndStopRestartAtZeroAndReport)
{
    VLStandalonePlayhead head;
    std::vector<bool> reported;
    head.onPlayStateChanged = [&] (bool state) { reported.push_back (state); };

    playBlock (head, 5000);
    EXPECT_TRUE (head.setPlaying (true));
    EXPECT_EQ (readNext (head), 0) << "Play starts at 0";
    EXPECT_TRUE (head.getPosition()->getIsPlaying());

    EXPECT_FALSE (head.setPlaying (true)) << "already playing: nothing happens";
    EXPECT_EQ (readNext (head), 512);

    EXPECT_TRUE (head.setPlaying (false));
    playBlock (head, 3000);
    EXPECT_TRUE (head.setPlaying (true));
    EXPECT_EQ (readNext (head), 0) << "the second run starts at 0 too";

    EXPECT_EQ (reported, (std::vector<bool> { true, false, true }));
}

// A change that lands after the processor read a block but before the callback moved the
// position on must apply to the position after that block: the block was played.
TEST (StandalonePlayhead, ChangeBetweenReadAndAdvanceAppliesAfterTheBlock)
{
    {
        VLStandalonePlayhead head;
        playBlock (head, 48000 - 512);

        head.beginBlock (512);
        EXPECT_EQ (*head.getPosition()->getTimeInSamples(), 48000 - 512);
        head.setTempo (60.0);
        head.endBlock();

        EXPECT_EQ (readNext (head), 96000) << "the rescale saw the whole block";
    }
    {
        VLStandalonePlayhead head;
        playBlock (head, 7000);

        head.beginBlock (512);
        head.getPosition();
        EXPECT_TRUE (head.setPlaying (true));
        head.endBlock();

        EXPECT_EQ (readNext (head), 0) << "a start is never pushed past the first step";
    }
    {
        // A read twice in one block owes the block once.
        VLStandalonePlayhead head;
        head.beginBlock (512);
        head.getPosition();
        head.getPosition();
        head.endBlock();
        EXPECT_EQ (readNext (head), 512);
    }
}

// The holder's audio thread and the message thread's tempo changes, flat out against each
// other: every block must start where the one before ended, at the same musical place.
TEST (StandalonePlayhead, TempoChangesWhileBlocksRunLoseNothing)
{
    VLStandalonePlayhead head;
    juce::CriticalSection callbackLock;
    MusicalPlaceCheck check (512);
    std::atomic<int> changes { 0 }, restarts { 0 };
    std::atomic<bool> stop { false };

    // Stands in for the processor's work, so that the other thread gets its turns.
    auto work = [] {
        volatile double x = 1.0;
        for (int i = 0; i < 400; ++i)
            x = x * 1.0000001;
    };

    std::thread audio ([&] {
        while (! stop)
        {
            head.beginBlock (check.blockSize);
            {
                const juce::ScopedLock sl (callbackLock);
                const auto info = head.getPosition();
                check.block ({ *info->getTimeInSamples(), *info->getBpm(), changes.load(), restarts.load() });
                work();
            }
            head.endBlock();
            work();
        }
    });

    racePlayhead (head, callbackLock, changes, restarts, [&] { return check.checked.load(); });
    stop = true;
    audio.join();

    EXPECT_EQ (check.failures, 0) << check.describeFailure();
}

// Undo snapshots keep the standalone tempo; an undo puts it back through the tempo rule and
// tells the header. Inside a host the tempo is never part of an undo.
TEST (StandalonePlayhead, UndoRestoresTheStandaloneTempoOnly)
{
    for (const bool standalone : { true, false })
    {
        juce::AudioProcessor::setTypeOfNextNewPlugin (standalone ? juce::AudioProcessor::wrapperType_Standalone
                                                                 : juce::AudioProcessor::wrapperType_VST3);
        auto processor = std::make_unique<VLProcessor>();
        juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);

        VLStandalonePlayhead head;
        processor->setPlayHead (&head);
        std::vector<double> told;
        head.onTempoChanged = [&] (double bpm) { told.push_back (bpm); };

        auto& undo = processor->manager.undoManager;
        playBlock (head, 48000);

        // A typed tempo: one snapshot, then the change under the callback lock.
        undo.startUndoableAction();
        {
            const juce::ScopedLock sl (processor->getCallbackLock());
            head.setTempo (60.0);
        }
        undo.endUndoableAction();
        ASSERT_EQ (head.getTimeInSamples(), 96000);

        undo.undo();

        if (standalone)
        {
            EXPECT_EQ (head.getBpm(), 120.0);
            EXPECT_EQ (head.getTimeInSamples(), 48000) << "the position is rescaled back";
            EXPECT_EQ (told, std::vector<double> { 120.0 });
        }
        else
        {
            EXPECT_EQ (head.getBpm(), 60.0);
            EXPECT_TRUE (told.empty());
        }

        processor->setPlayHead (nullptr);
    }
}
