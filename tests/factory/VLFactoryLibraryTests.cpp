#include "VLFactoryTestSupport.h"

using namespace VLTest;
using namespace VLFactoryTest;

// The script is the library: two runs must give the same bytes, and the build's copy must be
// what the script writes now.
TEST (FactoryScript, WritesTheSameBytesOnEveryRun)
{
    const auto first = getTestHome().getChildFile ("first"), second = getTestHome().getChildFile ("second");
    for (const auto& folder : { first, second })
    {
        const auto result = makeLibrary (folder);
        ASSERT_EQ (result.exitCode, 0) << result.output;
    }

    const auto names = relativeFiles (first);
    ASSERT_GE (names.size(), 24);
    EXPECT_EQ (names, relativeFiles (second));
    EXPECT_EQ (names, relativeFiles (builtLibrary()));

    for (const auto& name : names)
    {
        SCOPED_TRACE (name);
        juce::MemoryBlock a, b, built;
        ASSERT_TRUE (first.getChildFile (name).loadFileAsData (a));
        ASSERT_TRUE (second.getChildFile (name).loadFileAsData (b));
        ASSERT_TRUE (builtLibrary().getChildFile (name).loadFileAsData (built));
        EXPECT_TRUE (a == b);
        EXPECT_TRUE (a == built);
    }
}

// A drum kit's worth, in folders by kind, and in both formats and both channel counts.
TEST (FactoryLibrary, HoldsEveryKindOfDrum)
{
    const auto names = relativeFiles (builtLibrary());
    EXPECT_GE (names.size(), 24);

    std::map<juce::String, int> perKind;
    int wav = 0, aiff = 0;
    for (const auto& name : names)
    {
        SCOPED_TRACE (name);
        const auto kind = name.upToFirstOccurrenceOf ("/", false, false);
        EXPECT_EQ (name.fromFirstOccurrenceOf ("/", false, false).indexOfChar ('/'), -1) << "one folder deep";
        const bool known = std::any_of (kinds().begin(), kinds().end(), [&] (const Kind& k) { return kind == k.folder; });
        EXPECT_TRUE (known) << "unknown kind " << kind;
        ++perKind[kind];

        const auto file = builtLibrary().getChildFile (name);
        wav += file.hasFileExtension ("wav") ? 1 : 0;
        aiff += file.hasFileExtension ("aif;aiff") ? 1 : 0;
        EXPECT_FALSE (file.getFileNameWithoutExtension().containsAnyOf ("_-"))
            << "names read like words, e.g. \"Kick Deep\"";
    }

    for (const auto& k : kinds())
        EXPECT_GE (perKind[k.folder], k.atLeast) << k.folder;

    EXPECT_EQ (wav + aiff, names.size());
    EXPECT_GE (aiff, 2);
    EXPECT_GT (wav, 4 * aiff) << "mostly WAV";

    int mono = 0, stereo = 0;
    for (const auto& sound : builtSounds())
        (sound.audio.getNumChannels() == 1 ? mono : stereo)++;
    EXPECT_GE (stereo, 4);
    EXPECT_GT (mono, stereo) << "mostly mono";
}

// Every file is ready to drop into a mix: the format, the length, the level, no offset, a hit
// that starts at once and an end that does not click.
TEST (FactoryLibrary, EverySoundIsAFinishedHit)
{
    for (const auto& sound : builtSounds())
    {
        SCOPED_TRACE (sound.file.getFileName());
        const auto& a = sound.audio;
        ASSERT_GT (a.getNumSamples(), 0) << "unreadable";
        EXPECT_EQ (sound.sampleRate, 48000.0);
        EXPECT_EQ (sound.bitsPerSample, 24);
        EXPECT_FALSE (sound.floatingPoint);
        EXPECT_TRUE (a.getNumChannels() == 1 || a.getNumChannels() == 2);
        EXPECT_LT (a.getNumSamples(), 2 * 48000);

        const auto peak = decibels (sound.peak());
        EXPECT_GE (peak, -1.5f);
        EXPECT_LE (peak, -0.5f);
        EXPECT_LT (sound.onset(), 48) << "starts within a millisecond";

        for (int c = 0; c < a.getNumChannels(); ++c)
        {
            double sum = 0.0;
            for (int i = 0; i < a.getNumSamples(); ++i)
                sum += a.getSample (c, i);
            EXPECT_LT (std::abs (sum / a.getNumSamples()), 1.0e-4) << "DC offset on channel " << c;

            // The last millisecond fades to nothing, 60 dB below the peak or more.
            EXPECT_LT (a.getMagnitude (c, a.getNumSamples() - 48, 48), sound.peak() * 0.001f);
            EXPECT_LT (std::abs (a.getSample (c, a.getNumSamples() - 1)), 1.0e-5f);
        }

        if (a.getNumChannels() == 2)
        {
            // Wide but one sound: the sides differ and still belong together.
            double lr = 0.0, ll = 0.0, rr = 0.0;
            for (int i = 0; i < a.getNumSamples(); ++i)
            {
                const double l = a.getSample (0, i), r = a.getSample (1, i);
                lr += l * r;
                ll += l * l;
                rr += r * r;
            }
            const auto correlation = lr / std::sqrt (ll * rr);
            EXPECT_GT (correlation, 0.2);
            EXPECT_LT (correlation, 0.95);
        }
    }
}

// The engine loads every sound and plays it on its step, sample for sample as the file holds
// it: on a known pattern (step 1 of 16 at 120 bpm, so again two seconds later), at unity gain
// on the main output and the track's own output.
TEST (FactoryLibrary, TheEngineLoadsAndPlaysEverySound)
{
    const int loop = 16 * 6000;
    int index = 0;

    for (const auto& sound : builtSounds())
    {
        SCOPED_TRACE (sound.file.getFileName());
        const int track = index++ % 4;
        Rig rig;
        auto& t = rig.processor->manager.getTrack (track);
        ASSERT_TRUE (rig.loadSample (track, sound.file));
        EXPECT_EQ (t.sample->length.load(), sound.audio.getNumSamples());
        t.setVolume (100.0, false);
        t.setStep (0, { true, 0, 60, 127, 0 });
        rig.processor->prepareToPlay (rig.sampleRate, rig.blockSize);
        rig.playHead.playing = true;

        const auto out = rig.render (2 * loop);
        const auto played = asPlayed (sound);
        const int n = played.getNumSamples();
        const float threshold = sound.peak() * 0.001f;

        for (const int bus : { 0, track + 1 })
            for (int c = 0; c < 2; ++c)
            {
                SCOPED_TRACE ("bus " + std::to_string (bus) + " channel " + std::to_string (c));
                const int channel = bus * 2 + c;
                const int onset = firstOnset (played, c, 0, threshold);

                EXPECT_EQ (firstOnset (out, channel, 0, threshold), onset);
                EXPECT_EQ (firstOnset (out, channel, n, threshold), loop + onset) << "silent until the next bar";
                EXPECT_LT (differenceFrom (out, channel, 0, played), 1.0e-4f);
                EXPECT_LT (differenceFrom (out, channel, loop, played), 1.0e-4f);
                EXPECT_NEAR (decibels (out.getMagnitude (channel, 0, n)), decibels (played.getMagnitude (c, 0, n)), 0.01f);
            }
    }
}
