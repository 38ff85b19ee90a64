#include "support/VLEngineFixture.h"

#include <random>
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
        { 16777217, 120.0, 60.0, 33554434 },       // past 2^24: exact, no single-precision step
        { 268435457, 120.0, 127.0, 253639801 },    // floor (2^28 + 1) x 120 / 127 = 253639801.9...
        { 1000, 120.0, 121.5, 987 },               // floor (1000 x 120 / 121.5) = 987.65...
        { 1000, 60.0, 130.0, 462 },                // not 461: sample 999 was played at 461.07...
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

// Ten minutes of play from deep into a run (2^28 samples, an hour and a half at 48 kHz), the
// tempo dragged to another value every three blocks: the next sample never lies before the
// place of the one played last, and the steps go on one boundary at a time, none played twice.
// (The second sequence once had a faster tempo's floor fall under the last sample played.)
TEST (StandalonePlayhead, TempoChangesDeepIntoALongRunKeepTheSteps)
{
    // The place in sixteenths of a position at a tempo.
    const auto place = [] (juce::int64 t, double bpm) { return (double) t * bpm / (48000.0 * 15.0); };

    for (const unsigned seed : { 18u, 35u })
    {
        SCOPED_TRACE ("tempo sequence " + std::to_string (seed));
        Rig rig (48000.0, 512);
        auto& track = rig.processor->manager.getTrack (0);
        for (int i = 0; i < VLTrack::maxSteps; ++i)
            track.setStep ((uint8_t) i, { true, 0, 60, 127, 0 });

        VLStandalonePlayhead head;
        rig.processor->setPlayHead (&head);
        head.setPlaying (true);
        playBlock (head, 1 << 28);

        // The relative clock counts the boundaries crossed since its first sample (step 0).
        const double firstPlace = std::floor (place (1 << 28, 120.0));
        std::mt19937 rng (seed);
        std::uniform_real_distribution<double> tempo (100.0, 140.0);
        juce::AudioBuffer<float> buffer (rig.processor->getTotalNumOutputChannels(), 512);
        int backward = 0, slips = 0, lead = 0;

        for (int block = 0; block < 10 * 60 * 48000 / 512; ++block)
        {
            if (block % 3 == 2)
            {
                const juce::ScopedLock sl (rig.processor->getCallbackLock());
                const auto before = head.getTimeInSamples();
                const double from = head.getBpm(), to = tempo (rng);
                head.setTempo (to);
                backward += place (head.getTimeInSamples(), to) < place (before - 1, from) - 1.0e-9 ? 1 : 0;
            }

            juce::MidiBuffer midi;
            const auto start = head.getTimeInSamples();
            head.beginBlock (512);
            rig.processOnce (buffer, midi);
            head.endBlock();

            // How far the clock's step runs ahead of the place its block ended at (not judged
            // within a rounding error of a boundary): a boundary played twice adds a step.
            const double end = place (start + 511, head.getBpm());
            if (std::abs (end - std::round (end)) < 1.0e-6)
                continue;
            const int ahead = ((int) track.currentStep - (int) std::fmod (std::floor (end) - firstPlace, 16.0) + 16) % 16;
            slips += ahead != lead ? 1 : 0;
            lead = ahead;
        }

        EXPECT_EQ (backward, 0) << "tempo changes that moved the position before the sample played last";
        EXPECT_EQ (slips, 0) << "times the steps slipped against the place played";
        rig.processor->setPlayHead (&rig.playHead);
    }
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
