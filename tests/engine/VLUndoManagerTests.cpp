/*
 * Checks the undo manager's snapshot ring against the manager it restores. Each gesture runs
 * between startUndoableAction and endUndoableAction, and an undo brings back the state from before
 * it. `describe` turns everything an undo restores into one string, so comparing states is a
 * string compare. The UndoTest fixture owns a Rig whose processor holds the manager, and reaches
 * the manager and tracks through it on every call. The tests cover ring overflow, repeated starts,
 * open gestures, gestures that change nothing, and history being dropped when the editor opens or
 * a host state loads. Threaded cases check that audio blocks and snapshots never see a
 * half-changed pattern, and that listeners run only after the locks are let go.
 */
#include "support/VLTestHelpers.h"

#include <thread>

#include "engine/VLProcessor.h"

using namespace VLTest;

namespace
{
    // Everything an undo puts back, as one comparable text.
    juce::String describe (const VLManager& manager)
    {
        // Formats a range as "start..end", so { 1, 15 } gives "1..15".
        auto range = [] (const juce::Range<int>& r) { return juce::String (r.getStart()) + ".." + juce::String (r.getEnd()); };

        juce::String s;
        // Each field is cast to int so that it is written as a decimal number.
        s << "length " << (int) manager.sequenceLength << "\n";

        // Writes every entry of `steps`, not just those inside the sequence length, so steps
        // hidden by a 16-step length still take part in the comparison.
        for (int t = 0; t < VLManager::numTracks; ++t)
        {
            const auto& track = manager.getTrack (t);
            const auto& dice = track.dice;

            for (const auto& step : track.steps)
                s << (int) step.active << "/" << (int) step.density << "/" << (int) step.pitch << "/" << (int) step.volume
                  << "/" << (int) step.pan << " ";

            // Records the requested quantization rather than the one playing, and the sample
            // window's ends but not its file; a separate test checks the file.
            s << "\nrange " << (int) track.range.start << ".." << (int) track.range.end
              << " q " << toIndex (track.requestedQuantization) << " shuffle " << track.shuffle << " volume " << track.volume
              << " inf " << (int) track.infinity << "x" << (int) track.infinityTimes
              << " sample " << track.sample->startPosition << ".." << track.sample->endPosition
              << " dice " << range (dice.stepsRange) << " " << range (dice.densityRange) << " " << range (dice.pitchRange)
              << " " << range (dice.volumeRange) << " " << range (dice.panRange) << " dense " << (int) dice.denseSteps
              << " locks " << (int) dice.lockSteps << (int) dice.lockDensity << (int) dice.lockPitch << (int) dice.lockVolume
              << (int) dice.lockPan << "\n";
        }

        return s;
    }

    // Fixture whose accessors always go through the rig's processor, so they reach the same
    // manager that the undo manager restores.
    struct UndoTest : ::testing::Test
    {
        VLManager& manager() { return rig.processor->manager; }
        VLUndoManager& undo() { return manager().undoManager; }
        VLTrack& track (int i) { return manager().getTrack (i); }

        // One editing gesture: records, changes, closes.
        template <typename Change>
        void gesture (Change&& change)
        {
            // An undo afterwards is meant to return to the state before `change`; a gesture whose
            // end state matches its start takes no slot.
            undo().startUndoableAction();
            change();
            undo().endUndoableAction();
        }

        // Gesture k changes one aspect of one track, so a run of them touches every field.
        void numberedGesture (int k)
        {
            gesture ([&] {
                auto& t = track (k % VLManager::numTracks);
                auto& dice = t.dice;
                const auto v = (uint8_t) (k + 1);

                // The aspect comes from k % 10 and the track from k % numTracks. For k = 0 this
                // sets step 0 to active, density 0, pitch 1, volume 127, pan -25. Values derived
                // from k differ from one gesture to the next, and cases 5 and 8 flip or toggle a
                // value, so each gesture leaves a change behind.
                switch (k % 10)
                {
                    case 0: t.setStep ((uint8_t) (k % 32), { true, (uint8_t) (k % 6), v, (uint8_t) (127 - k), (int8_t) (k - 25) }); break;
                    case 1: t.setRange ({ (uint8_t) (k % 8), (uint8_t) (8 + k % 7) }); break;
                    case 2: t.setQuantization (clampNoteLength (k % 12), true, true); break;
                    case 3: t.setShuffle (k, true, false); break;
                    case 4: t.setVolume (100 - k, false); break;
                    case 5: t.setInfinity (! t.infinity, true, false); t.setInfinityTimes (v, false); break;
                    case 6: t.sample->setStartPosition (k * 0.01, juce::dontSendNotification);
                            t.sample->setEndPosition (0.5 + k * 0.01, juce::dontSendNotification); break;
                    case 7: dice.pitchRange = { k, 100 }; dice.panRange = { -k, k }; dice.denseSteps = (uint8_t) (k % 16);
                            dice.lockDensity = ! dice.lockDensity; break;
                    case 8: manager().setSequenceLength (manager().sequenceLength == 16 ? 32 : 16); break;
                    case 9: dice.stepsRange = { 1, k % 16 }; dice.volumeRange = { k, 127 }; dice.lockPan = ! dice.lockPan;
                            t.setStep ((uint8_t) (31 - k % 16), { true, 1, 60, 100, 0 }); break;
                }
            });
        }

        Rig rig;
    };
}

// With nothing recorded, an undo must leave every field alone and keep the position at 0.
TEST_F (UndoTest, EmptyRingUndoChangesNothing)
{
    const auto before = describe (manager());
    undo().undo();
    EXPECT_EQ (describe (manager()), before);
    EXPECT_EQ (undo().position, 0);
}

// The ring keeps the 40 newest snapshots; older ones are overwritten, restored ones used up.
TEST_F (UndoTest, FortyFiveGesturesThenFortyFiveUndosRestoreTheLastForty)
{
    // before[k] holds the state from just before gesture k.
    std::vector<juce::String> before;

    for (int k = 0; k < 45; ++k)
    {
        before.push_back (describe (manager()));
        numberedGesture (k);
    }

    for (int u = 1; u <= 45; ++u)
    {
        undo().undo();
        // Undo u goes back to the state before gesture 45 - u, but never further than the oldest
        // kept snapshot. With 40 snapshots, undo 5 gives before[40], and undos 40 to 45 all stay
        // at before[5], because the five oldest were overwritten.
        const int expected = juce::jmax (45 - u, 45 - VLUndoManager::numSnapshots);
        ASSERT_EQ (describe (manager()), before[(size_t) expected]) << "after undo " << u;
    }
}

TEST_F (UndoTest, GestureAfterUndoesContinuesTheHistory)
{
    // Gesture 3 is undone and gesture 4 is recorded in its place. The next undo takes back gesture
    // 4 and lands on s1, so gesture 3's undo stays in effect.
    const auto s0 = describe (manager());
    numberedGesture (0);
    const auto s1 = describe (manager());
    numberedGesture (3);
    undo().undo();
    numberedGesture (4);

    undo().undo();
    EXPECT_EQ (describe (manager()), s1);
    undo().undo();
    EXPECT_EQ (describe (manager()), s0);
}

TEST_F (UndoTest, RepeatedStartInsideAGestureRecordsOneSnapshot)
{
    const auto s0 = describe (manager());
    numberedGesture (0);
    const auto s1 = describe (manager());

    // Three starts before a single end still make one gesture, so the position goes from 1 to 2
    // only.
    undo().startUndoableAction();
    track (1).setShuffle (40.0, true, false);
    undo().startUndoableAction();
    track (2).setVolume (10.0, false);
    undo().startUndoableAction();
    undo().endUndoableAction();

    EXPECT_EQ (undo().position, 2);

    undo().undo();
    EXPECT_EQ (describe (manager()), s1) << "one undo takes back the whole gesture";
    undo().undo();
    EXPECT_EQ (describe (manager()), s0);
}

TEST_F (UndoTest, UndoDuringAnOpenGestureUndoesThatGesture)
{
    const auto s0 = describe (manager());

    // Undo while the gesture is still open closes it and returns to the state at its start.
    undo().startUndoableAction();
    track (0).setStep (3, { true, 2, 70, 90, 10 });
    undo().undo();

    EXPECT_EQ (describe (manager()), s0);
    EXPECT_FALSE (undo().actionOpen);

    // The history goes on normally afterwards.
    numberedGesture (1);
    undo().undo();
    EXPECT_EQ (describe (manager()), s0);
}

TEST_F (UndoTest, LengthSixteenToThirtyTwoThenUndoRestoresAllThirtyTwoSteps)
{
    // Collects each length that the manager reports through sequenceLengthChanged.
    struct LengthListener : VLManager::Listener
    {
        void sequenceLengthChanged (uint8_t length) override { reported.push_back (length); }
        std::vector<int> reported;
    } listener;

    // Steps beyond 16 keep values from an earlier 32-step pattern; growing resets them.
    manager().setSequenceLength (32);
    // Gives steps 16..31 distinct values on every track, then hides them by shrinking to 16. The
    // grow inside the gesture resets them, and the undo must bring the hidden values back, which
    // `describe` compares.
    for (int t = 0; t < VLManager::numTracks; ++t)
        for (int i = 16; i < 32; ++i)
            track (t).setStep ((uint8_t) i, { true, 3, (uint8_t) (t * 32 + i), 80, -10 });
    manager().setSequenceLength (16);

    const auto before = describe (manager());
    gesture ([&] { manager().setSequenceLength (32); });
    ASSERT_FALSE (track (2).steps[20].active);
    // Delivers the grow's own notification before the listener is added, so that the listener sees
    // only the 16 that the undo reports.
    manager().deliverPendingNotifications();

    manager().addListener (&listener);
    undo().undo();

    EXPECT_EQ (manager().sequenceLength, 16);
    EXPECT_EQ (describe (manager()), before);
    EXPECT_TRUE (pumpUntil ([&] { return ! listener.reported.empty(); }));
    EXPECT_EQ (listener.reported, std::vector<int> { 16 });
    manager().removeListener (&listener);
}

// A kit load sets start and end without recording; undo must restore the earlier window
// even where one of its ends lies beyond the other end of the current window.
TEST_F (UndoTest, SampleWindowRestoresWithoutClampingAgainstTheCurrentOne)
{
    ASSERT_TRUE (rig.loadSample (0, writeDcWav ("kit.wav")));
    const auto file = track (0).sample->getFile();

    // The kit windows lie wholly before, wholly after, overlapping and at a single point. For
    // example, restoring 0.6..0.9 over 0.1..0.3 means the restored start lies past the current
    // end.
    struct Case { double start, end, kitStart, kitEnd; };
    const Case cases[] = { { 0.6, 0.9, 0.1, 0.3 }, { 0.1, 0.3, 0.6, 0.9 }, { 0.2, 0.5, 0.4, 0.8 }, { 0.0, 1.0, 0.5, 0.5 } };

    for (const auto& c : cases)
    {
        auto& sample = *track (0).sample;
        // Each case starts from the full 0..1 window before its own start and end are set.
        sample.setStartPosition (0.0, juce::dontSendNotification);
        sample.setEndPosition (1.0, juce::dontSendNotification);
        sample.setStartPosition (c.start, juce::dontSendNotification);
        sample.setEndPosition (c.end, juce::dontSendNotification);
        gesture ([&] { track (0).setStep (0, { true, 0, 60, 100, 0 }); });

        sample.setStartPosition (c.kitStart, juce::dontSendNotification);
        sample.setEndPosition (c.kitEnd, juce::dontSendNotification);
        undo().undo();

        EXPECT_DOUBLE_EQ (sample.startPosition, c.start) << c.kitStart << ".." << c.kitEnd << " -> " << c.start << ".." << c.end;
        EXPECT_DOUBLE_EQ (sample.endPosition, c.end) << c.kitStart << ".." << c.kitEnd << " -> " << c.start << ".." << c.end;
        EXPECT_EQ (sample.file, file) << "an undo keeps the sample file";
    }
}

TEST_F (UndoTest, OpeningTheEditorForgetsTheHistory)
{
    numberedGesture (0);
    const auto after = describe (manager());

    // Creating and then destroying the editor drops the history, so the undo that follows changes
    // nothing.
    std::unique_ptr<juce::AudioProcessorEditor> editor (rig.processor->createEditor());
    editor.reset();

    undo().undo();
    EXPECT_EQ (describe (manager()), after);
}

TEST_F (UndoTest, LoadingAHostStateForgetsTheHistory)
{
    juce::MemoryBlock state;
    // The state is saved before the two gestures. Loading it drops their history, so the undo
    // leaves the loaded state as it is.
    rig.processor->getStateInformation (state);

    numberedGesture (0);
    numberedGesture (1);
    rig.processor->setStateInformation (state.getData(), (int) state.getSize());
    const auto loaded = describe (manager());
    undo().undo();
    EXPECT_EQ (describe (manager()), loaded);
}

// An audio block sees either the pattern before the undo or the one after, never the
// restored length with the old steps.
TEST_F (UndoTest, AudioBlocksNeverSeeAHalfRestoredPattern)
{
    // Every step's pitch is set equal to the length it goes with (16 with 16, 32 with 32), so a
    // reader can detect a length and steps from different sides of an undo.
    auto fill = [&] (uint8_t pitch) {
        for (int t = 0; t < VLManager::numTracks; ++t)
            for (int i = 0; i < 32; ++i)
                track (t).setStep ((uint8_t) i, { true, 0, pitch, 100, 0 });
    };

    fill (16);
    std::atomic<bool> running { true };
    std::atomic<int> torn { 0 }, blocks { 0 };

    // Stands in for the audio callback: it takes the callback lock and counts any read where track
    // 3's first pitch disagrees with the sequence length.
    std::thread audio ([&] {
        while (running)
        {
            const juce::ScopedLock sl (rig.processor->getCallbackLock());
            const int pitch = track (3).steps[0].pitch;
            if (pitch != manager().sequenceLength)
                ++torn;
            ++blocks;
        }
    });

    for (int i = 0; i < 2000; ++i)
    {
        // The forward change is made under one hold of the callback lock, so any torn read can
        // only come from the undo.
        gesture ([&] {
            const juce::ScopedLock sl (rig.processor->getCallbackLock());
            manager().setSequenceLength (32);
            fill (32);
        });
        undo().undo();
    }

    running = false;
    audio.join();

    EXPECT_GT (blocks.load(), 0);
    EXPECT_EQ (torn.load(), 0);
}

// The listeners an undo calls (every step, the dice, the length change's steps) run after the
// restore has let go of the callback lock and the tracks' locks: the audio callback never
// waits behind interface work.
TEST_F (UndoTest, ListenersRunOnlyAfterTheLocksAreReleased)
{
    // Counts listener calls, and how many of them happened while the callback lock or any track's
    // audio lock was held by some thread.
    struct Probe : VLTrack::Listener, VLDice::Listener
    {
        explicit Probe (UndoTest& t) : test (t) {}

        // A lock some thread holds cannot be entered from another.
        static bool held (const juce::CriticalSection& lock)
        {
            // The try is made from another thread because juce::CriticalSection is reentrant: a
            // try from the thread that holds the lock would succeed anyway.
            bool entered = false;
            std::thread other ([&] {
                if ((entered = lock.tryEnter()))
                    lock.exit();
            });
            other.join();
            return ! entered;
        }

        void called()
        {
            ++calls;
            bool any = held (test.rig.processor->getCallbackLock());
            for (int t = 0; t < VLManager::numTracks; ++t)
                any = any || held (test.track (t).audioLock);
            underLock += any ? 1 : 0;
        }

        void stepChanged (uint8_t, uint8_t) override { called(); }
        void lockDensityChanged (uint8_t, bool) override { called(); }
        void lockPanChanged (uint8_t, bool) override { called(); }
        void stepsChanged (uint8_t, const juce::Range<int>&) override { called(); }
        void pitchChanged (uint8_t, const juce::Range<int>&) override { called(); }
        void panChanged (uint8_t, const juce::Range<int>&) override { called(); }
        void denseStepsChanged (uint8_t, uint8_t) override { called(); }

        UndoTest& test;
        int calls = 0, underLock = 0;
    } probe (*this);

    for (int t = 0; t < VLManager::numTracks; ++t)
    {
        track (t).listeners.add (&probe);
        track (t).dice.listeners.add (&probe);
    }

    // An undo that shrinks the length (clamping the dice), then one that grows it (resetting steps 16..31).
    for (const uint8_t length : { (uint8_t) 32, (uint8_t) 16 })
    {
        SCOPED_TRACE ((int) length);
        // Starts at the other length and fills the ring with 45 gestures, then records a gesture
        // that sets `length`. Undoing it shrinks 32 to 16 in the first round and grows 16 to 32 in
        // the second.
        manager().setSequenceLength (length == 32 ? 16 : 32);
        for (int k = 0; k < 45; ++k)
            numberedGesture (k);
        gesture ([&] {
            manager().setSequenceLength (length);
            for (int t = 0; t < VLManager::numTracks; ++t)
            {
                for (int i = 0; i < 32; ++i)
                    track (t).setStep ((uint8_t) i, { true, 4, (uint8_t) (i + t), 20, 5 });
                track (t).dice.stepsRange = { 20, 30 };
                track (t).dice.denseSteps = 9;
                track (t).dice.lockPan = ! track (t).dice.lockPan;
            }
        });

        probe.calls = probe.underLock = 0;
        undo().undo();
        // The floor counts 32 step calls and three dice calls (steps range, dense steps, pan lock)
        // per track over four tracks, giving 4 × 32 + 4 × 3 = 140.
        EXPECT_GE (probe.calls, 4 * 32 + 4 * 3);
        EXPECT_EQ (probe.underLock, 0);
        // Lets queued messages drain before the next round reuses the probe.
        pumpFor (20);
    }

    for (int t = 0; t < VLManager::numTracks; ++t)
    {
        track (t).listeners.remove (&probe);
        track (t).dice.listeners.remove (&probe);
    }
}

// A gesture that leaves the state as it found it (a selection, a press at a stepper's end, a
// drag back to where it began) takes no slot: with the ring full, the oldest step survives.
TEST_F (UndoTest, AGestureThatChangesNothingRecordsNothing)
{
    std::vector<juce::String> before;

    // Exactly numSnapshots gestures, so the ring is full and before[0] is its oldest state.
    for (int k = 0; k < VLUndoManager::numSnapshots; ++k)
    {
        before.push_back (describe (manager()));
        numberedGesture (k);
    }

    const auto last = describe (manager());
    const int position = undo().position;

    // An empty gesture, a shuffle set to its own value, and a volume moved and then put back each
    // end where they began. None may overwrite the oldest snapshot, and the undos below still
    // reach before[0].
    gesture ([] {});
    gesture ([&] { track (1).setShuffle (track (1).shuffle, true, false); });
    gesture ([&] {
        const auto volume = track (2).volume;
        track (2).setVolume (volume + 10.0, false);
        track (2).setVolume (volume, false);
    });

    EXPECT_EQ (undo().position, position);
    EXPECT_EQ (describe (manager()), last);

    for (int u = VLUndoManager::numSnapshots - 1; u >= 0; --u)
    {
        undo().undo();
        ASSERT_EQ (describe (manager()), before[(size_t) u]) << "undo back to before gesture " << u;
    }
}

// The audio thread rolls steps one field at a time (a MIDI dice command): a snapshot copies
// each track before a roll or after it, never halfway through.
TEST_F (UndoTest, SnapshotsNeverHoldAHalfRolledPattern)
{
    // Each steps roll switches on exactly 8 of the 16 steps, in new places.
    for (int t = 0; t < VLManager::numTracks; ++t)
        track (t).dice.stepsRange = { 8, 8 };

    // Counts the active steps among the first 16. A completed roll gives 8; a copy taken partway
    // through a roll can give another count.
    auto activeOf = [] (const std::array<VLTrack::Step, VLTrack::maxSteps>& steps) {
        return (int) std::count_if (steps.begin(), steps.begin() + 16, [] (const VLTrack::Step& s) { return s.active; });
    };

    juce::AudioBuffer<float> buffer (rig.processor->getTotalNumOutputChannels(), 16);
    auto rollAll = [&] {
        juce::MidiBuffer midi;
        // processOnce runs a 16-sample block that carries the controller, so the roll happens on
        // whichever thread calls rollAll, as it would in the audio callback.
        midi.addEvent (juce::MidiMessage::controllerEvent (1, 14 + 1, 127), 0); // "[ALL] Steps" dice
        rig.processOnce (buffer, midi);
    };

    rollAll();
    ASSERT_EQ (activeOf (track (3).steps), 8);

    std::atomic<bool> running { true };
    std::atomic<int> rolls { 0 };
    std::thread audio ([&] {
        while (running)
        {
            rollAll();
            ++rolls;
        }
    });

    int recorded = 0, torn = 0;
    for (int i = 0; i < 2000 && torn == 0; ++i)
    {
        // The snapshot a gesture records is read back from `snapshots` at the position held before
        // the gesture started.
        const int slot = undo().position;
        undo().startUndoableAction();

        // A roll between the two copies changes the pattern, so the gesture is recorded.
        for (const int seen = rolls; rolls == seen;)
            std::this_thread::yield();

        // If no roll changed the pattern between start and end, the position stays put and this
        // round is skipped.
        undo().endUndoableAction();

        if (undo().position == slot)
            continue;

        ++recorded;
        // Every track in the recorded snapshot must show exactly 8 active steps.
        for (const auto& state : undo().snapshots[(size_t) slot].tracks)
            torn += activeOf (state.steps) != 8 ? 1 : 0;
    }

    running = false;
    audio.join();

    // Requires more than 100 recorded snapshots, so that a torn count of zero is not just the
    // result of recording none; the loop ends at the first torn snapshot.
    EXPECT_GT (recorded, 100);
    EXPECT_EQ (torn, 0);
}
