/*
 * Renders a two-bar groove of four factory sounds on tracks 0 to 3 and checks each track's own
 * output against the sound as the engine should play it: from the end of the crossfade, for 2048
 * samples, at the step gain times a fresh track's gain. groove() gives each track its sound and
 * steps, and stepGain and trackGain turn volumes into linear gains. When KORVANTI_FACTORY_SHEET
 * names a file, the test also writes a PNG sheet. The sheet shows five lanes, for the main output
 * and the four track buses, and then one tile per library sound played alone at unity.
 */
#include "VLFactoryTestSupport.h"

#include "look/VLColours.h"
#include "look/VLFonts.h"

using namespace VLTest;
using namespace VLFactoryTest;

namespace
{
    constexpr int stepLength = 6000; // a 1/16 at 120 bpm and 48 kHz
    // Sixteen steps make 96000 samples, two seconds at 48 kHz, so the render length bars * bar is
    // 192000 samples.
    constexpr int bar = 16 * stepLength;
    constexpr int bars = 2;

    // The sound is a path below the built library. Each step is an index from 0 to 15 within a
    // bar, with a volume from 0 to 127 that setStep receives as a uint8_t.
    struct Part
    {
        const char* sound;
        std::vector<std::pair<int, int>> steps; // step, volume
    };

    // A plain groove a musician would program first, at the default step volume (100) with
    // accents and ghost notes: kick, snare, closed hats, clap.
    const std::vector<Part>& groove()
    {
        // This is built once on first call and returned by reference, so index t means track t in
        // the setup loop, in the check loop and in the sheet's lane names.
        static const std::vector<Part> parts = {
            { "Kicks/Kick Punch.wav", { { 0, 100 }, { 6, 90 }, { 8, 100 }, { 11, 80 } } },
            { "Snares/Snare Crisp.wav", { { 4, 100 }, { 12, 100 }, { 15, 60 } } },
            { "Hats Closed/Hat Closed Tight.wav", { { 0, 100 }, { 2, 75 }, { 4, 100 }, { 6, 75 },
                                                    { 8, 100 }, { 10, 75 }, { 12, 100 }, { 14, 75 } } },
            { "Claps/Clap Classic.wav", { { 12, 90 } } },
        };
        return parts;
    }

    // A step's volume and a fresh track's volume (90) as gains.
    float stepGain (int volume) { return std::pow (10.0f, 0.05f * ((float) volume / 127.0f * 24.0f - 24.0f)); }
    // stepGain maps 0..127 onto -24..0 dB, so 127 gives 1.0 and 100 gives -5.1 dB, about 0.556.
    // trackGain maps 0..100 onto the same span, so 90 gives -2.4 dB, about 0.759, and 100 gives
    // unity.
    const float trackGain = std::pow (10.0f, (90.0f * 0.24f - 24.0f) / 20.0f);

    // A count of -1 means up to the end: from 0 over a 192000-sample buffer, it covers all 192000.
    float rms (const juce::AudioBuffer<float>& b, int channel, int from = 0, int count = -1)
    {
        return b.getRMSLevel (channel, from, count < 0 ? b.getNumSamples() - from : count);
    }

    // One lane: a waveform as min/max columns, with the step grid behind it.
    void drawLane (juce::Graphics& g, juce::Rectangle<int> area, const juce::AudioBuffer<float>& b, int channel,
                   int from, int count, int steps, juce::Colour colour)
    {
        // Layers are painted back to front: background, step grid, -1 dB marks, then the waveform
        // on top.
        g.setColour (VLColours::controlBackground);
        g.fillRect (area);

        // steps + 1 lines put a line on both edges, and every fourth line, each beat, is
        // highlighted.
        for (int s = 0; s <= steps; ++s)
        {
            g.setColour (s % 4 == 0 ? VLColours::selectedControl : VLColours::dotsOff);
            // The product is taken in 64 bits, and jmax keeps a step count of 0 from dividing by
            // zero.
            const int x = area.getX() + (int) ((int64_t) s * area.getWidth() / juce::jmax (1, steps));
            g.drawVerticalLine (x, (float) area.getY(), (float) area.getBottom());
        }

        // -1 dBFS marks: where every factory sound peaks.
        const float mid = (float) area.getCentreY(), half = (float) area.getHeight() * 0.5f;
        // -1 dB is about 0.891 of the half height, so in a 110-pixel lane the marks sit about 49
        // pixels from the centre.
        const float mark = half * juce::Decibels::decibelsToGain (-1.0f);
        g.setColour (VLColours::creditsGrayText);
        g.drawHorizontalLine ((int) (mid - mark), (float) area.getX(), (float) area.getRight());
        g.drawHorizontalLine ((int) (mid + mark), (float) area.getX(), (float) area.getRight());

        g.setColour (colour);
        // Each pixel column covers samples [a, e). For 192000 samples across a 1580-pixel lane,
        // that is about 121 samples a column. e is kept at least a + 1, so a column still shows
        // one sample when pixels outnumber samples.
        for (int x = 0; x < area.getWidth(); ++x)
        {
            const int a = from + (int) ((int64_t) x * count / area.getWidth());
            const int e = juce::jmax (a + 1, from + (int) ((int64_t) (x + 1) * count / area.getWidth()));
            // The range is clamped to the buffer's length so the last column never reads past the
            // end.
            const auto range = b.findMinMax (channel, a, juce::jmin (e, b.getNumSamples()) - a);
            // The maximum is drawn at the top, since y grows downward. The +1 gives silence a
            // one-pixel line.
            g.drawVerticalLine (area.getX() + x, mid - range.getEnd() * half, mid - range.getStart() * half + 1.0f);
        }
    }

    // Both call sites pass an RMS level from rms() as the second argument.
    juce::String levels (float peak, float meanSquare)
    {
        return "peak " + juce::String (decibels (peak), 1) + " dB   RMS " + juce::String (decibels (meanSquare), 1) + " dB";
    }
}

// Four factory sounds on four fresh tracks, two bars of a groove: every hit starts on its step,
// sample for sample, at its step volume.
//   KORVANTI_FACTORY_SHEET=out.png build/tests/KorvantiFactoryTests --gtest_filter='FactoryGroove.*'
// also draws the groove and every sound as the engine plays it, for a person to look at.
TEST (FactoryGroove, EveryHitLandsOnItsStep)
{
    // Each track t gets groove()[t]'s sound and steps. The sounds are kept so the expected audio
    // can be built from the same data after rendering.
    Rig rig;
    std::vector<Sound> sounds;
    for (int t = 0; t < 4; ++t)
    {
        const auto& part = groove()[(size_t) t];
        sounds.push_back (readSound (builtLibrary().getChildFile (part.sound)));
        ASSERT_TRUE (rig.loadSample (t, sounds.back().file)) << part.sound;

        auto& track = rig.processor->manager.getTrack (t);
        for (const auto& [step, volume] : part.steps)
            track.setStep ((uint8_t) step, { true, 0, 60, (uint8_t) volume, 0 });
    }
    // Preparing happens only after every track is loaded and programmed, and the play head starts
    // before the render.
    rig.processor->prepareToPlay (rig.sampleRate, rig.blockSize);
    rig.playHead.playing = true;
    // Output channels come in pairs: bus 0 is the main output on 0 and 1, and track t is on (t +
    // 1) * 2 and the channel after it.
    const auto out = rig.render (bars * bar);

    for (int t = 0; t < 4; ++t)
    {
        const auto& part = groove()[(size_t) t];
        SCOPED_TRACE (part.sound);
        for (int b = 0; b < bars; ++b)
            for (const auto& [step, volume] : part.steps)
            {
                SCOPED_TRACE ("bar " + std::to_string (b + 1) + " step " + std::to_string (step + 1));
                // For example, bar 2 step 13 (b = 1, step 12) starts at 96000 + 72000 = 168000.
                const int at = b * bar + step * stepLength;
                // At volume 100 the expected gain is about 0.556 * 0.759 ≈ 0.422. Hits on one
                // track are at least two steps (12000 samples) apart, so the 2048-sample window
                // never reaches the next hit.
                const auto played = asPlayed (sounds[(size_t) t], stepGain (volume) * trackGain);
                // From the end of the crossfade on, the track's output is this hit alone.
                for (int c = 0; c < 2; ++c)
                    EXPECT_LT (differenceFrom (out, (t + 1) * 2 + c, at, played, VLTrack::crossfadeLength, 2048), 1.0e-4f);
            }
    }

    std::cout << "groove mix (left): " << levels (out.getMagnitude (0, 0, out.getNumSamples()), rms (out, 0)) << std::endl;

    // Without the variable the test ends here, because everything after this only draws.
    const auto target = juce::SystemStats::getEnvironmentVariable ("KORVANTI_FACTORY_SHEET", {});
    if (target.isEmpty())
        return;

    // The sheet: the groove's mix and its four tracks, then every sound as the engine plays it.
    const auto library = builtSounds();
    constexpr int width = 1600, pad = 10, label = 18, laneHeight = 110, columns = 4, tileHeight = 120;
    // This rounds up: 25 sounds would need (25 + 3) / 4 = 7 rows.
    const int rows = ((int) library.size() + columns - 1) / columns;
    // Five lanes of 18 + 110 + 10, plus the top pad, give 700 pixels.
    const int grooveHeight = 5 * (laneHeight + label + pad) + pad;
    // The last argument clears the image. With 7 rows the height is 700 + 7 * 166 + 10 = 1872.
    juce::Image sheet (juce::Image::RGB, width, grooveHeight + rows * (tileHeight + 2 * label + pad) + pad, true);
    juce::Graphics g (sheet);
    g.fillAll (VLColours::editorBackground);
    g.setFont (VLFonts::wavehausBook (15.0f, 0.0f));

    auto lane = juce::Rectangle<int> (pad, pad, width - 2 * pad, label + laneHeight);
    // colours[0] is for the main output and 1 to 4 are for the tracks. The tiles cycle through 1
    // to 4 by i % 4.
    const juce::Colour colours[] = { VLColours::timeDotSelected, VLColours::gradientLeft, VLColours::orangeControl,
                                     VLColours::gradientRight, VLColours::transportPlay };
    for (int bus = 0; bus < 5; ++bus)
    {
        // Bus b > 0 is track b - 1, so its label is that part's sound, and channel bus * 2 is its
        // left side.
        const auto name = bus == 0 ? juce::String ("Output (left), two bars at 120 bpm") : juce::String (groove()[(size_t) bus - 1].sound);
        g.setColour (VLColours::whiteText);
        g.drawText (name + "      " + levels (out.getMagnitude (bus * 2, 0, out.getNumSamples()), rms (out, bus * 2)),
                    lane.withHeight (label), juce::Justification::centredLeft);
        drawLane (g, lane.withTrimmedTop (label), out, bus * 2, 0, out.getNumSamples(), bars * 16, colours[bus]);
        lane.translate (0, label + laneHeight + pad);
    }

    // (1600 - 50) / 4 truncates to 387.
    const int tileWidth = (width - (columns + 1) * pad) / columns;
    for (size_t i = 0; i < library.size(); ++i)
    {
        const auto& sound = library[i];
        // Through the engine, on its own: step 1, unity gain.
        Rig one;
        // Each sound gets its own Rig on track 0. Track volume 100 and step volume 127 both map to
        // gain 1, so it plays at unity.
        ASSERT_TRUE (one.loadSample (0, sound.file));
        one.processor->manager.getTrack (0).setVolume (100.0, false);
        one.processor->manager.getTrack (0).setStep (0, { true, 0, 60, 127, 0 });
        one.processor->prepareToPlay (one.sampleRate, one.blockSize);
        one.playHead.playing = true;
        // This is one bar long, so the step's repeat at sample 96000 falls outside the buffer and
        // only the first hit shows.
        const auto played = one.render (2 * 48000);

        // Tiles fill row by row: column i % 4 and row i / 4, below the groove lanes.
        const auto tile = juce::Rectangle<int> (pad + (int) (i % columns) * (tileWidth + pad),
                                                grooveHeight + (int) (i / columns) * (tileHeight + 2 * label + pad),
                                                tileWidth, tileHeight + 2 * label);
        // Levels use only the file's own length, so the silence after it does not lower the RMS.
        // For example, 24000 samples read as "0.500 s".
        const int n = sound.audio.getNumSamples();
        g.setColour (VLColours::whiteText);
        g.drawText (sound.file.getRelativePathFrom (builtLibrary()), tile.withHeight (label), juce::Justification::centredLeft);
        g.setColour (VLColours::greyText);
        g.drawText (juce::String ((double) n / 48000.0, 3) + " s   " + levels (played.getMagnitude (0, n), rms (played, 0, 0, n))
                        + (sound.audio.getNumChannels() == 2 ? "   stereo" : "   mono"),
                    tile.withHeight (label).translated (0, label), juce::Justification::centredLeft);
        // Two seconds wide, the most any factory sound lasts; stereo shows left above right.
        auto wave = tile.withTrimmedTop (2 * label);
        if (sound.audio.getNumChannels() == 2)
        {
            // Eight grid divisions over 96000 samples make 12000 samples each, and the highlighted
            // lines fall on every second.
            drawLane (g, wave.removeFromTop (wave.getHeight() / 2), played, 0, 0, played.getNumSamples(), 8, colours[1 + i % 4]);
            drawLane (g, wave, played, 1, 0, played.getNumSamples(), 8, colours[1 + i % 4]);
        }
        else
        {
            drawLane (g, wave, played, 0, 0, played.getNumSamples(), 8, colours[1 + i % 4]);
        }
    }

    const juce::File file (target);
    // A juce::FileOutputStream on an existing file writes at its end, so the old sheet is deleted
    // first to keep the PNG whole.
    file.deleteFile();
    juce::FileOutputStream stream (file);
    ASSERT_TRUE (stream.openedOk());
    ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (sheet, stream));
}
