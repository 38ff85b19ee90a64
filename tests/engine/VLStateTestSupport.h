/*
 * Shared helpers for the host-state, preset and kit tests. `Fresh` deletes the data folder before
 * and after each test, so every test starts from an empty library. The round-trip helpers work as
 * a chain: `fillPattern` gives an engine non-default values, `snapshot`, `stateXml`, `envelope`
 * and `setState` carry state out and back in, and `expectSameEngine` and `expectInRange` judge the
 * result field by field. `ManagerLog` and `damagedReports` watch the manager from outside.
 * `Watchdog`, `makeOddSamples` and `deeplyNested` supply hostile input and stop a test that hangs
 * on it.
 */
#pragma once

// Helpers shared by the host state, preset and kit tests.
#include "support/VLTestHelpers.h"

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#if ! JUCE_WINDOWS
 #include <sys/stat.h>
#endif

#include "engine/VLGlobal.h"
#include "engine/VLMidiCommand.h"
#include "engine/VLProcessor.h"

namespace VLStateTest
{
    // Ends the test program when what it guards has not finished in time: a parser caught in an
    // endless loop must fail its test, not hang the suite.
    class Watchdog
    {
    public:
        // The thread waits on the condition variable for up to `seconds`. The predicate reads
        // `finished` under the mutex, so a spurious wake-up, or a destructor that finished before
        // the wait began, cannot be mistaken for a timeout. `std::_Exit` ends the process at once
        // without unwinding, because the guarded code is still running on another thread.
        explicit Watchdog (const char* what, int seconds = 60)
            : thread ([this, what, seconds] {
                  std::unique_lock<std::mutex> lock (mutex);
                  if (! done.wait_for (lock, std::chrono::seconds (seconds), [this] { return finished; }))
                  {
                      std::fprintf (stderr, "\n%s did not finish within %d s: it hangs\n", what, seconds);
                      std::fflush (stderr);
                      std::_Exit (1);
                  }
              })
        {
        }

        // `finished` is set under the mutex before the notify. This keeps the waiting thread from
        // checking the predicate and then missing the wake-up. `join` then returns promptly
        // instead of after the full timeout.
        ~Watchdog()
        {
            {
                const std::lock_guard<std::mutex> lock (mutex);
                finished = true;
            }
            done.notify_all();
            thread.join();
        }

    private:
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        // Members are built in the order they are declared, so the thread is declared last. It
        // starts only after the mutex, the condition variable and the flag it uses exist.
        std::thread thread;
    };

    inline juce::File dataFolder() { return VLManager::getFolders().data; }
    inline juce::File presetsFile() { return dataFolder().getChildFile ("presets.xml"); }
    inline juce::File kitsFile() { return dataFolder().getChildFile ("kits.xml"); }
    // Odd things named like samples (folders, FIFOs), removed after each test.
    inline juce::File oddFiles() { return VLTest::getTestHome().getChildFile ("state-odd-files"); }

    // A folder and a FIFO named like samples, which readers must refuse without blocking; where
    // no FIFO can be made its path names nothing.
    struct OddSamples
    {
        juce::String folder, fifo;
    };

    inline OddSamples makeOddSamples()
    {
        const auto folder = oddFiles().getChildFile ("folder.wav");
        folder.createDirectory();
        // If `mkfifo` fails, or on Windows, this path stays pointing at nothing. It can fail when
        // the name already exists, which `Fresh::TearDown` prevents by removing the odd-files
        // folder after each test.
        juce::String fifo = "/nowhere/fifo.wav";
       #if ! JUCE_WINDOWS
        const auto fifoFile = oddFiles().getChildFile ("fifo.wav");
        if (::mkfifo (fifoFile.getFullPathName().toRawUTF8(), 0600) == 0)
            fifo = fifoFile.getFullPathName();
       #endif
        return { folder.getFullPathName(), fifo };
    }

    // Every test starts without a data folder, also when one process runs them all.
    class Fresh : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            // The data folder is deleted rather than emptied. Any presets, kits, lock or temporary
            // files left by an earlier test in the same process therefore cannot leak into this
            // one.
            dataFolder().deleteRecursively();
            oddFiles().createDirectory();
        }

        void TearDown() override
        {
            dataFolder().deleteRecursively();
            oddFiles().deleteRecursively();
        }
    };

    // The state text of a manager: equal text means an equal pattern, samples and context.
    inline juce::String snapshot (const VLManager& manager)
    {
        juce::XmlElement root ("VelmorashenKorvanti_State");
        // The manager writes into a fresh root. Two managers in equal states therefore give
        // identical text, which lets tests compare whole states with one string comparison.
        manager.saveStateToXml (&root, false, false, true);
        return root.toString();
    }

    inline std::unique_ptr<juce::XmlElement> stateXml (VLProcessor& processor)
    {
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        // This is null when the block does not hold the framework's binary XML form.
        return juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
    }

    // Wraps raw text, which need not be well-formed XML, so a test can hand the processor damaged
    // or hostile documents. The header is a fixed int and then the text's length in UTF-8 bytes,
    // not characters: "é" counts 2. A single zero byte follows the text.
    inline juce::MemoryBlock envelope (const juce::String& text)
    {
        juce::MemoryOutputStream out;
        out.writeInt (0x21324356);
        out.writeInt ((int) text.getNumBytesAsUTF8());
        out << text;
        out.writeByte (0);
        return out.getMemoryBlock();
    }

    // Packs a well-formed element the way the framework itself does, for the normal path.
    inline juce::MemoryBlock envelope (const juce::XmlElement& xml)
    {
        juce::MemoryBlock block;
        juce::AudioProcessor::copyXmlToBinary (xml, block);
        return block;
    }

    inline void setState (VLProcessor& processor, const juce::MemoryBlock& block)
    {
        // The block size is narrowed to int, as the processor's interface takes it.
        processor.setStateInformation (block.getData(), (int) block.getSize());
    }

    inline bool allSamplesSettled (const VLManager& manager)
    {
        // Returns false while any track's sample is still loading. It returns true at once when no
        // track is loading, including tracks that have no sample.
        for (auto& track : manager.tracks)
            if (track->sample->isLoading())
                return false;
        return true;
    }

    // Gives every engine field a value other than its default, different on each track; track 3
    // keeps no sample so that an empty path travels too.
    inline void fillPattern (VLTest::Rig& rig, int length)
    {
        auto& manager = rig.processor->manager;
        manager.setSequenceLength ((uint8_t) length);
        // The random generator is seeded with the length, so two rigs filled with the same length
        // get identical patterns. Each test run therefore compares the same values.
        juce::Random random (length);

        for (int t = 0; t < VLManager::numTracks; ++t)
        {
            auto& track = manager.getTrack (t);

            for (int i = 0; i < VLTrack::maxSteps; ++i)
                track.setStep ((uint8_t) i, VLTrack::Step::clamped (random.nextInt (2), random.nextInt (6), random.nextInt (128),
                                                                   random.nextInt (128), random.nextInt (101) - 50));

            // The range narrows by one step per track. For length 16, track 0 gets {1, 14} and
            // track 3 gets {4, 11}, so each track differs and stays ordered.
            track.setRange ({ (uint8_t) (1 + t), (uint8_t) (length - 2 - t) });
            track.setQuantization ((VLNoteLength) (2 + t), false, true);
            track.setShuffle (10.5 + t, false, false);
            track.setVolume (33.25 + t, false);
            track.setInfinity (t % 2 == 0, false, false);
            track.setInfinityTimes ((uint8_t) (3 + t), false);
            track.setSolo (t == 1, false, false);
            track.setMute (t == 2, false);

            auto& dice = track.dice;
            dice.lockSteps = t == 0;
            dice.lockDensity = t == 1;
            dice.lockPitch = t == 2;
            dice.lockVolume = t == 3;
            dice.lockPan = t != 0;
            dice.stepsRange = { 1 + t, 5 + t };
            dice.densityRange = { 0, 2 + t };
            dice.pitchRange = { 40 + t, 80 - t };
            dice.volumeRange = { 10 + t, 120 };
            dice.panRange = { -30 + t, 25 };
            dice.denseSteps = (uint8_t) (5 + t);

            // Only tracks 0–2 load a sample, so track 3 round-trips an empty sample path.
            if (t < 3)
            {
                EXPECT_TRUE (rig.loadSample (t, VLTest::writeDcWav ("track" + juce::String (t) + ".wav", 1, 48000.0, 4800)));
                track.sample->setStartPosition (0.125 * (t + 1), juce::dontSendNotification);
                track.sample->setEndPosition (0.75 + 0.0625 * t, juce::dontSendNotification);
            }
        }
    }

    // Compares every engine field, field by field (not through the writer).
    inline void expectSameEngine (const VLManager& a, const VLManager& b)
    {
        // This is an ASSERT, so the test stops on a mismatch here. The step loop below is bounded
        // by `a`'s length and would otherwise read steps the other engine does not treat as part
        // of its pattern.
        ASSERT_EQ (a.sequenceLength, b.sequenceLength);

        for (int t = 0; t < VLManager::numTracks; ++t)
        {
            SCOPED_TRACE ("track " + std::to_string (t));
            const auto& x = a.getTrack (t);
            const auto& y = b.getTrack (t);

            for (int i = 0; i < a.sequenceLength; ++i)
                EXPECT_TRUE (x.steps[(size_t) i] == y.steps[(size_t) i]) << "step " << i;

            EXPECT_EQ (x.range.start, y.range.start);
            EXPECT_EQ (x.range.end, y.range.end);
            EXPECT_EQ (x.requestedQuantization, y.requestedQuantization);
            // Checks that `y` is left with no quantization change still waiting, because its
            // active value must already equal the requested one.
            EXPECT_EQ (y.requestedQuantization, y.activeQuantization);
            EXPECT_DOUBLE_EQ (x.shuffle, y.shuffle);
            EXPECT_DOUBLE_EQ (x.swing, y.swing);
            EXPECT_DOUBLE_EQ (x.volume, y.volume);
            EXPECT_EQ (x.infinity, y.infinity);
            EXPECT_EQ (x.infinityTimes, y.infinityTimes);
            EXPECT_EQ (x.isSolo(), y.isSolo());
            EXPECT_EQ (x.isMuted(), y.isMuted());

            EXPECT_EQ (x.dice.lockSteps, y.dice.lockSteps);
            EXPECT_EQ (x.dice.lockDensity, y.dice.lockDensity);
            EXPECT_EQ (x.dice.lockPitch, y.dice.lockPitch);
            EXPECT_EQ (x.dice.lockVolume, y.dice.lockVolume);
            EXPECT_EQ (x.dice.lockPan, y.dice.lockPan);
            EXPECT_EQ (x.dice.stepsRange, y.dice.stepsRange);
            EXPECT_EQ (x.dice.densityRange, y.dice.densityRange);
            EXPECT_EQ (x.dice.pitchRange, y.dice.pitchRange);
            EXPECT_EQ (x.dice.volumeRange, y.dice.volumeRange);
            EXPECT_EQ (x.dice.panRange, y.dice.panRange);
            EXPECT_EQ (x.dice.denseSteps, y.dice.denseSteps);

            EXPECT_EQ (x.sample->getFile().getFullPathName(), y.sample->getFile().getFullPathName());
            EXPECT_EQ (x.sample->isLoaded(), y.sample->isLoaded());
            EXPECT_DOUBLE_EQ (x.sample->startPosition, y.sample->startPosition);
            EXPECT_DOUBLE_EQ (x.sample->endPosition, y.sample->endPosition);
        }
    }

    // Every value the engine holds lies inside its range.
    inline void expectInRange (const VLManager& manager)
    {
        const int length = manager.sequenceLength;
        EXPECT_TRUE (length == 16 || length == 32) << length;
        EXPECT_LE (manager.selectedTrack, 4);
        EXPECT_LE (toIndex (manager.sequencerMode), 4);
        EXPECT_GE (toIndex (manager.sequencerMode), 0);

        for (int t = 0; t < VLManager::numTracks; ++t)
        {
            SCOPED_TRACE ("track " + std::to_string (t));
            const auto& track = manager.getTrack (t);

            for (const auto& step : track.steps)
            {
                EXPECT_LE (step.density, 5);
                EXPECT_LE (step.pitch, 127);
                EXPECT_LE (step.volume, 127);
                EXPECT_GE (step.pan, -50);
                EXPECT_LE (step.pan, 50);
            }

            EXPECT_LE (track.range.start, track.range.end);
            EXPECT_LT (track.range.end, VLTrack::maxSteps);
            EXPECT_GE (toIndex (track.requestedQuantization), 0);
            EXPECT_LE (toIndex (track.requestedQuantization), 11);
            EXPECT_LE (toIndex (track.activeQuantization), 11);
            EXPECT_TRUE (track.shuffle >= 0.0 && track.shuffle <= 100.0) << track.shuffle;
            EXPECT_TRUE (track.volume >= 0.0 && track.volume <= 100.0) << track.volume;
            EXPECT_GE (track.infinityTimes, 1);
            EXPECT_LE (track.infinityTimes, 32);

            // The order of this array must follow the sequencer mode indices. Index `m` picks both
            // the track's range and `VLGlobal::diceRange[m]`.
            const juce::Range<int>* ranges[] = { &track.dice.stepsRange, &track.dice.densityRange, &track.dice.pitchRange,
                                                 &track.dice.volumeRange, &track.dice.panRange };
            for (int m = 0; m < numSequencerModes; ++m)
            {
                // The steps aspect, mode 0, is bounded by the sequence length rather than by a
                // fixed table end. Its limit is 16 or 32 depending on the pattern.
                const int high = m == 0 ? length : VLGlobal::diceRange[m].getEnd();
                EXPECT_GE (ranges[m]->getStart(), VLGlobal::diceRange[m].getStart()) << "aspect " << m;
                EXPECT_LE (ranges[m]->getEnd(), high) << "aspect " << m;
            }

            EXPECT_LE (track.dice.denseSteps, length);

            const double start = track.sample->startPosition, end = track.sample->endPosition;
            EXPECT_TRUE (std::isfinite (start) && std::isfinite (end));
            // Requires 0 ≤ start ≤ end ≤ 1. NaN fails the `isfinite` check above, because every
            // comparison with NaN is false.
            EXPECT_TRUE (0.0 <= start && start <= end && end <= 1.0) << start << " " << end;
        }
    }

    // Records the manager's listener calls, and whether each ran on the message thread.
    struct ManagerLog : VLManager::Listener
    {
        // The log holds a reference and unregisters itself in its destructor, so the manager must
        // outlive it.
        explicit ManagerLog (VLManager& m) : manager (m) { manager.addListener (this); }
        ~ManagerLog() override { manager.removeListener (this); }

        void add (const juce::String& call)
        {
            const juce::ScopedLock sl (lock);
            calls.add (call);
            // The flag is sticky: once any call arrives off the message thread, it stays true
            // until the log is destroyed. The lock is there because calls may come from any
            // thread.
            offMessageThread = offMessageThread || ! juce::MessageManager::existsAndIsCurrentThread();
        }

        juce::StringArray take()
        {
            const juce::ScopedLock sl (lock);
            // The recorded calls are handed out and cleared, so each `take` sees only what
            // happened since the last one. Tests use this to check that a second read raises
            // nothing.
            auto result = calls;
            calls.clear();
            return result;
        }

        void sequencerModeChanged (VLSequencerMode m) override { add ("mode " + juce::String (toIndex (m))); }
        void selectedTrackChanged (uint8_t t) override { add ("track " + juce::String (t)); }
        void collapsedChanged (bool c) override { add ("collapsed " + juce::String ((int) c)); }
        void assignedFastPresetChanged (int32_t p, int32_t s) override { add ("assigned " + juce::String (p) + " " + juce::String (s)); }
        void loadedPresetChanged (juce::String name) override { add ("preset " + name); }
        void loadedKitChanged (juce::String name) override { add ("kit " + name); }
        void loadedFastPresetChanged (int32_t s) override { add ("slot " + juce::String (s)); }
        void sequenceLengthChanged (uint8_t l) override { add ("length " + juce::String (l)); }
        void damagedDocumentKept() override { add ("damaged"); }

        VLManager& manager;
        juce::CriticalSection lock;
        juce::StringArray calls;
        bool offMessageThread = false;
    };

    // The names of the files the manager reports damaged documents kept as; taking them hands
    // them out.
    inline juce::String damagedReports (VLManager& manager)
    {
        juce::StringArray names;
        // Taking the kept documents empties the manager's list, so a second call returns an empty
        // string unless something new was damaged. Each kept file must sit in the manager's data
        // folder.
        for (const auto& kept : manager.takeKeptDamagedDocuments())
        {
            EXPECT_EQ (kept.getParentDirectory(), manager.dataFolder);
            names.add (kept.getFileName());
        }
        return names.joinIntoString (",");
    }

    // The controller a manager binds to the named command.
    inline int controllerFor (const VLManager& manager, const juce::String& commandName)
    {
        for (int i = 0; i < VLGlobal::numMidiCommands; ++i)
            if (VLGlobal::midiCommands[(size_t) i].name == commandName)
                return manager.midiManager.getCCForCommand (i);
        // Returns −1 when no command bears that name.
        return -1;
    }

    // Text that is truncated, not well-formed, or nested far too deep for a recursive parser.
    inline juce::String deeplyNested (const juce::String& rootTag)
    {
        juce::MemoryOutputStream out;
        out << "<" << rootTag << ">";
        // There are 200,000 opening and 200,000 closing tags: 1,400,000 characters between the
        // root tags. A parser that recurses once per level would exhaust the stack.
        for (int i = 0; i < 200000; ++i)
            out << "<a>";
        for (int i = 0; i < 200000; ++i)
            out << "</a>";
        out << "</" << rootTag << ">";
        return out.toString();
    }
}
