/*
 * Checks the processor's fixed identity, which bus layouts it accepts and the byte envelope around
 * its saved state, then renders fixed sequencer patterns at many block sizes and demands near
 * sample-for-sample agreement with a 512-sample reference. The identity, layout and state tests
 * share the EngineFixture processor. Each render builds its own Rig, loads samples, programs
 * steps, prepares again, starts the play head and renders. The retrigger test also flips
 * VLPannedAudioSource::reuseNotes, a static flag, so its reference is rendered with the flag off
 * and each comparison with it on.
 */
#include "support/VLEngineFixture.h"

using namespace VLTest;

using ProcessorTest = EngineFixture;

TEST_F (ProcessorTest, IdentityAndBuses)
{
    auto& p = processor();
    EXPECT_EQ (p.getName(), "Korvanti");
    EXPECT_TRUE (p.acceptsMidi());
    EXPECT_TRUE (p.producesMidi());
    EXPECT_FALSE (p.isMidiEffect());
    EXPECT_TRUE (p.getParameters().isEmpty());
    EXPECT_EQ (p.getBusCount (true), 0);
    // ASSERT rather than EXPECT: the loop below indexes exactly five output buses, so a different
    // count stops the test before getBus goes out of range.
    ASSERT_EQ (p.getBusCount (false), 5);

    const char* names[] = { "Output", "Track 1", "Track 2", "Track 3", "Track 4" };
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ (p.getBus (false, i)->getName(), names[i]);
        EXPECT_EQ (p.getBus (false, i)->getCurrentLayout(), juce::AudioChannelSet::stereo());
        EXPECT_TRUE (p.getBus (false, i)->isEnabled());
    }

    ASSERT_EQ (p.getNumPrograms(), 1);
    EXPECT_EQ (p.getCurrentProgram(), 0);
    EXPECT_EQ (p.getProgramName (0), "Default");
}

TEST_F (ProcessorTest, BusLayoutsAcceptedAndRefused)
{
    using Set = juce::AudioChannelSet;
    // Each case fills only output buses; input buses stay empty, in line with the zero input buses
    // checked above.
    struct Case { const char* name; std::vector<Set> buses; bool accepted; };
    const Case cases[] = {
        { "allStereo", { Set::stereo(), Set::stereo(), Set::stereo(), Set::stereo(), Set::stereo() }, true },
        { "monoMain", { Set::mono(), Set::stereo(), Set::stereo(), Set::stereo(), Set::stereo() }, true },
        { "tracks2to4Disabled", { Set::stereo(), Set::mono(), Set::disabled(), Set::disabled(), Set::disabled() }, true },
        { "surroundMain", { Set::create5point1(), Set::stereo(), Set::stereo(), Set::stereo(), Set::stereo() }, false },
        { "mainDisabled", { Set::disabled(), Set::stereo(), Set::stereo(), Set::stereo(), Set::stereo() }, false },
        { "quadTrack", { Set::stereo(), Set::quadraphonic(), Set::stereo(), Set::stereo(), Set::stereo() }, false },
        { "noBuses", {}, true },
    };

    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        for (const auto& set : c.buses)
            layout.outputBuses.add (set);
        // The last case, "noBuses", expects an entirely empty layout to be accepted.
        EXPECT_EQ (processor().isBusesLayoutSupported (layout), c.accepted) << c.name;
    }
}

TEST_F (ProcessorTest, StateEnvelopeBytes)
{
    juce::MemoryBlock block;
    processor().getStateInformation (block);

    const auto* bytes = static_cast<const uint8_t*> (block.getData());
    // More than nine bytes means room for the four-byte magic, the four-byte length, the trailing
    // zero and at least one byte of text.
    ASSERT_GT (block.getSize(), 9u);
    EXPECT_EQ (bytes[0], 0x56);
    EXPECT_EQ (bytes[1], 0x43);
    EXPECT_EQ (bytes[2], 0x32);
    EXPECT_EQ (bytes[3], 0x21);

    // The length is read little-endian from bytes 4 to 7, and the block must hold exactly 8 header
    // bytes, that many text bytes and one zero; a count of 200 means a 209-byte block.
    const auto count = (size_t) juce::ByteOrder::littleEndianInt (bytes + 4);
    EXPECT_EQ (block.getSize(), 8 + count + 1);
    EXPECT_EQ (bytes[block.getSize() - 1], 0);

    const juce::String text = juce::String::fromUTF8 ((const char*) bytes + 8, (int) count);
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    // The XML must be written on a single line, with no line breaks.
    EXPECT_FALSE (text.containsChar ('\n'));
    EXPECT_TRUE (text.contains ("<VelmorashenKorvanti_State"));
    EXPECT_TRUE (text.contains ("v=\"131586\""));
}

namespace
{
    // The whole output of a fixed two-track pattern with crossfades and retriggers.
    juce::AudioBuffer<float> renderPattern (int blockSize, int preparedBlockSize = 512)
    {
        Rig rig (48000.0, preparedBlockSize);
        EXPECT_TRUE (rig.loadSample (0, writeDcWav ("a.wav", 1, 48000.0, 9000, 0.5f)));
        EXPECT_TRUE (rig.loadSample (1, writeAudioFile (getTestHome().getChildFile ("b.wav"), AudioFileType::wav, 2, 48000.0,
                                                        20000, [] (int c, int i) { return (c == 0 ? 0.3f : -0.2f) * (float) std::sin (i * 0.01); })));
        auto& manager = rig.processor->manager;
        for (int i = 0; i < 16; ++i)
        {
            // Track 0 leaves every third step off (i % 3 == 2), and track 1 plays only the even
            // steps.
            manager.getTrack (0).setStep ((uint8_t) i, { i % 3 != 2, (uint8_t) (i % 6), (uint8_t) (48 + i * 2), (uint8_t) (127 - i * 6), 0 });
            manager.getTrack (1).setStep ((uint8_t) i, { i % 2 == 0, (uint8_t) (i % 4 == 0 ? 2 : 0), 60, 127, (int8_t) (i * 5 - 40) });
        }
        rig.processor->prepareToPlay (48000.0, preparedBlockSize);
        rig.playHead.playing = true;
        // Renders 30000 samples in blocks of blockSize while the prepared size stays at
        // preparedBlockSize, so sizes above 512 are split into chunks.
        return rig.render (30000, blockSize);
    }

    float maxDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
    {
        // Returns the largest absolute sample difference over a's channels and samples; every
        // caller passes two renders of the same length and channel count.
        float worst = 0.0f;
        for (int c = 0; c < a.getNumChannels(); ++c)
            for (int i = 0; i < a.getNumSamples(); ++i)
                worst = std::max (worst, std::abs (a.getSample (c, i) - b.getSample (c, i)));
        return worst;
    }
}

TEST (ProcessorBlocks, AnyBlockSizeRendersTheSameSound)
{
    const auto reference = renderPattern (512);
    // A floor of 0.2 keeps a silent reference from making every comparison below pass trivially.
    EXPECT_GT (reference.getMagnitude (0, 0, reference.getNumSamples()), 0.2f);

    // Short blocks (the crossfade straddles many of them), odd sizes, and blocks larger than
    // prepared (rendered in chunks).
    for (int block : { 1, 7, 15, 16, 100, 1000, 2048 })
        EXPECT_LT (maxDifference (reference, renderPattern (block)), 1.0e-5f) << "block " << block;
}

namespace
{
    // Retriggers of resampled notes: short and long, mono and stereo, and a note that outlasts
    // what is kept of it.
    juce::AudioBuffer<float> renderRetriggers (int blockSize)
    {
        Rig rig (48000.0, 512);
        EXPECT_TRUE (rig.loadSample (0, writeAudioFile (getTestHome().getChildFile ("m.wav"), AudioFileType::wav, 1, 44100.0, 30000,
                                                        [] (int, int i) { return 0.5f * (float) std::sin (i * 0.02); })));
        EXPECT_TRUE (rig.loadSample (1, writeAudioFile (getTestHome().getChildFile ("s.wav"), AudioFileType::wav, 2, 48000.0, 60000,
                                                        [] (int c, int i) { return (c == 0 ? 0.4f : -0.3f) * (float) std::sin (i * 0.013); })));
        auto& manager = rig.processor->manager;
        auto& a = manager.getTrack (0);
        auto& b = manager.getTrack (1);

        for (int i = 0; i < 16; ++i)
        {
            // Pairs of steps share a pitch but not a volume.
            a.setStep ((uint8_t) i, { true, (uint8_t) (3 + i % 3), (uint8_t) (40 + (i / 2) * 10), (uint8_t) (90 + i), (int8_t) (i * 3 - 20) });
            b.setStep ((uint8_t) i, { i % 2 == 0, 1, (uint8_t) (i % 4 == 0 ? 48 : 67), 127, 10 });
        }

        // Quarter steps with two hits: each note runs 12000 samples, far past what is kept.
        b.setQuantization (VLNoteLength::quarter, false, true);
        // Track 0's sample end marker sits at 0.6, and the second render below moves it to 0.5.
        a.sample->setEndPosition (0.6, juce::dontSendNotification);
        rig.processor->prepareToPlay (48000.0, 512);
        rig.playHead.playing = true;

        // 63000 samples, then 17000 more after the marker moves, are joined into one 80000-sample
        // buffer so the comparison covers both sides of the change.
        auto out = rig.render (63000, blockSize);
        // A marker moved inside a step: its next hits must not reuse the kept start of the first.
        a.sample->setEndPosition (0.5, juce::dontSendNotification);
        auto more = rig.render (17000, blockSize);

        juce::AudioBuffer<float> all (out.getNumChannels(), 80000);
        for (int c = 0; c < out.getNumChannels(); ++c)
        {
            all.copyFrom (c, 0, out, c, 0, 63000);
            all.copyFrom (c, 63000, more, c, 0, 17000);
        }
        return all;
    }
}

TEST (ProcessorBlocks, RetriggeredNotesSoundAsIfResampledAgain)
{
    // The setter restores the flag's earlier value when the test ends, which also undoes the plain
    // assignment below.
    const juce::ScopedValueSetter<bool> plain (VLPannedAudioSource::reuseNotes, false);
    const auto reference = renderRetriggers (512);
    EXPECT_GT (reference.getMagnitude (0, 0, reference.getNumSamples()), 0.2f);

    VLPannedAudioSource::reuseNotes = true;
    // The tolerance of 1e-6 is ten times tighter than the block-size test, so reused notes must
    // match freshly resampled ones almost exactly.
    for (int block : { 512, 37, 4096 })
        EXPECT_LT (maxDifference (reference, renderRetriggers (block)), 1.0e-6f) << "block " << block;
}
