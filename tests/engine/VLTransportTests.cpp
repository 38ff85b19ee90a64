// The step clock under real transports: loops, rewinds, jumps, stop/start, tempo changes and
// ramps, quantization switches and snapped starts, checked note for note against a plain
// per-sample clock at every block size.
#include <optional>
#include <random>

#include "support/VLEngineFixture.h"

#include "engine/VLGlobal.h"
#include "standalone/VLStandalonePlayhead.h"

using namespace VLTest;

namespace
{
    // What the host reports for one block.
    struct HostBlock
    {
        bool playing = false;
        double bpm = 120.0;
        std::optional<double> ppq;
        juce::int64 timeInSamples = 0;
        int numSamples = 0;
    };

    struct Tables
    {
        double step[numNoteLengths], pair[numNoteLengths];

        Tables (double bpm, double rate)
        {
            static constexpr double fractions[numNoteLengths] = { 1.0, 0.5, 1.0 / 3.0, 0.25, 1.0 / 6.0, 0.125,
                                                                  1.0 / 12.0, 0.0625, 1.0 / 24.0, 0.03125, 1.0 / 48.0, 0.015625 };
            const double whole = 240.0 / bpm * rate;
            for (int k = 0; k < numNoteLengths; ++k)
            {
                step[k] = whole * fractions[k];
                pair[k] = step[k] + step[k];
            }
        }
    };

    // The host position in samples: the musical position at the block's tempo when the host
    // gives one (so steps stay on its beat grid across tempo changes), else its sample count.
    juce::int64 blockPosition (const HostBlock& b, const Tables& t)
    {
        if (b.ppq.has_value() && (*b.ppq != 0.0 || b.timeInSamples == 0))
            return (juce::int64) std::floor (*b.ppq * t.step[toIndex (VLNoteLength::quarter)] + 1.0e-6);
        return b.timeInSamples;
    }

    //==============================================================================
    // The step clock evaluated at every sample, with nothing skipped. Note starts are recorded
    // as (output index, samples of the note already past).
    class ReferenceClock
    {
    public:
        struct Note
        {
            juce::int64 at;
            juce::uint64 offset;
        };

        std::array<VLTrack::Step, VLTrack::maxSteps> steps {};
        int rangeStart = 0, rangeEnd = 15;
        int requested = toIndex (VLNoteLength::sixteenth), active = requested;
        double swing = 0.5;
        bool absolute = false;

        std::vector<Note> notes;
        std::vector<juce::int64> stops; // output index of each block that stopped a running clock
        std::vector<std::pair<juce::int64, int>> preRolls; // silent samples before position 0

        void setQuantization (int q, bool immediate)
        {
            if (q == requested)
                return;
            requested = q;
            if (! started || immediate)
                active = q;
        }

        void setShuffle (double shuffle) { swing = shuffle * 0.25 * 0.01 + 0.5; }

        void block (const HostBlock& b, juce::int64 outputIndex, double rate)
        {
            const Tables t (b.bpm, rate);
            const auto position = blockPosition (b, t);
            const int offset = position < 0 ? (int) std::min<juce::int64> (-position, b.numSamples) : 0;

            if (offset > 0)
                preRolls.push_back ({ outputIndex, offset });

            if (offset >= b.numSamples)
                return;

            if (b.playing)
                for (int i = offset; i < b.numSamples; ++i)
                    clock (position + i, outputIndex + i, t);

            if (started && ! b.playing)
            {
                stops.push_back (outputIndex);
                started = false;
            }
        }

    private:
        struct At
        {
            juce::uint64 count;
            double stepStart, stepLength, phase;
        };

        At locate (double x) const
        {
            const double pair = std::floor (x);
            const double f = x - pair;
            if (f >= swing)
                return { (juce::uint64) (2.0 * pair + 1.0), swing, 1.0 - swing, (f - swing) / (1.0 - swing) };
            return { (juce::uint64) (2.0 * pair), 0.0, swing, f / swing };
        }

        void clock (juce::int64 position, juce::int64 outputIndex, const Tables& t)
        {
            // A start plays in the quantization asked for.
            if (! started)
                active = requested;

            const double L = t.pair[active];
            double x = (double) position / L + 1.0e-9;

            if (! started)
            {
                // A start just before a pair boundary snaps onto it, and the clock holds there
                // until the position reaches it (unless the transport jumps away first).
                const double c = std::ceil (x);
                holding = c - x < 0.001;
                if (holding)
                    x = holdAt = c;
            }
            else if (holding)
            {
                if (x < holdAt && x >= holdAt - 0.001)
                    return;
                holding = false;
            }

            const auto at = locate (x);
            const bool boundary = at.count != lastCount && lastPhase > at.phase;

            if ((! started && x >= 0.0) || boundary)
            {
                bool atRangeStart = false;

                if (absolute)
                {
                    current = rangeStart + (int) (at.count % (juce::uint64) (rangeEnd - rangeStart + 1));
                    atRangeStart = current == rangeStart;
                }
                else if (started)
                {
                    const int next = current + 1;
                    atRangeStart = ! (next >= rangeStart && next <= rangeEnd) || next == rangeStart;
                    current = atRangeStart ? rangeStart : next;
                }
                else
                {
                    current = rangeStart;
                }

                if (atRangeStart)
                    active = requested;

                const auto offset = (juce::uint64) (at.stepLength * at.phase * t.pair[active]);
                if (steps[(size_t) current].active && (offset == 0 || started))
                    notes.push_back ({ outputIndex, offset });

                started = true;
            }
            else if (started && steps[(size_t) current].active && at.phase < 1.0 && steps[(size_t) current].density != 0)
            {
                const double hits = VLGlobal::densityValues[steps[(size_t) current].density];
                const double hit = std::floor (at.phase * hits);
                if (hit > std::floor (lastPhase * hits))
                    notes.push_back ({ outputIndex, (juce::uint64) (L * (at.stepLength * (at.phase - hit / hits))) });
            }

            lastPhase = at.phase;
            lastCount = at.count;
        }

        bool started = false;
        int current = 0;
        double lastPhase = 0.0;
        juce::uint64 lastCount = 0;
        bool holding = false;
        double holdAt = 0.0;
    };

    //==============================================================================
    // A change the host or the user makes, at the first block starting at or after `at`.
    struct Action
    {
        enum Kind { start, stop, locate, tempo, ramp, quantize, quantizeByMidi, shuffle };
        juce::int64 at;
        Kind kind;
        double a = 0.0, b = 0.0; // locate: position in samples; tempo: bpm; ramp: bpm, length;
                                 // quantize: note length (MIDI: controller value); shuffle: amount
    };

    struct Script
    {
        std::string name;
        double rate = 48000.0;
        bool musicalPosition = true; // the host reports ppq
        bool absolute = false;
        double bpm = 120.0;
        int quantization = toIndex (VLNoteLength::sixteenth);
        double shuffle = 0.0;
        int rangeStart = 0, rangeEnd = 15;
        std::array<VLTrack::Step, VLTrack::maxSteps> steps {};
        std::vector<Action> actions;
        int length = 0;
    };

    constexpr int quantizationController = 14 + 24; // "[1] Quantization"

    // Each sample value is (index + 1) / 2^20, exactly: the output tells which sample index
    // of the note sounds, and so where each note started and from which offset.
    constexpr int rampLength = 1 << 20;
    constexpr double rampStep = 1.0 / (double) rampLength;

    juce::File rampFile (double rate)
    {
        const auto file = getTestHome().getChildFile ("fixtures").getChildFile ("ramp-" + juce::String ((int) rate) + ".wav");
        if (file.existsAsFile())
            return file;
        return writeAudioFile (file, AudioFileType::wav, 1, rate, rampLength,
                               [] (int, int i) { return (float) ((i + 1) * rampStep); }, 32);
    }

    struct Played
    {
        juce::AudioBuffer<float> out;
        ReferenceClock reference;
    };

    // Plays a script through processBlock in blocks of blockSize and through the reference.
    Played play (const Script& script, int blockSize)
    {
        const juce::ScopedValueSetter<bool> mode (VLGlobal::absoluteStepClock, script.absolute);
        Rig rig (script.rate, 512);
        EXPECT_TRUE (rig.loadSample (0, rampFile (script.rate)));

        auto& track = rig.processor->manager.getTrack (0);
        track.setVolume (100.0, false);
        track.setQuantization ((VLNoteLength) script.quantization, false, true);
        track.setShuffle (script.shuffle, false, false);
        track.setRange ({ (uint8_t) script.rangeStart, (uint8_t) script.rangeEnd });
        for (int i = 0; i < VLTrack::maxSteps; ++i)
            track.setStep ((uint8_t) i, script.steps[(size_t) i]);
        rig.processor->prepareToPlay (script.rate, 512);

        Played run;
        auto& ref = run.reference;
        ref.steps = script.steps;
        ref.rangeStart = script.rangeStart;
        ref.rangeEnd = script.rangeEnd;
        ref.requested = ref.active = script.quantization;
        ref.absolute = script.absolute;
        ref.setShuffle (script.shuffle);

        const int channels = rig.processor->getTotalNumOutputChannels();
        run.out.setSize (1, script.length);
        run.out.clear();
        juce::AudioBuffer<float> buffer (channels, blockSize);

        HostBlock host;
        host.bpm = script.bpm;
        double rampFrom = 0.0, rampTo = 0.0;
        juce::int64 rampStart = 0, rampSamples = 0;
        size_t next = 0;

        // The musical position is kept from where the tempo last changed, as a host's tempo map
        // gives it, rather than summed block by block.
        double segmentPpq = 0.0, segmentBpm = host.bpm;
        juce::int64 segmentSamples = 0;

        auto locateTo = [&] (double position) {
            host.timeInSamples = (juce::int64) position;
            segmentPpq = (std::floor (position) + 0.25) * host.bpm / (60.0 * script.rate);
            segmentSamples = 0;
        };

        for (juce::int64 done = 0; done < script.length;)
        {
            const int n = (int) std::min<juce::int64> (blockSize, script.length - done);
            juce::MidiBuffer midi;

            for (; next < script.actions.size() && script.actions[next].at <= done; ++next)
            {
                const auto& a = script.actions[next];
                switch (a.kind)
                {
                    case Action::start:  host.playing = true; break;
                    case Action::stop:   host.playing = false; break;
                    case Action::locate: locateTo (a.a); break;
                    case Action::tempo:  host.bpm = a.a; rampSamples = 0; break;
                    case Action::ramp:   rampFrom = host.bpm; rampTo = a.a; rampStart = done; rampSamples = (juce::int64) a.b; break;
                    case Action::quantize:
                        track.setQuantization ((VLNoteLength) (int) a.a, false, false);
                        ref.setQuantization ((int) a.a, false);
                        break;
                    case Action::quantizeByMidi:
                        midi.addEvent (juce::MidiMessage::controllerEvent (1, quantizationController, (int) a.a), 0);
                        ref.setQuantization ((int) ((float) (int) a.a / 127.0f * 11.0f), true);
                        break;
                    case Action::shuffle:
                        track.setShuffle (a.a, false, false);
                        ref.setShuffle (a.a);
                        break;
                }
            }

            if (rampSamples > 0)
                host.bpm = rampFrom + (rampTo - rampFrom) * std::min (1.0, (double) (done - rampStart) / (double) rampSamples);

            if (host.bpm != segmentBpm)
            {
                segmentPpq += (double) segmentSamples * segmentBpm / (60.0 * script.rate);
                segmentSamples = 0;
                segmentBpm = host.bpm;
            }

            if (script.musicalPosition)
                host.ppq = segmentPpq + (double) segmentSamples * host.bpm / (60.0 * script.rate);

            rig.playHead.playing = host.playing;
            rig.playHead.bpm = host.bpm;
            rig.playHead.timeInSamples = host.timeInSamples;
            rig.playHead.ppqPosition = host.ppq.has_value() ? juce::Optional<double> (*host.ppq) : juce::Optional<double>();

            buffer.setSize (channels, n, false, false, true);
            rig.processOnce (buffer, midi);
            run.out.copyFrom (0, (int) done, buffer, 0, 0, n);

            host.numSamples = n;
            ref.block (host, done, script.rate);

            if (host.playing)
            {
                host.timeInSamples += n;
                segmentSamples += n;
            }

            done += n;
        }

        return run;
    }

    // Compares the output with the reference's notes: past each note's 16-sample crossfade the
    // output must be that note's sample at that offset until the next note or stop; before the
    // first note and after each stop's faded block, silence.
    ::testing::AssertionResult agrees (const Played& run, int blockSize)
    {
        const auto& notes = run.reference.notes;
        const auto& stops = run.reference.stops;
        const auto* y = run.out.getReadPointer (0);
        const juce::int64 length = run.out.getNumSamples();
        const juce::int64 fadeBlock = std::min (blockSize, 512);

        auto firstAfter = [&] (const std::vector<juce::int64>& v, juce::int64 t) {
            for (auto e : v)
                if (e > t)
                    return e;
            return length;
        };
        std::vector<juce::int64> starts;
        for (const auto& n : notes)
            starts.push_back (n.at);

        auto describe = [&] (juce::int64 t) {
            std::string s = " at sample " + std::to_string (t) + " (output " + std::to_string (y[t]) + " = index "
                            + std::to_string ((juce::int64) std::llround (y[t] / rampStep) - 1) + "); reference notes near:";
            for (const auto& n : notes)
                if (std::llabs (n.at - t) < 40000)
                    s += " " + std::to_string (n.at) + "+" + std::to_string (n.offset);
            return s;
        };

        // A pre-roll inside a note leaves its samples silent and holds the note back.
        std::vector<char> preRoll ((size_t) length, 0);
        for (const auto& p : run.reference.preRolls)
            for (auto t = p.first; t < std::min (p.first + p.second, length); ++t)
                preRoll[(size_t) t] = 1;

        for (size_t i = 0; i < notes.size(); ++i)
        {
            const auto& n = notes[i];
            const auto end = std::min (firstAfter (starts, n.at), firstAfter (stops, n.at - 1));
            juce::int64 held = 0;
            for (auto t = n.at; t < end; ++t)
            {
                const bool silent = preRoll[(size_t) t] != 0;
                const auto expected = silent ? 0.0f : (float) ((double) (n.offset + (juce::uint64) (t - n.at - held) + 1) * rampStep);
                held += silent ? 1 : 0;
                if (t >= n.at + VLTrack::crossfadeLength && y[t] != expected)
                    return ::testing::AssertionFailure() << "note " << i << " from " << n.at << "+" << n.offset << describe (t);
            }
        }

        std::vector<juce::int64> quietFrom { 0 };
        for (auto s : stops)
            quietFrom.push_back (s + fadeBlock);

        for (auto from : quietFrom)
            for (auto t = from; t < std::min (firstAfter (starts, from - 1), length); ++t)
                if (y[t] != 0.0f)
                    return ::testing::AssertionFailure() << "sound where none was due" << describe (t);

        return ::testing::AssertionSuccess();
    }

    std::vector<juce::int64> noteStarts (const Played& run)
    {
        std::vector<juce::int64> v;
        for (const auto& n : run.reference.notes)
            v.push_back (n.at);
        return v;
    }

    std::array<VLTrack::Step, VLTrack::maxSteps> allActive (int density = 0)
    {
        std::array<VLTrack::Step, VLTrack::maxSteps> s {};
        for (auto& step : s)
            step = { true, (uint8_t) density, 60, 127, 0 };
        return s;
    }

    constexpr int blockSizes[] = { 1, 7, 64, 512, 4096 };
}

//==============================================================================
// Faults found under real transports, each with the case that showed it.
TEST (Transport, RewindOrLoopAfterASnappedStartKeepsPlaying)
{
    // 1/16 at 120 BPM and 48 kHz: a step every 6000 samples, pair 8 at sample 96000.
    Script rewind;
    rewind.steps = allActive();
    rewind.actions = { { 0, Action::locate, 96000 - 10 }, { 0, Action::start }, { 20000, Action::stop },
                       { 21000, Action::locate, 0 }, { 21000, Action::start } };
    rewind.length = 21000 + 48000;

    Script loop = rewind;
    loop.actions = { { 0, Action::locate, 96000 - 10 }, { 0, Action::start }, { 20000, Action::locate, 0 } };
    loop.length = 20000 + 48000;

    // 128 BPM at 44.1 kHz: bar 2 starts at sample 82687; two bars of sixteenths are 32 notes.
    Script bar2;
    bar2.rate = 44100.0;
    bar2.bpm = 128.0;
    bar2.steps = allActive();
    bar2.actions = { { 0, Action::locate, 82687 }, { 0, Action::start }, { 10000, Action::stop },
                     { 11025, Action::locate, 0 }, { 11025, Action::start } };
    const int twoBars = (int) std::ceil (8.0 * 60.0 / 128.0 * 44100.0);
    bar2.length = 11025 + twoBars;

    // A loop back while the clock still holds on the boundary it snapped onto.
    Script early = rewind;
    early.actions = { { 0, Action::locate, 96000 - 10 }, { 0, Action::start }, { 5, Action::locate, 0 } };
    early.length = 48000;

    for (bool musical : { false, true })
        for (int block : { 1, 512 })
        {
            SCOPED_TRACE (std::string (musical ? "ppq host" : "sample host") + ", block " + std::to_string (block));
            rewind.musicalPosition = loop.musicalPosition = bar2.musicalPosition = early.musicalPosition = musical;

            auto run = play (rewind, block);
            const auto after = [] (const Played& r, juce::int64 from) {
                int count = 0;
                for (auto t : noteStarts (r))
                    count += t >= from ? 1 : 0;
                return count;
            };
            EXPECT_EQ (after (run, 21000), 8);
            EXPECT_TRUE (agrees (run, block));

            run = play (loop, block);
            EXPECT_EQ (after (run, 20000), 8);
            EXPECT_TRUE (agrees (run, block));

            run = play (bar2, block);
            EXPECT_EQ (after (run, 11025), 32);
            EXPECT_TRUE (agrees (run, block));

            run = play (early, block);
            EXPECT_EQ (after (run, 1), block == 1 ? 7 : 8); // a jump to a pair start is a boundary only when the phase falls
            EXPECT_TRUE (agrees (run, block));
        }
}

TEST (Transport, AStartPlaysInTheQuantizationAskedFor)
{
    // 1/8 is asked for while 1/16 plays; the transport stops before the range start and starts
    // again at 30000, a sixteenth's boundary but halfway into an eighth: the first note waits
    // for the eighth's boundary at 36000.
    Script script;
    script.musicalPosition = false;
    script.steps = allActive();
    script.actions = { { 0, Action::start }, { 3000, Action::quantize, (double) toIndex (VLNoteLength::eighth) },
                       { 20000, Action::stop }, { 21000, Action::locate, 30000 }, { 21000, Action::start } };
    script.length = 21000 + 40000;

    for (int block : { 1, 1000 })
    {
        SCOPED_TRACE ("block " + std::to_string (block));
        const auto run = play (script, block);
        EXPECT_TRUE (agrees (run, block));
        auto starts = noteStarts (run);
        starts.erase (starts.begin(), std::find_if (starts.begin(), starts.end(), [] (auto t) { return t >= 21000; }));
        EXPECT_EQ (starts, (std::vector<juce::int64> { 27000, 39000, 51000 }));
    }
}

TEST (Transport, ATempoChangeKeepsTheStepItsJumpCrosses)
{
    // A host without a musical position: at bar 2 the sample count stays, the grid moves, and
    // the step boundary the jump crosses still plays.
    Script change;
    change.musicalPosition = false;
    change.steps = allActive();
    change.actions = { { 0, Action::start }, { 96000, Action::tempo, 128.0 } };
    change.length = 96000 + 48000;

    Script ramp = change;
    ramp.actions = { { 0, Action::start }, { 4096, Action::ramp, 160.0, 150000 } };
    ramp.length = 200000;

    for (const auto* script : { &change, &ramp })
    {
        std::vector<std::vector<juce::int64>> starts;
        for (int block : blockSizes)
        {
            SCOPED_TRACE ("block " + std::to_string (block));
            const auto run = play (*script, block);
            EXPECT_TRUE (agrees (run, block));
            starts.push_back (noteStarts (run));
        }

        // The reference, fed the same block stream, finds every crossed boundary.
        const auto& one = starts.front();
        EXPECT_TRUE (std::find (one.begin(), one.end(), 96000) != one.end() || script == &ramp);
    }
}

TEST (Transport, StepsStayOnTheHostsBeatGridAcrossTempoChanges)
{
    // 120 -> 128 BPM at bar 2 (the host's sample count then runs ahead of the new grid): every
    // sixteenth lands where the host's musical position crosses it.
    Script script;
    script.steps = allActive();
    script.actions = { { 0, Action::start }, { 96000, Action::tempo, 128.0 } };
    script.length = 96000 + 45000;

    // (Block sizes that divide 96000, so that the change comes at the downbeat.)
    for (int block : { 1, 64, 1000 })
    {
        SCOPED_TRACE ("block " + std::to_string (block));
        const auto run = play (script, block);
        EXPECT_TRUE (agrees (run, block));

        // At 128 BPM a sixteenth is 5625 samples, from the downbeat at 96000.
        std::vector<juce::int64> expected;
        for (int i = 0; i < 8; ++i)
            expected.push_back (96000 + i * 5625);
        auto starts = noteStarts (run);
        starts.erase (starts.begin(), std::find (starts.begin(), starts.end(), 96000));
        EXPECT_EQ (firstN (std::vector<int> (starts.begin(), starts.end()), 8),
                   std::vector<int> (expected.begin(), expected.end()));
    }
}

TEST (Transport, ARetriggerRightAfterAQuantizationSwitchComesAtEveryBlockSize)
{
    // Range of three sixteenths: the switch to 1/8 waits for the range start at 18000, which
    // lies halfway into an eighth's second step, past its first density hit.
    Script script;
    script.musicalPosition = false;
    script.steps = allActive (1);
    script.rangeEnd = 2;
    script.actions = { { 0, Action::start }, { 1000, Action::quantize, (double) toIndex (VLNoteLength::eighth) } };
    script.length = 80000;

    for (int block : blockSizes)
    {
        SCOPED_TRACE ("block " + std::to_string (block));
        const auto run = play (script, block);
        EXPECT_TRUE (agrees (run, block));
        const auto starts = noteStarts (run);
        EXPECT_TRUE (std::find (starts.begin(), starts.end(), 18001) != starts.end());
    }
}

using HostEvents = EngineFixture;

TEST_F (HostEvents, TheStandalonePlayHeadDrivesTheSteps)
{
    // It reports a musical position of 0 whatever its sample count: the count must rule.
    loadDc (0, 0.5f, 1, 48000.0, 2000);
    setAllSteps (0);
    VLStandalonePlayhead head;
    processor().setPlayHead (&head);
    {
        const juce::ScopedLock sl (processor().getCallbackLock());
        head.setPlaying (true);
    }

    juce::AudioBuffer<float> out (1, 24000), buffer (processor().getTotalNumOutputChannels(), 512);
    for (int done = 0; done < out.getNumSamples(); done += 512)
    {
        juce::MidiBuffer midi;
        head.beginBlock (512);
        rig->processOnce (buffer, midi);
        head.endBlock();
        out.copyFrom (0, done, buffer, 0, 0, juce::jmin (512, out.getNumSamples() - done));
    }

    EXPECT_EQ (onsets (out, 0), expectedEvery (1, 6000, 4));
    processor().setPlayHead (&rig->playHead);
}

TEST_F (HostEvents, ATrackSilencedWhileStoppedStartsSilent)
{
    loadDc (0, 0.5f);
    loadDc (1, 0.5f);
    setAllSteps (0);
    setAllSteps (1);

    for (const char* how : { "muted", "another track soloed" })
    {
        SCOPED_TRACE (how);
        play (4096);
        rig->playHead.playing = false;
        rig->render (1024);

        if (how[0] == 'm')
            track (0).setMute (true, false);
        else
            track (1).setSolo (true, false, false);

        rig->render (1024);
        rig->playHead.timeInSamples = 0;
        const auto out = play (4096);
        EXPECT_EQ (out.getMagnitude (trackBusChannel (1), 0, 4096), 0.0f);

        track (0).setMute (false, false);
        track (1).setSolo (false, false, false);
        rig->playHead.playing = false;
        rig->render (1024);
        rig->playHead.timeInSamples = 0;
    }
}

TEST_F (HostEvents, ReparingMidNoteKeepsTheNotesPitch)
{
    // A slow ramp an octave up: the output rises twice as fast as the file.
    const auto file = writeAudioFile (getTestHome().getChildFile ("slow-ramp.wav"), AudioFileType::wav, 1, 48000.0, 96000,
                                      [] (int, int i) { return (float) i / 96000.0f; });
    ASSERT_TRUE (rig->loadSample (0, file));
    track (0).setVolume (100.0, false);
    setSteps (0, { 0 }, { true, 0, 72, 127, 0 });

    const auto before = play (4096);
    processor().prepareToPlay (rig->sampleRate, rig->blockSize);
    const auto after = play (4096);

    const double perSample = 2.0 / 96000.0;
    EXPECT_NEAR ((before.getSample (0, 3000) - before.getSample (0, 1000)) / 2000.0, perSample, perSample * 0.002);
    EXPECT_NEAR ((after.getSample (0, 3000) - after.getSample (0, 1000)) / 2000.0, perSample, perSample * 0.002);
}

//==============================================================================
namespace
{
    // A random session: a pattern with densities, then starts (some snapped onto a boundary),
    // stops, loops, rewinds, forward jumps, tempo changes and ramps, quantization switches
    // (waiting for the range start, or at once by MIDI) and shuffle changes.
    Script randomScript (int seed)
    {
        std::mt19937 rng ((unsigned) seed);
        auto uniform = [&] (int lo, int hi) { return std::uniform_int_distribution<int> (lo, hi) (rng); };
        auto chance = [&] (double p) { return std::uniform_real_distribution<double> (0.0, 1.0) (rng) < p; };

        Script s;
        s.name = "seed " + std::to_string (seed);
        s.rate = chance (0.3) ? 44100.0 : 48000.0;
        s.musicalPosition = chance (0.7);
        s.absolute = chance (0.3);
        s.bpm = uniform (70, 180);
        s.quantization = uniform (3, 11);
        s.shuffle = std::array<double, 4> { 0.0, 25.0, 60.0, 100.0 }[(size_t) uniform (0, 3)];
        s.rangeStart = uniform (0, 7);
        s.rangeEnd = uniform (s.rangeStart, 15);

        for (auto& step : s.steps)
            step = { chance (0.7), (uint8_t) (chance (0.5) ? uniform (1, 5) : 0), 60, 127, 0 };
        s.steps[(size_t) s.rangeStart].active = true;

        double bpm = s.bpm;
        int quantization = s.quantization;
        auto pairLength = [&] { return Tables (bpm, s.rate).pair[quantization]; };

        // A start position: anywhere, on a boundary, or within the snap distance before one.
        auto startPosition = [&] {
            const double L = pairLength();
            const int pair = uniform (0, 12);
            const int snapRoom = (int) std::floor (0.001 * L) - 1;
            switch (uniform (0, 3))
            {
                case 0:  return 0.0;
                case 1:  return std::floor (pair * L);
                case 2:  return snapRoom >= 1 ? std::floor (pair * L) - uniform (1, snapRoom) : std::floor (pair * L) - 1.0;
                default: return (double) uniform (0, 200000);
            }
        };

        juce::int64 t = 0;
        s.actions.push_back ({ 0, Action::locate, startPosition() });
        s.actions.push_back ({ 0, Action::start });

        const int count = uniform (4, 8);
        for (int i = 0; i < count; ++i)
        {
            t += uniform (3000, 40000);
            switch (uniform (0, 7))
            {
                case 0: // stop, maybe move, start again
                {
                    s.actions.push_back ({ t, Action::stop });
                    t += uniform (500, 5000);
                    if (chance (0.7))
                        s.actions.push_back ({ t, Action::locate, startPosition() });
                    s.actions.push_back ({ t, Action::start });
                    break;
                }
                case 1: // loop or rewind while playing
                    s.actions.push_back ({ t, Action::locate, (double) uniform (0, (int) std::min<juce::int64> (t, 100000)) });
                    break;
                case 2: // forward jump while playing
                    s.actions.push_back ({ t, Action::locate, (double) (t + uniform (1, 150000)) });
                    break;
                case 3:
                    bpm = uniform (60, 200);
                    s.actions.push_back ({ t, Action::tempo, bpm });
                    break;
                case 4:
                    bpm = uniform (60, 200);
                    s.actions.push_back ({ t, Action::ramp, bpm, (double) uniform (5000, 60000) });
                    break;
                case 5:
                    quantization = uniform (3, 11);
                    s.actions.push_back ({ t, Action::quantize, (double) quantization });
                    break;
                case 6:
                {
                    const int value = uniform (35, 127); // 1/4 .. 1/64
                    quantization = (int) ((float) value / 127.0f * 11.0f);
                    s.actions.push_back ({ t, Action::quantizeByMidi, (double) value });
                    break;
                }
                default:
                    s.actions.push_back ({ t, Action::shuffle, (double) uniform (0, 100) });
                    break;
            }
        }

        s.length = (int) t + uniform (20000, 60000);
        return s;
    }

    std::string describe (const Script& s)
    {
        static const char* kinds[] = { "start", "stop", "locate", "tempo", "ramp", "quantize", "quantizeByMidi", "shuffle" };
        std::string d = std::to_string ((int) s.rate) + " Hz, " + (s.musicalPosition ? "ppq" : "samples")
                        + (s.absolute ? ", absolute" : "") + ", " + std::to_string (s.bpm) + " BPM, q " + std::to_string (s.quantization)
                        + ", shuffle " + std::to_string (s.shuffle) + ", range " + std::to_string (s.rangeStart) + ".."
                        + std::to_string (s.rangeEnd) + ":";
        for (const auto& a : s.actions)
            d += " " + std::to_string (a.at) + " " + kinds[a.kind] + " " + std::to_string (a.a) + ";";
        return d;
    }

    class TransportTable : public ::testing::TestWithParam<int> {};
}

TEST_P (TransportTable, FastClockMatchesThePerSampleClock)
{
    const int block = GetParam();

    for (int seed = 1; seed <= 60; ++seed)
    {
        const auto script = randomScript (seed);
        SCOPED_TRACE (script.name);
        const auto run = play (script, block);
        EXPECT_TRUE (agrees (run, block)) << describe (script);
        EXPECT_FALSE (run.reference.notes.empty());
    }
}

INSTANTIATE_TEST_SUITE_P (Engine, TransportTable, ::testing::ValuesIn (blockSizes),
                          [] (const auto& info) { return "block" + std::to_string (info.param); });
