#pragma once

// Sessions for the step clock: a script of host and user actions played through processBlock
// at a given block size and through the reference clock, and the note-for-note comparison.
#include "support/VLEngineFixture.h"

#include "VLReferenceClock.h"

namespace VLTest
{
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
        int ppqTicks = 0;            // ...rounded to this many ticks to the quarter (0: exact)
        bool clampsCount = false;    // a negative sample count is reported as 0 (as VST3 hosts see it)
        bool absolute = false;
        double bpm = 120.0;
        int quantization = toIndex (VLNoteLength::sixteenth);
        double shuffle = 0.0;
        int rangeStart = 0, rangeEnd = 15;
        std::array<VLTrack::Step, VLTrack::maxSteps> steps {};
        std::vector<Action> actions;
        int length = 0;
    };

    inline constexpr int quantizationController = 14 + 24; // "[1] Quantization"

    // Each sample value is (index + 1) / 2^20, exactly: the output tells which sample index
    // of the note sounds, and so where each note started and from which offset.
    inline constexpr int rampLength = 1 << 20;
    inline constexpr double rampStep = 1.0 / (double) rampLength;

    inline juce::File rampFile (double rate)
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
    inline Played play (const Script& script, int blockSize)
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
            {
                const double ppq = segmentPpq + (double) segmentSamples * host.bpm / (60.0 * script.rate);
                host.ppq = script.ppqTicks > 0 ? std::round (ppq * script.ppqTicks) / script.ppqTicks : ppq;
            }

            host.numSamples = n;
            auto reported = host;
            if (script.clampsCount)
                reported.timeInSamples = std::max<juce::int64> (0, host.timeInSamples);

            rig.playHead.playing = reported.playing;
            rig.playHead.bpm = reported.bpm;
            rig.playHead.timeInSamples = reported.timeInSamples;
            rig.playHead.ppqPosition = reported.ppq.has_value() ? juce::Optional<double> (*reported.ppq) : juce::Optional<double>();

            buffer.setSize (channels, n, false, false, true);
            rig.processOnce (buffer, midi);
            run.out.copyFrom (0, (int) done, buffer, 0, 0, n);

            ref.block (reported, done, script.rate);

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
    inline ::testing::AssertionResult agrees (const Played& run, int blockSize)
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

    inline std::vector<juce::int64> noteStarts (const Played& run)
    {
        std::vector<juce::int64> v;
        for (const auto& n : run.reference.notes)
            v.push_back (n.at);
        return v;
    }

    // How many output samples of two runs of one length differ.
    inline int samplesUnlike (const Played& a, const Played& b)
    {
        int differing = 0;
        for (int i = 0; i < a.out.getNumSamples(); ++i)
            differing += a.out.getSample (0, i) != b.out.getSample (0, i) ? 1 : 0;
        return differing;
    }

    inline std::array<VLTrack::Step, VLTrack::maxSteps> allActive (int density = 0)
    {
        std::array<VLTrack::Step, VLTrack::maxSteps> s {};
        for (auto& step : s)
            step = { true, (uint8_t) density, 60, 127, 0 };
        return s;
    }

    inline constexpr int blockSizes[] = { 1, 7, 64, 512, 4096 };
}
