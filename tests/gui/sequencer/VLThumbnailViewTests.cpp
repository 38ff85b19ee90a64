// The sample thumbnail on its own, at its size in the editor (118 x 59): the bars of a known
// file, the markers under the real pointer, and results that must land on the right sample.
#include "VLSequencerTestSupport.h"

#include "editor/VLThumbnailView.h"
#include "look/VLColours.h"

using namespace VLTest;

namespace
{
    std::array<float, 32> rampPeaks (float scale = 1.0f)
    {
        std::array<float, 32> peaks {};
        for (size_t i = 0; i < peaks.size(); ++i)
            peaks[i] = scale * (float) ((i * 7) % 32 + 1) / 32.0f;
        peaks[5] = 0.0f; // a silent section
        return peaks;
    }

    juce::Path thumbnailOf (VLSample& sample)
    {
        const juce::ScopedLock sl (sample.lock);
        return sample.thumbnailPath;
    }

    // Bar i spans x = i/32 + 1/256 .. + 0.0234375 and rises from y = 1 to 1 - peak.
    void expectBars (const juce::Path& path, const std::array<float, 32>& peaks)
    {
        ASSERT_FALSE (path.isEmpty());
        constexpr float tolerance = 0.004f; // 24-bit levels, corner rounding kept clear of

        for (size_t i = 0; i < peaks.size(); ++i)
        {
            SCOPED_TRACE (i);
            const auto left = (float) i * 0.03125f + 0.00390625f, centre = left + 0.0234375f * 0.5f;
            const auto top = 1.0f - peaks[i];

            if (peaks[i] > 0.05f)
            {
                EXPECT_TRUE (path.contains (centre, top + 0.03f));
                EXPECT_TRUE (path.contains (left + 0.0015f, 0.99f - 0.02f));
            }

            EXPECT_FALSE (path.contains (centre, top - tolerance));
            // The gaps between bars stay empty.
            EXPECT_FALSE (path.contains (left - 0.002f, 0.999f));
            EXPECT_FALSE (path.contains (left + 0.0234375f + 0.002f, 0.999f));
        }

        EXPECT_NEAR (path.getBounds().getBottom(), 1.0f, 1.0e-5f);
    }

    struct Bench
    {
        explicit Bench (int width = 118, int height = 59)
        {
            view = std::make_unique<VLThumbnailView> (manager());
            window = std::make_unique<TestWindow> (*view, width, height);
        }

        ~Bench()
        {
            window.reset();
            view.reset();
        }

        VLManager& manager() { return rig.processor->manager; }
        VLSample& sample (int track = 0) { return *manager().getTrack (track).sample; }

        void select (uint8_t track)
        {
            manager().selectedTrack = track;
            manager().callListeners ([track] (VLManager::Listener& l) { l.selectedTrackChanged (track); });
        }

        // Loads a file into the track and waits for its bars.
        bool loadWithThumbnail (int track, const juce::File& file)
        {
            return rig.loadSample (track, file) && pumpUntil ([&] { return ! thumbnailOf (sample (track)).isEmpty(); });
        }

        Rig rig;
        std::unique_ptr<VLThumbnailView> view;
        std::unique_ptr<TestWindow> window;
    };
}

TEST (VLThumbnailView, barsShowTheLoudestLevelOfEachSectionOverAllChannels)
{
    Bench bench;
    const auto peaks = rampPeaks();

    for (const int channels : { 1, 2 })
    {
        SCOPED_TRACE (channels);
        ASSERT_TRUE (bench.loadWithThumbnail (2, writeSectionsFile ("sections-" + juce::String (channels) + ".wav", peaks, channels)));
        expectBars (thumbnailOf (bench.sample (2)), peaks);
    }

    // Silence: 32 bars without area are still a drawn thumbnail.
    std::array<float, 32> silence {};
    ASSERT_TRUE (bench.loadWithThumbnail (1, writeSectionsFile ("silence.wav", silence)));
    EXPECT_EQ (thumbnailOf (bench.sample (1)).getBounds().getHeight(), 0.0f);
}

TEST (VLThumbnailView, aViewMadeLaterFindsTheBarsOrMakesThem)
{
    Bench bench;
    ASSERT_TRUE (bench.loadWithThumbnail (0, writeSectionsFile ("a.wav", rampPeaks())));
    const auto kept = thumbnailOf (bench.sample (0));

    // Bars kept with the sample are used as they are; a loaded sample without bars gets them.
    bench.window.reset();
    bench.view.reset();
    {
        const juce::ScopedLock sl (bench.sample (0).lock);
        bench.sample (0).thumbnailPath.clear();
    }
    bench.view = std::make_unique<VLThumbnailView> (bench.manager());
    EXPECT_TRUE (pumpUntil ([&] { return ! thumbnailOf (bench.sample (0)).isEmpty(); }));
    expectBars (thumbnailOf (bench.sample (0)), rampPeaks());
    EXPECT_EQ (thumbnailOf (bench.sample (0)).toString(), kept.toString());
}

// The bars are the sound that plays, from the sample's bytes in memory: a file rewritten or
// deleted after it loaded changes nothing they show.
TEST (VLThumbnailView, barsComeFromTheLoadedSoundNotFromItsFileNow)
{
    for (const bool deleted : { false, true })
    {
        SCOPED_TRACE (deleted ? "deleted" : "rewritten");
        Bench bench;
        bench.window.reset();
        bench.view.reset();

        const auto file = writeSectionsFile ("changing.wav", rampPeaks());
        ASSERT_TRUE (bench.rig.loadSample (0, file));

        if (deleted)
            ASSERT_TRUE (file.deleteFile());
        else
            writeSectionsFile ("changing.wav", rampPeaks (0.5f));

        bench.view = std::make_unique<VLThumbnailView> (bench.manager());
        ASSERT_TRUE (pumpUntil ([&] { return ! thumbnailOf (bench.sample (0)).isEmpty(); }));
        expectBars (thumbnailOf (bench.sample (0)), rampPeaks());
    }
}

TEST (VLThumbnailView, aFailedLoadQueuesNothingAndAClearEmptiesTheBars)
{
    Bench bench;
    ASSERT_TRUE (bench.loadWithThumbnail (0, writeSectionsFile ("a.wav", rampPeaks())));

    // The sample stays, and so do its bars.
    auto notAudio = getTestHome().getChildFile ("fixtures/notes.wav");
    notAudio.replaceWithText ("not a sound");
    EXPECT_FALSE (bench.rig.loadSample (0, notAudio));
    pumpFor (50);
    expectBars (thumbnailOf (bench.sample (0)), rampPeaks());
    EXPECT_EQ (bench.view->pool->getNumJobs(), 0);

    ASSERT_TRUE (bench.loadWithThumbnail (0, writeSectionsFile ("a.wav", rampPeaks())));
    bench.manager().getTrack (0).clearSample();
    EXPECT_TRUE (thumbnailOf (bench.sample (0)).isEmpty());
}

namespace
{
    struct MarkerCase
    {
        const char* name;
        double start, end;
        float from, to;
        double expectedStart, expectedEnd;
    };

    // At 118 pixels the grab zone reaches 9.44 pixels either side of a marker; positions
    // follow the pointer over the full width.
    const MarkerCase markerCases[] = {
        { "start", 0.0, 1.0, 3.0f, 40.0f, 40.0 / 118.0, 1.0 },
        { "end", 0.0, 1.0, 115.0f, 70.0f, 0.0, 70.0 / 118.0 },
        { "start stops at the end", 0.0, 0.5, 3.0f, 100.0f, 0.5, 0.5 },
        { "end stops at the start", 0.4, 1.0, 115.0f, 10.0f, 0.4, 0.4 },
        { "start stops at 0", 0.2, 1.0, 25.0f, 0.0f, 0.0, 1.0 },
        { "both grabbed, leftwards moves the start", 0.5, 0.5, 59.0f, 30.0f, 30.0 / 118.0, 0.5 },
        { "both grabbed, rightwards moves the end", 0.5, 0.5, 59.0f, 90.0f, 0.5, 90.0 / 118.0 },
        { "a press away from the markers moves neither", 0.2, 0.8, 59.0f, 80.0f, 0.2, 0.8 },
    };
}

TEST (VLThumbnailView, markersFollowTheDragWithOneSnapshotPerGesture)
{
    Bench bench;
    ASSERT_TRUE (bench.loadWithThumbnail (0, writeSectionsFile ("a.wav", rampPeaks())));
    bench.select (1);
    auto& sample = bench.sample (0);
    auto& undo = bench.manager().undoManager;

    for (const auto& c : markerCases)
    {
        SCOPED_TRACE (c.name);
        sample.setStartPosition (0.0, juce::dontSendNotification);
        sample.setEndPosition (c.end, juce::dontSendNotification);
        sample.setStartPosition (c.start, juce::dontSendNotification);
        const int before = undo.position;

        drag (*bench.view, { c.from, 30.0f }, { c.to, 30.0f }, {}, 6);

        EXPECT_NEAR (sample.startPosition, c.expectedStart, 1.0e-9);
        EXPECT_NEAR (sample.endPosition, c.expectedEnd, 1.0e-9);
        // A drag over drawn bars records one snapshot, unless it moved no marker.
        const bool moved = c.expectedStart != c.start || c.expectedEnd != c.end;
        EXPECT_EQ (snapshotsSince (undo, before), moved ? 1 : 0);
        EXPECT_FALSE (bench.view->draggingStart || bench.view->draggingEnd);

        undo.undo();
        EXPECT_NEAR (sample.startPosition, c.start, 1.0e-9);
        EXPECT_NEAR (sample.endPosition, c.end, 1.0e-9);
    }
}

TEST (VLThumbnailView, theGrabZoneIncludesItsLeftEdgeOnly)
{
    // 125 pixels: the zone reaches exactly 10 pixels either side.
    Bench bench (125, 59);
    ASSERT_TRUE (bench.loadWithThumbnail (0, writeSectionsFile ("a.wav", rampPeaks())));
    bench.select (1);
    auto& sample = bench.sample (0);
    sample.setStartPosition (0.4, juce::dontSendNotification); // at x = 50

    drag (*bench.view, { 60.0f, 30.0f }, { 70.0f, 30.0f }, {}, 2);
    EXPECT_DOUBLE_EQ (sample.startPosition, 0.4);

    drag (*bench.view, { 40.0f, 30.0f }, { 30.0f, 30.0f }, {}, 2);
    EXPECT_DOUBLE_EQ (sample.startPosition, 30.0 / 125.0);
}

TEST (VLThumbnailView, withAllTracksOrNoBarsNothingIsShownOrEdited)
{
    Bench bench;
    ASSERT_TRUE (bench.loadWithThumbnail (0, writeSectionsFile ("a.wav", rampPeaks())));
    auto& undo = bench.manager().undoManager;
    const int before = undo.position;

    for (const uint8_t track : { (uint8_t) 0, (uint8_t) 2 })
    {
        bench.select (track);
        drag (*bench.view, { 3.0f, 30.0f }, { 60.0f, 30.0f }, {}, 4);
        EXPECT_EQ (bench.sample (0).startPosition, 0.0);
        EXPECT_EQ (snapshotsSince (undo, before), 0);

        const auto image = bench.view->createComponentSnapshot (bench.view->getLocalBounds());
        for (int y = 0; y < image.getHeight(); y += 3)
            for (int x = 0; x < image.getWidth(); x += 3)
                ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << x << ", " << y;
    }
}

TEST (VLThumbnailView, paintsBarsInTheRangeInTheGradientAndTheRestDark)
{
    Bench bench;
    std::array<float, 32> full;
    full.fill (1.0f);
    ASSERT_TRUE (bench.loadWithThumbnail (0, writeSectionsFile ("full.wav", full)));
    bench.select (1);
    bench.sample (0).setStartPosition (0.5, juce::dontSendNotification);

    // Bars occupy 3.54 .. 114.46 horizontally and the top 75 % (44.25 pixels).
    const auto image = bench.view->createComponentSnapshot (bench.view->getLocalBounds());
    const auto at = [&] (int x, int y) { return image.getPixelAt (x, y); };
    EXPECT_EQ (at (18, 20), VLColours::controlBackground);   // bar of the part that does not play
    EXPECT_GT (at (98, 20).getRed(), 0xe0);                   // gradient inside the played part
    EXPECT_EQ (at (20, 50).getAlpha(), 0);                    // below the bars, clear of the markers
    EXPECT_GT (at (59, 51).getRed(), 0xe0);                   // the start marker's triangle
}

//==============================================================================
// A sample cleared or replaced while its thumbnail is being read: the result of the old file
// never lands on it, and the job never reads through the sample's own reader (which the audio
// thread keeps using meanwhile).
TEST (VLThumbnailView, aResultForAFileTheSampleNoLongerHoldsIsDropped)
{
    for (const bool replace : { false, true })
    {
        SCOPED_TRACE (replace ? "replaced" : "cleared");
        Bench bench;
        auto gate = std::make_unique<GateFormat> (1);
        auto& gated = *gate;
        bench.manager().formatManager.registerFormat (gate.release(), false);

        const auto old = writeSectionsFile ("old.wav", rampPeaks()).getSiblingFile ("old.gate");
        writeSectionsFile ("old.wav", rampPeaks()).copyFileTo (old);

        // Audio keeps playing the sample from another thread all along.
        bench.rig.playHead.playing = true;
        std::atomic<bool> stop { false };
        for (int i = 0; i < 32; ++i)
            bench.manager().getTrack (0).setStep ((uint8_t) i, { true, 3, 60, 100, 0 });
        std::thread audio ([&] { while (! stop) bench.rig.render (512); });

        ASSERT_TRUE (bench.rig.loadSample (0, old));
        ASSERT_TRUE (gated.held.wait (scaledMs (10000))); // the job is inside its reader

        const auto newPeaks = rampPeaks (0.5f);
        if (replace)
            ASSERT_TRUE (bench.loadWithThumbnail (0, writeSectionsFile ("new.wav", newPeaks)));
        else
            bench.manager().getTrack (0).clearSample();

        gated.open.signal();
        EXPECT_TRUE (pumpUntil ([&] { return gated.finished == 2 && bench.view->pool->getNumJobs() == 0; }));
        pumpFor (50);

        stop = true;
        audio.join();

        if (replace)
            expectBars (thumbnailOf (bench.sample (0)), newPeaks);
        else
            EXPECT_TRUE (thumbnailOf (bench.sample (0)).isEmpty());
    }
}

// Two instances in one process: each view's result goes to its own instance's sample, and a
// view closed while its job runs gets nothing and breaks nothing.
TEST (VLThumbnailView, resultsReachTheViewThatAskedAndNoDeletedOne)
{
    Bench first;
    Rig secondRig;
    auto second = std::make_unique<VLThumbnailView> (secondRig.processor->manager);
    auto& secondSample = *secondRig.processor->manager.getTrack (0).sample;

    auto gate = std::make_unique<GateFormat> (1);
    auto& gated = *gate;
    secondRig.processor->manager.formatManager.registerFormat (gate.release(), false);

    const auto source = writeSectionsFile ("second.wav", rampPeaks (0.5f));
    const auto secondFile = source.getSiblingFile ("second.gate");
    source.copyFileTo (secondFile);

    ASSERT_TRUE (secondRig.loadSample (0, secondFile));
    ASSERT_TRUE (gated.held.wait (scaledMs (10000)));

    // The first instance loads its own sample meanwhile.
    ASSERT_TRUE (first.loadWithThumbnail (0, writeSectionsFile ("first.wav", rampPeaks())));
    expectBars (thumbnailOf (first.sample (0)), rampPeaks());
    EXPECT_TRUE (thumbnailOf (secondSample).isEmpty());

    // The second editor closes while its job reads; the job ends when let go.
    std::thread release ([&] { juce::Thread::sleep (30); gated.open.signal(); });
    second.reset();
    release.join();
    pumpFor (100);

    expectBars (thumbnailOf (first.sample (0)), rampPeaks());
    EXPECT_TRUE (thumbnailOf (secondSample).isEmpty());

    // A view opened again on the second instance draws its sample.
    second = std::make_unique<VLThumbnailView> (secondRig.processor->manager);
    EXPECT_TRUE (pumpUntil ([&] { return ! thumbnailOf (secondSample).isEmpty(); }));
    expectBars (thumbnailOf (secondSample), rampPeaks (0.5f));
}
