#pragma once

#include <atomic>
#include <cmath>
#include <functional>
#include <thread>

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include "standalone/VLStandalonePlayhead.h"

namespace VLTest
{
    // Follows the blocks a processor plays while tempo changes race them from another thread:
    // each block must start where the one before ended, at the same musical place (counted in
    // samples at 120 BPM), up to the tempo rule's floor of under a sample for each change made
    // in between. Fed by one thread (the audio thread), read by another once that one stopped.
    struct MusicalPlaceCheck
    {
        struct Block
        {
            juce::int64 position = 0;
            double bpm = 120.0;
            int changes = 0, restarts = 0;
        };

        explicit MusicalPlaceCheck (int samplesPerBlock) : blockSize (samplesPerBlock) {}

        // One block as the processor read it, with the counts of tempo changes and restarts
        // made so far.
        void block (const Block& b) noexcept
        {
            // The blocks around a restart at 0 are not compared (a count read just after a
            // block may already include a restart made after it).
            if (b.restarts != last.restarts)
                settle = 2;

            if (started && settle == 0)
            {
                const double expected = (double) (last.position + blockSize) * last.bpm / 120.0;
                const double actual = (double) b.position * b.bpm / 120.0;

                if (std::abs (actual - expected) > 2.0 + (b.changes - last.changes) && failures++ == 0)
                {
                    failedFrom = last;
                    failedTo = b;
                }

                checked.fetch_add (1, std::memory_order_relaxed);
            }

            settle = juce::jmax (0, settle - 1);
            last = b;
            started = true;
        }

        juce::String describeFailure() const
        {
            return juce::String (failures) + " blocks out of place, first " + juce::String (failedFrom.position) + " @ "
                   + juce::String (failedFrom.bpm) + " -> " + juce::String (failedTo.position) + " @ " + juce::String (failedTo.bpm);
        }

        const int blockSize;
        std::atomic<int> checked { 0 };
        int failures = 0;
        Block failedFrom, failedTo;

    private:
        Block last;
        bool started = false;
        int settle = 0;
    };

    // [message thread] Changes the tempo between 120 and 60 BPM as fast as the callback lock
    // allows, as the header's slider would, until the blocks and changes are many enough to
    // have met in every way (or a minute has passed on a very busy machine). Restarts the
    // play head at 0 now and then, keeping positions where the rule is exact but for its floor.
    inline void racePlayhead (VLStandalonePlayhead& head, const juce::CriticalSection& callbackLock, std::atomic<int>& changes,
                              std::atomic<int>& restarts, const std::function<int()>& blocksChecked)
    {
        constexpr int enoughChanges = 2000, enoughBlocks = 20000;
        const auto end = juce::Time::getMillisecondCounter() + 60000;

        while ((changes.load() < enoughChanges || blocksChecked() < enoughBlocks) && juce::Time::getMillisecondCounter() < end)
        {
            {
                const juce::ScopedLock sl (callbackLock);

                if (head.getTimeInSamples() > (1 << 22))
                {
                    head.setPlaying (! head.isPlaying());
                    restarts.fetch_add (1);
                }
                else
                {
                    head.setTempo (head.getBpm() == 120.0 ? 60.0 : 120.0);
                    changes.fetch_add (1);
                }
            }

            std::this_thread::yield();
        }

        EXPECT_GE (changes.load(), enoughChanges / 10) << "the two threads must really have raced";
        EXPECT_GE (blocksChecked(), enoughBlocks / 10);
    }
}
