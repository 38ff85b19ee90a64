#include "support/VLTestHelpers.h"

#include <sys/stat.h>

#include <iostream>
#include <thread>

#include "engine/VLProcessor.h"
#include "engine/VLSamplePlayer.h"

using namespace VLTest;

namespace
{
    float peak (const juce::AudioBuffer<float>& buffer, int channel, int start = 0, int num = -1)
    {
        if (num < 0)
            num = buffer.getNumSamples() - start;
        return buffer.getMagnitude (channel, start, num);
    }

    struct PreviewTest : ::testing::Test
    {
        VLSamplePlayer& player() { return *rig.processor->manager.samplePlayer; }

        // Starts a preview and waits until its load has finished, whatever the outcome.
        void preview (const juce::File& file)
        {
            player().startPreview (file);
            ASSERT_TRUE (pumpUntil ([&] { return ! player().isLoading(); }));
        }

        Rig rig;
    };
}

// The preview is heard on the main output even with the transport stopped, from the first
// sample the block renders, and on no track's own output (with a mono main bus, the second
// channel of the block already belongs to track 1).
TEST_F (PreviewTest, SoundsOnlyOnTheMainBusFromTheBlockStart)
{
    struct Case { int mainChannels; bool playing; juce::int64 position; int onset; };
    const Case cases[] = { { 2, false, 0, 0 }, { 2, true, -100, 100 }, { 1, false, 0, 0 } };

    for (const auto& c : cases)
    {
        auto layout = rig.processor->getBusesLayout();
        layout.outputBuses.getReference (0) = c.mainChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
        rig.processor->releaseResources();
        ASSERT_TRUE (rig.processor->setBusesLayout (layout));
        rig.processor->prepareToPlay (rig.sampleRate, rig.blockSize);

        rig.playHead.playing = c.playing;
        rig.playHead.timeInSamples = c.position;
        preview (writeDcWav ("preview.wav", 2, 48000.0, 48000, 0.5f));
        ASSERT_TRUE (player().isPlaying());

        const auto out = rig.render (2048);

        for (int ch = 0; ch < c.mainChannels; ++ch)
        {
            EXPECT_EQ (firstOnset (out, ch), c.onset) << "channel " << ch;
            EXPECT_NEAR (out.getSample (ch, 1000), 0.5f, 1.0e-3f) << "channel " << ch;
        }

        for (int ch = c.mainChannels; ch < out.getNumChannels(); ++ch)
            EXPECT_EQ (peak (out, ch), 0.0f) << "main " << c.mainChannels << ", track bus channel " << ch;
    }
}

// The file is resampled to the output rate: it lasts as long as it would at its own rate.
TEST_F (PreviewTest, PlaysAtItsOwnSpeed)
{
    for (const double rate : { 48000.0, 24000.0, 96000.0 })
    {
        preview (writeDcWav ("rate.wav", 2, rate, 4800, 0.5f));
        const auto out = rig.render (24000);
        const int expected = juce::roundToInt (4800.0 * 48000.0 / rate);

        int last = -1;
        for (int i = 0; i < out.getNumSamples(); ++i)
            if (std::abs (out.getSample (0, i)) > 0.25f)
                last = i;

        EXPECT_NEAR (last, expected, 64) << "file rate " << rate;
        EXPECT_FALSE (player().isPlaying()) << "stops by itself at the end of the file";
    }
}

TEST_F (PreviewTest, SecondPreviewReplacesTheFirst)
{
    const auto first = writeDcWav ("first.wav", 1, 48000.0, 96000, 0.25f);
    const auto second = writeDcWav ("second.wav", 1, 48000.0, 96000, 0.75f);

    // Started before the first file is open.
    player().startPreview (first);
    preview (second);
    auto out = rig.render (1024);
    EXPECT_NEAR (out.getSample (0, 512), 0.75f, 1.0e-3f);

    // Started while the first one plays: the second begins from its start.
    preview (first);
    out = rig.render (4096);
    EXPECT_NEAR (out.getSample (0, 4000), 0.25f, 1.0e-3f);
    preview (second);
    EXPECT_EQ (player().getNextReadPosition(), 0);
    out = rig.render (1024);
    EXPECT_NEAR (out.getSample (0, 512), 0.75f, 1.0e-3f);
}

// Bad input is ignored quietly: what played goes on, from where it was.
TEST_F (PreviewTest, UnreadableFileLeavesThePreviousPreviewPlaying)
{
    const auto folder = getTestHome().getChildFile ("bad");
    folder.createDirectory();

    auto fifo = folder.getChildFile ("fifo.wav");
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);

    folder.getChildFile ("garbage.wav").replaceWithData ("RIFF\x10\0\0\0WAVEjunkjunkjunk", 24);
    folder.getChildFile ("text.aiff").replaceWithText ("not a sound");
    folder.getChildFile ("empty.wav").create();
    folder.getChildFile ("folder.wav").createDirectory();
    writeAudioFile (folder.getChildFile ("silent.wav"), AudioFileType::wav, 1, 48000.0, 0, [] (int, int) { return 0.0f; });
    writeAudioFile (folder.getChildFile ("named.txt"), AudioFileType::wav, 1, 48000.0, 4800, [] (int, int) { return 0.5f; });

    const juce::File bad[] = { folder.getChildFile ("missing.wav"), folder.getChildFile ("garbage.wav"),
                               folder.getChildFile ("text.aiff"),   folder.getChildFile ("empty.wav"),
                               folder.getChildFile ("folder.wav"),  fifo,
                               folder.getChildFile ("silent.wav"),  folder.getChildFile ("named.txt"),
                               juce::File() };

    // With nothing playing, nothing starts.
    preview (bad[1]);
    EXPECT_FALSE (player().isPlaying());
    EXPECT_EQ (peak (rig.render (1024), 0), 0.0f);

    preview (writeDcWav ("good.wav", 1, 48000.0, 480000, 0.5f));

    for (const auto& file : bad)
    {
        rig.render (512);
        const auto position = player().getNextReadPosition();

        preview (file);
        EXPECT_TRUE (player().isPlaying()) << file.getFileName();
        EXPECT_EQ (player().getNextReadPosition(), position) << file.getFileName();

        const auto out = rig.render (512);
        EXPECT_NEAR (out.getSample (0, 0), 0.5f, 1.0e-3f) << file.getFileName();
        EXPECT_NEAR (out.getSample (0, 511), 0.5f, 1.0e-3f) << file.getFileName();
    }
}

// Stopping hands over to the audio callback: while blocks keep coming, the stop returns once
// the next block has faded the preview out, instead of waiting for a handshake that never comes.
TEST_F (PreviewTest, StopReturnsAfterOneFadedBlock)
{
    preview (writeDcWav ("long.wav", 2, 48000.0, 480000, 0.5f));
    ASSERT_TRUE (player().isPlaying());

    // An audio thread delivering a block of 512 samples about every 10 ms.
    std::vector<juce::AudioBuffer<float>> blocks;
    blocks.reserve (2000);
    std::atomic<bool> running { true };
    std::atomic<int> rendered { 0 };
    std::thread audio ([&] {
        while (running && blocks.size() < blocks.capacity())
        {
            juce::AudioBuffer<float> buffer (rig.processor->getTotalNumOutputChannels(), 512);
            juce::MidiBuffer midi;
            rig.processOnce (buffer, midi);
            blocks.push_back (std::move (buffer));
            ++rendered;
            juce::Thread::sleep (10);
        }
    });

    while (rendered < 5)
        juce::Thread::sleep (1);

    const auto before = juce::Time::getMillisecondCounterHiRes();
    player().stop();
    const auto took = juce::Time::getMillisecondCounterHiRes() - before;
    const int stoppedAt = rendered;

    while (rendered < stoppedAt + 3)
        juce::Thread::sleep (1);

    running = false;
    audio.join();
    std::cout << "preview stop took " << took << " ms" << std::endl;
    EXPECT_LT (took, 500.0) << "a block's time, not a second";

    // The first block that is not at full level is the fade: from the level to silence over 256
    // samples. Every block after it is silent.
    const auto fade = std::find_if (blocks.begin(), blocks.end(), [] (const auto& b) { return b.getSample (0, 511) != 0.5f; });
    ASSERT_NE (fade, blocks.end());
    EXPECT_NEAR (fade->getSample (0, 0), 0.5f, 1.0e-3f);
    EXPECT_NEAR (fade->getSample (0, 128), 0.25f, 0.01f);
    EXPECT_EQ (peak (*fade, 0, 256), 0.0f);

    for (auto b = fade + 1; b != blocks.end(); ++b)
        EXPECT_EQ (peak (*b, 0), 0.0f);
}

// The owner may go while a job is queued, reading, or opening its reader; the loader stops
// before the source it could install is deleted.
TEST (PreviewLifetime, DestroyingThePlayerDuringALoadIsSafe)
{
    const auto file = writeAudioFile (getTestHome().getChildFile ("long.wav"), AudioFileType::wav, 2, 48000.0,
                                      2000000, [] (int, int i) { return (float) (i % 100) * 0.001f; }, 16);
    const auto heldFile = getTestHome().getChildFile ("long.held");
    ASSERT_TRUE (file.copyFileTo (heldFile));

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    auto* held = new HeldFormat();
    formats.registerFormat (held, false);

    {
        auto player = std::make_unique<VLSamplePlayer> (formats);
        player->prepareToPlay (512, 48000.0);
        player->startPreview (heldFile);
        ASSERT_TRUE (held->entered.wait (scaledMs (5000)));

        // The destructor runs while the job is inside the format; the job then finishes opening.
        std::thread destroyer ([&] { player.reset(); });
        juce::Thread::sleep (20);
        held->release.signal();
        destroyer.join();
        EXPECT_EQ (player, nullptr);
    }

    for (int i = 0; i < 30; ++i)
    {
        auto player = std::make_unique<VLSamplePlayer> (formats);
        player->prepareToPlay (512, 48000.0);
        player->startPreview (file);

        if (i % 3 == 1)
            player->startPreview (file);

        juce::Thread::sleep (i % 10);
        player.reset();
    }

    // The whole instance too: its player goes before the formats its loader uses.
    for (int i = 0; i < 5; ++i)
    {
        Rig rig;
        rig.processor->manager.samplePlayer->startPreview (file);
        juce::Thread::sleep (i);
    }

    // A player made afterwards still loads and plays.
    VLSamplePlayer player (formats);
    player.prepareToPlay (512, 48000.0);
    player.startPreview (file);
    EXPECT_TRUE (pumpUntil ([&] { return ! player.isLoading(); }));
    EXPECT_TRUE (player.isPlaying());
}
