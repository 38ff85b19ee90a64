#pragma once

// The step clock evaluated at every sample, with nothing skipped: what the engine's fast clock
// must match note for note, whatever the transport does and however the blocks fall.
#include <optional>

#include "engine/VLGlobal.h"
#include "engine/VLTrack.h"

namespace VLTest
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
    // A musical position within the host's rounding (1/480 of a quarter) of where the last
    // block at the same tempo ended is that end: samples are counted on. Otherwise a sample
    // count (other than 0) within a tick (1/960 of a quarter) of the musical position is that
    // position exactly, unless the tempo has just changed under a running transport; so is a
    // count of 0 beside a position of 0.
    // A count of 0 beside a negative position is a pre-roll whose count the host clamped: it is
    // carried from the musical position until an exact count, once the carry has passed 0 (or
    // the count is 0); a rounded position on a tick of 1/1920 never ends its block within half
    // a 1/960 tick past 0, but at 0.
    class HostPosition
    {
    public:
        juce::int64 block (const HostBlock& b, const Tables& t)
        {
            const double quarter = t.step[toIndex (VLNoteLength::quarter)];
            const bool counted = b.ppq.has_value() && b.playing && end.has_value() && endBpm == b.bpm
                                 && std::abs (*b.ppq - (double) *end / quarter) < 1.0 / 480.0;
            const bool countAgrees = b.ppq.has_value()
                                     && (b.timeInSamples == 0 ? *b.ppq == 0.0
                                                              : (! end.has_value() || endBpm == b.bpm)
                                                                    && std::abs (*b.ppq - (double) b.timeInSamples / quarter) < 1.0 / 960.0);
            const bool musical = counted || (b.ppq.has_value() && (*b.ppq != 0.0 || b.timeInSamples == 0));
            const bool preRoll = b.ppq.has_value() && b.timeInSamples == 0 && *b.ppq < 0.0;
            const bool givesWay = fromPreRoll && countAgrees && (*end > 0 || b.timeInSamples == 0);

            auto position = b.timeInSamples;
            if (counted && ! givesWay)
                position = *end;
            else if (musical && ! countAgrees)
                position = (juce::int64) std::floor (*b.ppq * quarter + 1.0e-6);

            if (preRoll && std::abs (*b.ppq * 1920.0 - std::round (*b.ppq * 1920.0)) < 1.0e-6 && position + b.numSamples > 0
                && (double) (position + b.numSamples) <= quarter / 1920.0)
                position = -b.numSamples;

            end = musical && b.playing ? std::optional<juce::int64> (position + b.numSamples) : std::nullopt;
            fromPreRoll = end.has_value() && (preRoll || (counted && fromPreRoll && ! givesWay));
            endBpm = b.bpm;
            return position;
        }

    private:
        std::optional<juce::int64> end;
        double endBpm = 0.0;
        bool fromPreRoll = false;
    };

    //==============================================================================
    // Note starts are recorded as (output index, samples of the note already past).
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
            const auto position = host.block (b, t);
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

        HostPosition host;
        bool started = false;
        int current = 0;
        double lastPhase = 0.0;
        juce::uint64 lastCount = 0;
        bool holding = false;
        double holdAt = 0.0;
    };
}
