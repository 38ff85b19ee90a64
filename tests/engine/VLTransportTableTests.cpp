// A randomised table of sessions (loops, rewinds, forward jumps, stop/start, tempo changes
// and ramps, quantization switches with density, snapped starts; musical positions exact or
// rounded to ticks) at block sizes 1 to 4096:
// the engine's fast clock must start every note the per-sample clock starts, and no other.
#include <random>

#include "VLTransportSession.h"

using namespace VLTest;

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
        s.ppqTicks = std::array<int, 3> { 0, 960, 1920 }[(size_t) uniform (0, 2)];
        return s;
    }

    std::string describe (const Script& s)
    {
        static const char* kinds[] = { "start", "stop", "locate", "tempo", "ramp", "quantize", "quantizeByMidi", "shuffle" };
        const auto position = s.ppqTicks > 0 ? "ppq in " + std::to_string (s.ppqTicks) + " ticks" : std::string ("ppq");
        std::string d = std::to_string ((int) s.rate) + " Hz, " + (s.musicalPosition ? position : "samples")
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
