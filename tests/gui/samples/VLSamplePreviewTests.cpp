// Previews from the sample browser, heard through an audio thread that renders the processor
// in real time while the pattern plays.
#include "gui/samples/VLSampleFixtures.h"

using namespace VLTest;

namespace
{
    // Renders the processor block after block, at the pace of a sound card, and keeps the
    // loudest sample seen since the last reset: of the preview (the main bus less what the
    // tracks sent there) and of each track's own bus.
    class AudioThread : public juce::Thread
    {
    public:
        explicit AudioThread (Rig& r) : juce::Thread ("test audio"), rig (r) { startThread(); }
        ~AudioThread() override { stopThread (5000); }

        void resetPeaks()
        {
            previewPeak = 0.0f;
            for (auto& p : trackPeaks)
                p = 0.0f;
        }

        std::atomic<float> previewPeak { 0.0f };
        std::array<std::atomic<float>, 4> trackPeaks {};

    private:
        void run() override
        {
            const auto blockMs = 1000.0 * rig.blockSize / rig.sampleRate;

            while (! threadShouldExit())
            {
                const auto started = juce::Time::getMillisecondCounterHiRes();
                const auto out = rig.render (rig.blockSize);

                for (int i = 0; i < out.getNumSamples(); ++i)
                {
                    float tracks = 0.0f;

                    for (int t = 0; t < 4; ++t)
                    {
                        const auto s = out.getSample (2 + 2 * t, i);
                        tracks += s;
                        raise (trackPeaks[(size_t) t], std::abs (s));
                    }

                    raise (previewPeak, std::abs (out.getSample (0, i) - tracks));
                }

                const auto spent = juce::Time::getMillisecondCounterHiRes() - started;
                juce::Thread::sleep (juce::jmax (1, (int) (blockMs - spent)));
            }
        }

        static void raise (std::atomic<float>& peak, float value)
        {
            if (value > peak.load())
                peak = value;
        }

        Rig& rig;
    };

    class VLSamplePreview : public EditorFixture
    {
    protected:
        void SetUp() override
        {
            EditorFixture::SetUp();

            // Track 0 plays a steady level on every step; the preview is a long tone.
            auto& rig = harness().rig();
            ASSERT_TRUE (rig.loadSample (0, writeDcWav ("steady.wav", 1, 48000.0, 48000, 0.25f)));
            for (uint8_t step = 0; step < 16; ++step)
                manager().getTrack (0).setStep (step, { true, 0, 60, 100, 0 });
            rig.playHead.playing = true;

            SampleFixtures::writeHit (manager().factorySamplesFolder.getChildFile ("Tone.wav"), 220.0f, 48000 * 10);
            SampleFixtures::writeHit (manager().userSamplesFolder.getChildFile ("Mine.wav"), 330.0f, 48000 * 10);

            audio = std::make_unique<AudioThread> (rig);
        }

        void TearDown() override
        {
            audio.reset();
            EditorFixture::TearDown();
        }

        VLSamplesPanel& panel() { return *editor().samplesPanel; }
        bool previewing() { return manager().samplePlayer->isPlaying(); }

        void browse (int track)
        {
            click (editor().controlPanel->sampleButtons[(size_t) track]);
            click (*panel().loadSampleButton);
        }

        juce::Button& playButton (int row)
        {
            auto* item = dynamic_cast<VLSamplesPanel::SamplesListItem*> (panel().samplesList->getComponentForRowNumber (row));
            if (item == nullptr)
                endTest ("the samples list shows no row " + juce::String (row));
            return *item->playButton;
        }

        void startPreview (int row)
        {
            click (playButton (row));
            pumpUntilOrEnd ([&] { return previewing(); }, "the preview to start");
        }

        juce::Component& tab (int index) { return *panel().tabs->getTabbedButtonBar().getTabButton (index); }

        std::unique_ptr<AudioThread> audio;
    };
}

TEST_F (VLSamplePreview, thePlayButtonPreviewsOnTheMainBusOnlyWhileThePatternPlays)
{
    browse (1);
    auto& play = playButton (0);

    // It starts on the press, before the button is released.
    mouseDown (play, centreOf (play));
    EXPECT_TRUE (pumpUntil ([&] { return previewing(); }));
    mouseUp (play, centreOf (play));

    audio->resetPeaks();
    EXPECT_TRUE (pumpUntil ([&] { return audio->previewPeak > 0.05f && audio->trackPeaks[0] > 0.1f; }))
        << "preview " << audio->previewPeak.load() << ", track " << audio->trackPeaks[0].load();

    for (size_t t = 1; t < 4; ++t)
        EXPECT_EQ (audio->trackPeaks[t].load(), 0.0f) << "track " << t;

    // Previewing loads nothing into a track.
    EXPECT_FALSE (manager().getTrack (1).sample->isLoaded());
}

TEST_F (VLSamplePreview, theFactoryTabTheBackButtonAndAnyEditorClickStopIt)
{
    browse (0);
    startPreview (0);

    // To the User tab: it plays on.
    click (tab (1));
    pumpFor (150);
    EXPECT_TRUE (previewing());

    // A User row's preview, then back to Factory: it stops.
    startPreview (0);
    click (tab (0));
    EXPECT_FALSE (previewing());

    startPreview (0);
    click (*panel().backButton);
    EXPECT_FALSE (previewing());

    // Clicks the editor handles: another sample button, then a header button.
    click (*panel().loadSampleButton);
    startPreview (0);
    click (editor().controlPanel->sampleButtons[2]);
    EXPECT_FALSE (previewing());
    EXPECT_TRUE (panel().tabs->isVisible());

    startPreview (0);
    click (*editor().headerPanel->settingsButton);
    EXPECT_FALSE (previewing());

    audio->resetPeaks();
    pumpFor (200);
    EXPECT_EQ (audio->previewPeak.load(), 0.0f);
}
