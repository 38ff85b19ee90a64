// The built VST3 bundle played by a real DAW: Ardour's headless exporter renders a session
// faster than real time, and starts its transport a block before where the range starts.
#include "VLArdourSession.h"
#include "VLHostPattern.h"

using namespace VLTest;

namespace
{
    constexpr int sixteenth = 6000; // samples at 120 BPM and 48 kHz
    constexpr int hits = 32;        // in the 4 s exported
}

TEST (ArdourExport, PlacesEverySixteenthOnTheGridWhereverTheRangeStarts)
{
   #if defined (__SANITIZE_ADDRESS__) || defined (__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer build's plug-in cannot load into Ardour, which is built without the sanitizer";
   #endif
    if (const auto missing = ArdourSession::findMissingTools(); missing.isNotEmpty())
        GTEST_SKIP() << "Ardour's tools are not installed (" << missing << "; Debian package ardour)";

    // A sample rising linearly from 0: a hit's first sound lies a fixed distance after the note's
    // start, and a hit placed early shows in the first samples of the export.
    const auto rise = writeAudioFile (getTestHome().getChildFile ("fixtures/rise.wav"), AudioFileType::wav, 1, 48000.0, 2000,
                                      [] (int, int i) { return 0.5f * (float) juce::jmin (i, 32) / 32.0f; });

    juce::MemoryBlock state;
    std::vector<int> expected;
    {
        Rig rig;
        ASSERT_TRUE (setHostPattern (rig, rise, 1));
        rig.processor->getStateInformation (state);

        // Where the same pattern sounds in process, under a position that is exact from 0.
        rig.playHead.playing = true;
        const auto reference = onsets (rig.render (hits * sixteenth), 0);
        ASSERT_FALSE (reference.empty());
        for (int k = 0; k < hits; ++k)
            expected.push_back (reference[0] + k * sixteenth);
        ASSERT_EQ (reference, expected) << "the pattern itself is not on the grid";
        ASSERT_GT (expected[0], 0) << "an early hit would not show in the export's first sample";
    }

    ArdourSession session (juce::File (KORVANTI_VST3_BUNDLE));
    session.setPluginState (state);

    // On a busy machine Ardour now and then writes its export a few samples off the timeline it
    // reported to the plug-in (its pre-roll cut short: every hit 16 samples early, from 1 s as
    // from 0): an export off the grid is made once more. A fault of the plug-in's comes again.
    auto onTheGrid = [&] (const juce::AudioBuffer<float>& out) {
        for (int channel = 0; channel < out.getNumChannels(); ++channel)
            if (onsets (out, channel) != expected || out.getSample (channel, 0) != 0.0f)
                return false;
        return out.getNumChannels() == 2;
    };

    for (const double start : { 0.0, 1.0 })
    {
        SCOPED_TRACE ("session range from " + juce::String (start) + " s");
        session.setRange (start, start + 4.0);
        auto out = session.exportRange();
        if (! onTheGrid (out))
            out = session.exportRange();
        ASSERT_EQ (out.getNumChannels(), 2);

        for (int channel = 0; channel < 2; ++channel)
        {
            EXPECT_EQ (onsets (out, channel), expected) << "channel " << channel;
            EXPECT_EQ (out.getSample (channel, 0), 0.0f) << "channel " << channel << ": the first hit began before the range";
        }
    }
}
