/*
 * Exercises VLSample loading and playback through the engine fixture: background loads of WAV and
 * AIFF files, failed loads, quick successive loads, start/end clamping, playback shaped by those
 * positions, swaps and clears while playing, teardown with work pending, fades on replacement,
 * independence from the file on disk, and clears that supersede a running load. LoadLog listens on
 * a track's sample and records each report. Tests ask a track to load, pump the message loop until
 * a report arrives, then pump a while longer so that a late second report would also be caught.
 * HeldFormat's entered and release events let a test pause a load inside the format.
 */
#include "support/VLEngineFixture.h"

#include <sys/stat.h>
#include <unistd.h>

using namespace VLTest;

namespace
{
    // Records every load report of a sample.
    struct LoadLog : VLSample::Listener
    {
        // Registers on construction and unregisters in the destructor, so each log is scoped to
        // one loop pass and must not outlive its sample.
        explicit LoadLog (VLSample& s) : sample (s) { sample.listeners.add (this); }
        ~LoadLog() override { sample.listeners.remove (this); }

        // Appends one entry per report; the tests assert a size of 1, so any duplicate report
        // shows up.
        void fileLoadComplete (VLSample*, bool ok, juce::String name) override { reports.push_back ({ ok, name }); }
        // Counts clears separately from load reports, so a clear is never mistaken for a failed
        // load.
        void fileCleared (VLSample*) override { ++cleared; }

        VLSample& sample;
        std::vector<std::pair<bool, juce::String>> reports;
        int cleared = 0;
    };
}

using SampleTest = EngineFixture;

TEST_F (SampleTest, WavAndAiffLoadInTheBackground)
{
    // expectedChannels is what the sample keeps, not what the file has: the six-channel file is
    // expected to load as 2.
    struct Case { const char* name; AudioFileType type; int channels; double rate; int expectedChannels; };
    const Case cases[] = {
        { "mono.wav", AudioFileType::wav, 1, 48000.0, 1 },
        { "stereo.wav", AudioFileType::wav, 2, 44100.0, 2 },
        { "six.wav", AudioFileType::wav, 6, 48000.0, 2 },
        { "mono.aiff", AudioFileType::aiff, 1, 96000.0, 1 },
        { "stereo.aif", AudioFileType::aiff, 2, 22050.0, 2 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Each file channel holds the constant 0.1 × (channel + 1), so channels can be told apart;
        // 1234 frames is checked against length below.
        const auto file = writeAudioFile (getTestHome().getChildFile (c.name), c.type, c.channels, c.rate, 1234,
                                          [] (int ch, int) { return 0.1f * (float) (ch + 1); });
        auto& sample = *track (1).sample;
        LoadLog log (sample);
        track (1).loadSample (file);
        ASSERT_TRUE (pumpUntil ([&] { return ! log.reports.empty(); }));
        // After the first report, extra pumping gives any second report time to arrive before the
        // size is checked.
        pumpFor (30);

        ASSERT_EQ (log.reports.size(), 1u);
        EXPECT_TRUE (log.reports[0].first);
        EXPECT_EQ (log.reports[0].second, c.name);
        EXPECT_TRUE (sample.isLoaded());
        EXPECT_EQ (sample.numChannels.load(), c.expectedChannels);
        EXPECT_EQ (sample.length.load(), 1234);
        // The sample keeps the file's own rate, not the engine's rate: 22050 stays 22050.
        EXPECT_EQ (sample.fileSampleRate.load(), c.rate);
        EXPECT_EQ (sample.name, file.getFileNameWithoutExtension());
        EXPECT_EQ (sample.file, file);
    }
}

TEST_F (SampleTest, SixChannelFilePlaysItsFirstTwo)
{
    // File channels hold 0.1 through 0.6; the output should carry only file channels 0 and 1, as
    // 0.1 and 0.2.
    const auto file = writeAudioFile (getTestHome().getChildFile ("six.wav"), AudioFileType::wav, 6, 48000.0, 48000,
                                      [] (int ch, int) { return 0.1f * (float) (ch + 1); });
    ASSERT_TRUE (rig->loadSample (0, file));
    track (0).setVolume (100.0, false);
    setSteps (0, { 0 });
    const auto out = play (2048);
    EXPECT_NEAR (out.getSample (0, 1500), 0.1f, 1.0e-4f);
    EXPECT_NEAR (out.getSample (1, 1500), 0.2f, 1.0e-4f);
}

// A file the user picks replaces the sample only once it has loaded, so one that fails leaves
// the sample as it was, playing; a state's or a kit's file empties the track at once, so no
// other sample plays in its place.
TEST_F (SampleTest, FailedLoadsReportOnceAndLeaveNothingHalfLoaded)
{
    const auto home = getTestHome();
    const auto text = home.getChildFile ("notes.wav");
    text.replaceWithText ("this is not audio at all, just words");

    const auto good = writeDcWav ("good.wav", 1, 48000.0, 4800, 0.5f);
    juce::MemoryBlock header;
    good.loadFileAsData (header);
    const auto truncated = home.getChildFile ("truncated.wav");
    // Only the first 20 bytes of a valid WAV, so the header is cut off partway.
    truncated.replaceWithData (header.getData(), 20);

    const auto folder = home.getChildFile ("folder.wav");
    folder.createDirectory();

    const auto fifo = home.getChildFile ("fifo.wav");
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);

    // Far too large to be a sample: refused before a byte is read (a sparse file, so it costs no disk).
    const auto huge = home.getChildFile ("huge.wav");
    ASSERT_TRUE (good.copyFileTo (huge));
    // (off_t) 600 << 20 extends the copy to 600 MiB.
    ASSERT_EQ (::truncate (huge.getFullPathName().toRawUTF8(), (off_t) 600 << 20), 0);

    const juce::File cases[] = { home.getChildFile ("missing.wav"), folder, text, truncated, fifo,
                                 home.getChildFile ("sound.xyz"), huge };

    // whenLoaded keeps the previous sample on failure; atOnce empties the track before the load
    // finishes.
    for (const auto replace : { VLSample::Replace::whenLoaded, VLSample::Replace::atOnce })
    {
        const bool kept = replace == VLSample::Replace::whenLoaded;

        for (const auto& file : cases)
        {
            SCOPED_TRACE ((kept ? "picked " : "stored ") + file.getFileName().toStdString());
            // Reloading the good file each pass makes every case start from the same loaded state.
            ASSERT_TRUE (rig->loadSample (2, good));

            auto& sample = *track (2).sample;
            LoadLog log (sample);
            track (2).loadSample (file, {}, replace);
            ASSERT_TRUE (pumpUntil ([&] { return ! log.reports.empty(); }));
            pumpFor (50);

            ASSERT_EQ (log.reports.size(), 1u);
            EXPECT_FALSE (log.reports[0].first);
            EXPECT_EQ (log.reports[0].second, file.getFileName());
            EXPECT_EQ (sample.isLoaded(), kept);
            EXPECT_EQ (sample.getFile(), kept ? good : juce::File());
            EXPECT_EQ (sample.numChannels.load(), kept ? 1 : 0);
            EXPECT_EQ (sample.length.load(), kept ? 4800 : 0);
            EXPECT_EQ (sample.getName(), kept ? "good" : "");

            // The track plays what it holds: the kept sample, or silence without trouble.
            setAllSteps (2);
            // An onset at or after index 0 means the track sounded: a kept sample plays, an
            // emptied track stays silent.
            EXPECT_EQ (firstOnset (play (4096), 0) >= 0, kept);
        }
    }
}

TEST_F (SampleTest, TheLaterOfTwoQuickLoadsWins)
{
    // The first file is large enough that its load is likely still running when the second, a
    // 100-frame mono file at 44100, is requested.
    const auto first = writeDcWav ("first.wav", 2, 48000.0, 480000);
    const auto second = writeDcWav ("second.wav", 1, 44100.0, 100);

    for (int attempt = 0; attempt < 5; ++attempt)
    {
        auto& sample = *track (3).sample;
        LoadLog log (sample);
        track (3).loadSample (first);
        track (3).loadSample (second);
        ASSERT_TRUE (pumpUntil ([&] { return ! log.reports.empty(); }));
        // Extra pumping gives the superseded first load time to report, which would make the size
        // 2.
        pumpFor (100);

        ASSERT_EQ (log.reports.size(), 1u) << "only the newer load reports";
        EXPECT_TRUE (log.reports[0].first);
        EXPECT_EQ (log.reports[0].second, "second.wav");
        EXPECT_EQ (sample.file, second);
        EXPECT_EQ (sample.numChannels.load(), 1);
        EXPECT_EQ (sample.length.load(), 100);
    }
}

TEST_F (SampleTest, StartAndEndClampAgainstEachOther)
{
    auto& sample = *track (0).sample;
    struct Case { double start, end; bool startFirst; double expectStart, expectEnd; };
    // Traced: end 0.8 is set first, then start 1.5 is clamped down to 0.8; start 0.3 is set first,
    // then end 0.1 is raised to 0.3; −0.2 clamps to 0 and 7 clamps to 1; NaN ends at 0 for both.
    const Case cases[] = {
        { 1.5, 0.8, false, 0.8, 0.8 },
        { 0.3, 0.1, true, 0.3, 0.3 },
        { -0.2, 1.0, true, 0.0, 1.0 },
        { 0.2, 7.0, true, 0.2, 1.0 },
        { std::nan (""), std::nan (""), true, 0.0, 0.0 },
    };

    for (const auto& c : cases)
    {
        // Resetting first stops the previous case's positions from clamping this case's values.
        sample.reset();
        if (c.startFirst)
        {
            sample.setStartPosition (c.start, juce::dontSendNotification);
            sample.setEndPosition (c.end, juce::dontSendNotification);
        }
        else
        {
            sample.setEndPosition (c.end, juce::dontSendNotification);
            sample.setStartPosition (c.start, juce::dontSendNotification);
        }
        EXPECT_DOUBLE_EQ (sample.startPosition, c.expectStart);
        EXPECT_DOUBLE_EQ (sample.endPosition, c.expectEnd);
    }
}

TEST_F (SampleTest, StartPositionAndEndPositionShapeTheNote)
{
    // A ramp 0..1 over the file: the note starts at the start position's value and stops at the end.
    const auto file = writeAudioFile (getTestHome().getChildFile ("ramp.wav"), AudioFileType::wav, 1, 48000.0, 10000,
                                      [] (int, int i) { return (float) i / 10000.0f; });
    ASSERT_TRUE (rig->loadSample (0, file));
    track (0).setVolume (100.0, false);
    // Preparing at the file's own 48000 Hz maps file frames one to one onto output samples.
    processor().prepareToPlay (48000.0, 512);
    track (0).sample->setStartPosition (0.25, juce::dontSendNotification);
    track (0).sample->setEndPosition (0.35, juce::dontSendNotification);
    setSteps (0, { 0 });

    const auto out = play (2048);
    // The start at 0.25 of 10000 frames is frame 2500, so output sample 100 is frame 2600, a value
    // of 0.26.
    EXPECT_NEAR (out.getSample (0, 100), 0.25f + 100.0f / 10000.0f, 1.0e-4f);

    // 1000 samples play; the last 16 fade out (sample d before the end at d / 16), then silence.
    EXPECT_NEAR (out.getSample (0, 983), 0.3483f, 1.0e-3f);
    // The end at 0.35 leaves 1000 frames; sample 992 lies 8 before the end, so it plays frame 3492
    // at gain 8/16.
    EXPECT_NEAR (out.getSample (0, 992), (0.25f + 0.0992f) * 8.0f / 16.0f, 1.0e-3f);
    EXPECT_NEAR (out.getSample (0, 999), (0.25f + 0.0999f) / 16.0f, 1.0e-3f);
    // No onset from sample 1000 on: after its end, the note leaves only silence.
    EXPECT_EQ (firstOnset (out, 0, 1000), -1);
}

TEST_F (SampleTest, ChangingOrClearingTheSampleWhilePlayingIsSafe)
{
    const auto stereo = writeDcWav ("stereo.wav", 2, 48000.0, 48000, 0.5f);
    const auto mono = writeDcWav ("mono.wav", 1, 48000.0, 48000, 0.25f);
    ASSERT_TRUE (rig->loadSample (0, stereo));
    setAllSteps (0, { true, 3, 60, 127, 20 });
    play (3000);

    // Swap stereo -> mono -> cleared -> stereo between blocks, without waiting for the loads.
    for (int round = 0; round < 20; ++round)
    {
        // Cycles mono, cleared, stereo across 20 rounds, so every transition is hit with loads
        // possibly still in flight.
        switch (round % 3)
        {
            case 0: track (0).loadSample (mono); break;
            case 1: track (0).clearSample(); break;
            default: track (0).loadSample (stereo); break;
        }

        const auto out = play (700, 100);
        // Each rendered sample must be finite; ASSERT stops at the first NaN or infinity rather
        // than flooding the log.
        for (int c = 0; c < out.getNumChannels(); ++c)
            for (int i = 0; i < out.getNumSamples(); ++i)
                ASSERT_TRUE (std::isfinite (out.getSample (c, i)));
        // A varying pump (0 to 3) lets pending loads land at different points between blocks.
        pumpFor (round % 4);
    }

    ASSERT_TRUE (rig->loadSample (0, mono));
    const auto out = play (20000);
    // Once a mono load has settled, the track must still sound above 0.15, so the swaps left it
    // playable.
    EXPECT_GT (out.getMagnitude (0, 0, out.getNumSamples()), 0.15f);
}

TEST (SampleLifetime, NotificationsNeverReachADestroyedProcessor)
{
    for (int i = 0; i < 3; ++i)
    {
        auto rig = std::make_unique<Rig>();
        auto& track = rig->processor->manager.getTrack (0);
        track.setVolume (50.0, false);
        track.setMute (true, false);
        track.randomizeAll (true, false);
        // A load and an asynchronous notification are queued just before the rig is destroyed.
        track.loadSample (writeDcWav ("x.wav"));
        track.sample->setStartPosition (0.5, juce::sendNotificationAsync);
        rig.reset();
        // Pumping after destruction delivers whatever was still pending; the test passes if
        // nothing crashes.
        pumpFor (60);
    }
    SUCCEED();
}

TEST_F (SampleTest, ASoundingNoteFadesOutWhenItsSampleIsReplaced)
{
    for (int channels : { 1, 2 })
    {
        SCOPED_TRACE (channels);
        // A fresh rig per channel count keeps the first pass's notes out of the second.
        rig = std::make_unique<Rig>();
        loadDc (0, 0.5f, channels, 48000.0, 96000);
        setSteps (0, { 0 }, { true, 0, 60, 127, 40 });
        play (2048);

        // The note plays on until the new file has loaded, then fades out under it.
        LoadLog log (*track (0).sample);
        track (0).loadSample (writeDcWav ("other.wav", 1, 48000.0, 100, 0.1f));
        ASSERT_TRUE (pumpUntil ([&] { return ! log.reports.empty(); }));
        const auto out = play (64);
        // The old note's next 16 samples, fading out (a mono note is never panned).
        const float level = channels == 1 ? 0.5f : 0.5f * 0.2f;
        EXPECT_NEAR (out.getSample (0, 0), level, 1.0e-5f);
        // The fade spans 16 samples, so sample 8 is at half the level and sample 16 is silent.
        EXPECT_NEAR (out.getSample (0, 8), level * 0.5f, 1.0e-5f);
        EXPECT_EQ (out.getSample (0, 16), 0.0f);
        pumpFor (50);
    }
}

// A file re-exported or cut short while it is loaded: what was loaded plays on from memory,
// and the audio thread never touches the disk (a cut-off mapped file would crash the host).
TEST_F (SampleTest, ALoadedSampleNoLongerDependsOnItsFile)
{
    enum class Change { rewrittenInPlace, truncated, deleted };

    for (auto change : { Change::rewrittenInPlace, Change::truncated, Change::deleted })
    {
        SCOPED_TRACE ((int) change);
        rig = std::make_unique<Rig>();
        const auto file = writeDcWav ("changing.wav", 1, 48000.0, 96000, 0.5f);
        ASSERT_TRUE (rig->loadSample (0, file));
        track (0).setVolume (100.0, false);
        processor().prepareToPlay (rig->sampleRate, rig->blockSize);
        setSteps (0, { 0 });
        play (1024);

        if (change == Change::rewrittenInPlace)
        {
            juce::MemoryBlock other;
            writeDcWav ("other.wav", 1, 48000.0, 96000, 0.9f).loadFileAsData (other);
            // Writing from position 0 overwrites the file in place with the 0.9 file's bytes, so a
            // reread would be heard as 0.9.
            juce::FileOutputStream out (file);
            ASSERT_TRUE (out.openedOk() && out.setPosition (0));
            out.write (other.getData(), other.getSize());
        }
        else if (change == Change::truncated)
        {
            juce::FileOutputStream out (file);
            ASSERT_TRUE (out.openedOk() && out.setPosition (0));
            // Truncating at position 0 leaves a file of zero bytes.
            ASSERT_TRUE (out.truncate().wasOk());
        }
        else
        {
            ASSERT_TRUE (file.deleteFile());
        }

        const auto out = play (48000);
        // A peak of 0.5 over 48000 samples shows that only the loaded data played, never the 0.9
        // rewrite or a cut-off read.
        EXPECT_NEAR (out.getMagnitude (0, 0, out.getNumSamples()), 0.5f, 1.0e-4f);
        EXPECT_NEAR (out.getSample (0, 0), 0.5f, 1.0e-4f);
        EXPECT_NEAR (out.getSample (0, 47999), 0.5f, 1.0e-4f);
    }
}

// Clearing a track, or loading a kit that leaves it empty, while its last load is still
// running: the clear wins, and the load never lands.
TEST_F (SampleTest, AClearSupersedesALoadStillRunning)
{
    auto* held = new HeldFormat();
    // The format manager takes ownership of held, so the test never deletes it.
    manager().formatManager.registerFormat (held, false);
    const auto heldFile = getTestHome().getChildFile ("slow.held");
    ASSERT_TRUE (writeDcWav ("slow.wav").copyFileTo (heldFile));

    // A kit whose second track has no sample.
    ASSERT_TRUE (manager().saveKit ("empty second"));

    for (const bool byKit : { false, true })
    {
        SCOPED_TRACE (byKit ? "kit" : "clear");
        auto& sample = *track (1).sample;
        LoadLog log (sample);
        // Resetting release makes this pass's load block again; finished accumulates across
        // passes, so only an increase is waited for.
        held->release.reset();
        const int finishedBefore = held->finished;

        track (1).loadSample (heldFile);
        // Waiting until the load is inside the format ensures the clear or kit load happens
        // mid-load.
        ASSERT_TRUE (held->entered.wait (scaledMs (5000)));

        if (byKit)
            manager().loadKit ("empty second");
        else
            track (1).clearSample();

        held->release.signal();
        // Waiting for the held load to finish, then pumping, gives it every chance to report or
        // install the file before the checks.
        ASSERT_TRUE (pumpUntil ([&] { return held->finished > finishedBefore; }));
        pumpFor (100);

        EXPECT_FALSE (sample.isLoaded());
        EXPECT_EQ (sample.file, juce::File());
        // Exactly one clear is reported, whether it comes from clearSample or from the kit.
        EXPECT_EQ (log.cleared, 1);
        EXPECT_TRUE (log.reports.empty()) << "the superseded load reports nothing";
    }

    // A later load still lands.
    ASSERT_TRUE (rig->loadSample (1, heldFile));
    EXPECT_TRUE (track (1).sample->isLoaded());
}
