// The standalone holder playing through a real JACK server (the dummy backend, started and
// stopped by each test), heard by a JACK client of the test's own.
#include "support/VLTestHelpers.h"

#include "VLJackRecorder.h"
#include "VLJackServer.h"
#include "editor/VLEditor.h"
#include "engine/VLProcessor.h"
#include "panels/VLBottomPanel.h"
#include "panels/VLSettingsPanel.h"
#include "standalone/VLStandaloneHolder.h"

using namespace VLTest;

namespace
{
    constexpr int blockSize = 512;
    constexpr double rate = 48000.0;
    constexpr float silence = 1.0e-5f;

    struct JackStandalone : ::testing::Test
    {
        void SetUp() override
        {
            server = std::make_unique<JackServer> (rate, blockSize);
            ASSERT_TRUE (server->isReady()) << "jackd did not start:\n" << server->getLog();
            // Room for every attempt a test may make.
            recorder = std::make_unique<JackRecorder> (120.0, rate);
            ASSERT_TRUE (recorder->isOpen());
        }

        void TearDown() override
        {
            holder.reset();
            recorder.reset();
            if (HasFailure() && server != nullptr)
                std::cerr << "jackd " << server->getName() << " said:\n" << server->getLog() << "\n";
            server.reset();
        }

        static juce::File stateFile() { return getTestHome().getChildFile (".config/Velmorashen/Korvanti/state.xml"); }

        // Starts the holder as the application does, with "state.xml" naming the device.
        void startHolder (const juce::String& device = "system")
        {
            stateFile().getParentDirectory().createDirectory();
            stateFile().replaceWithText ("<r><Settings audio-device=\"" + device + "\"/></r>");
            openHolder();
        }

        // The id of a device of the JACK section in the settings panel's device box, or 0.
        static int jackItem (VLSettingsPanel& panel, const juce::String& name)
        {
            const int jack = panel.deviceTypeNames.indexOf ("JACK");
            auto& box = *panel.audioDeviceBox;

            for (int i = 0; i < box.getNumItems(); ++i)
                if (box.getItemId (i) / panel.deviceIdStride == jack && box.getItemText (i) == name)
                    return box.getItemId (i);

            return 0;
        }

        // JUCE's JACK device type lists the server's devices through a short-lived client of its
        // own; on a loaded machine the server may give up on that client while it is being made,
        // and the holder then finds no device to open. That is the server's hiccup, not the
        // holder's, so the start is tried again (as a user would) before the test gives up.
        void openHolder()
        {
            for (int attempt = 0; attempt < 4; ++attempt)
            {
                // One holder, one "Korvanti" client at a time.
                holder.reset();
                if (attempt > 0)
                {
                    std::cout << "the holder came up without its JACK device; starting it again\n";
                    juce::MessageManager::getInstance()->runDispatchLoopUntil (500);
                }

                holder = std::make_unique<VLStandaloneHolder>();

                if (holder->deviceManager.getCurrentAudioDevice() != nullptr && recorder->hasPort ("Korvanti:out_1")
                    && recorder->hasPort ("Korvanti:out_2"))
                    return;
            }

            FAIL() << "the holder opened no JACK device in four starts";
        }

        // Runs attempt (a scenario that records what the expectations check afterwards) until
        // one runs without an xrun, up to five times; each starts stopped at 120 BPM. A server
        // that cannot keep real time runs its cycles late, and then the frame times the test
        // reads no longer tell where its presses landed in the recording. Returns false, the
        // test skipped, when every attempt had an xrun (or failed fatally).
        bool withoutXruns (const std::function<void()>& attempt)
        {
            for (int i = 1; i <= 5; ++i)
            {
                setPlaying (false);
                setTempo (120.0);
                const auto xruns = recorder->getNumXruns();

                attempt();
                // The server reports an xrun through a notification that may come a cycle or two late.
                waitFor (recorder->now() + 8 * blockSize);

                if (HasFatalFailure())
                    return false;
                if (recorder->getNumXruns() == xruns)
                    return true;

                std::cout << "attempt " << i << " had an xrun; playing it again\n";
                // Gives the server's clock time to settle.
                waitFor (recorder->now() + (juce::int64) rate);
            }

            [] { GTEST_SKIP() << "every attempt had an xrun: the machine could not keep real time"; }();
            return false;
        }

        VLManager& manager() { return *holder->manager; }

        // Play/Stop and tempo changes as the transport toggle and the header make them.
        void setPlaying (bool playing)
        {
            const juce::ScopedLock sl (holder->processor->getCallbackLock());
            holder->playhead.setPlaying (playing);
        }

        void setTempo (double bpm)
        {
            const juce::ScopedLock sl (holder->processor->getCallbackLock());
            holder->playhead.setTempo (bpm);
        }

        // Track 0 plays a short click on each of steps 0..15, step `loud` louder than the rest.
        void clicksOnEveryStep (int loud)
        {
            ASSERT_TRUE (loadSample (manager(), 0, writeDcWav ("click.wav", 1, rate, 64, 0.5f)));

            for (int i = 0; i < 16; ++i)
                manager().getTrack (0).setStep ((uint8_t) i, { true, 0, 60, (uint8_t) (i == loud ? 127 : 50), 0 });
        }

        // The recording from frame time `from` on (relative indices, frame = from + index).
        juce::AudioBuffer<float> recordedFrom (juce::int64 from)
        {
            const auto all = recorder->getRecording();
            const auto skip = (int) juce::jlimit ((juce::int64) 0, (juce::int64) all.getNumSamples(), from - recorder->getStartFrame());
            juce::AudioBuffer<float> part (2, all.getNumSamples() - skip);
            for (int c = 0; c < 2; ++c)
                part.copyFrom (c, 0, all, c, skip, part.getNumSamples());
            return part;
        }

        void waitFor (juce::int64 frame)
        {
            ASSERT_TRUE (recorder->waitUntilRecorded (frame)) << "the server stopped running cycles";
        }

        std::unique_ptr<JackServer> server;
        std::unique_ptr<JackRecorder> recorder;
        std::unique_ptr<VLStandaloneHolder> holder;
    };

    std::vector<int> spacings (const std::vector<int>& at)
    {
        std::vector<int> result;
        for (size_t i = 1; i < at.size(); ++i)
            result.push_back (at[i] - at[i - 1]);
        return result;
    }
}

TEST_F (JackStandalone, OpensTheJackDeviceNamedInTheSettings)
{
    ASSERT_NO_FATAL_FAILURE (startHolder());
    auto* device = holder->deviceManager.getCurrentAudioDevice();
    EXPECT_EQ (device->getTypeName(), "JACK");
    EXPECT_EQ (device->getName(), "system");
    EXPECT_EQ (device->getCurrentSampleRate(), rate);
    EXPECT_EQ (device->getCurrentBufferSizeSamples(), blockSize);
    EXPECT_EQ (holder->processor->getSampleRate(), rate);

    // "system" also names the server's capture ports; the application opens no inputs.
    EXPECT_FALSE (recorder->hasPort ("Korvanti:in_1"));
    EXPECT_FALSE (recorder->hasPort ("Korvanti:in_2"));
    EXPECT_TRUE (device->getActiveInputChannels().isZero());
}

// A stored name is a name, not a pattern: "aud*" opens the client "aud*", not "auditrec" listed
// before it, and the next quit writes "aud*" again.
TEST_F (JackStandalone, TheStoredDeviceOpensByItsExactName)
{
    JackRecorder listedFirst (1.0, rate, "auditrec"), named (1.0, rate, "aud*");
    ASSERT_TRUE (listedFirst.isOpen() && named.isOpen());

    ASSERT_NO_FATAL_FAILURE (startHolder ("aud*"));
    EXPECT_EQ (holder->deviceManager.getCurrentAudioDeviceType(), "JACK");
    EXPECT_EQ (holder->deviceManager.getCurrentAudioDevice()->getName(), "aud*");

    holder->savePluginState();
    EXPECT_TRUE (stateFile().loadFileAsString().contains ("audio-device=\"aud*\""));
}

// A JACK server that stops and starts again: the transport and the step highlight stop with the
// device, the settings panel shows no device open, and a click on the same device opens it again.
TEST_F (JackStandalone, ADeviceWhoseServerStoppedStopsTheTransportAndOpensAgainWhenChosen)
{
    ASSERT_NO_FATAL_FAILURE (startHolder());
    auto& panel = *holder->editor->settingsPanel;
    auto& toggle = *holder->editor->bottomPanel->transportToggle;
    auto& engine = holder->processor->playhead;

    // The panel is open while the server goes.
    panel.updateAudioDevices();
    const int system = jackItem (panel, "system");
    ASSERT_NE (system, 0);
    EXPECT_EQ (panel.audioDeviceBox->getSelectedId(), system);

    setPlaying (true);
    ASSERT_TRUE (pumpUntil ([&] { return engine.isPlaying.load(); }, 20000));
    EXPECT_EQ (toggle.getButtonText(), "Stop");

    recorder.reset();
    server.reset();

    EXPECT_TRUE (pumpUntil ([&] { return ! holder->playhead.isPlaying(); }, 20000)) << "the transport stops with the device";
    EXPECT_EQ (toggle.getButtonText(), "Play");
    EXPECT_FALSE (toggle.getToggleState());
    EXPECT_FALSE (engine.isPlaying.load()) << "no step stays highlighted";
    EXPECT_EQ (holder->getPlayingDevice(), nullptr);
    EXPECT_EQ (panel.audioDeviceBox->getSelectedId(), 0) << "the device is shown as not open";
    EXPECT_EQ (panel.audioDeviceBox->getTextWhenNothingSelected(), "No device open");

    // Play stays off without the device.
    toggle.triggerClick();
    pumpFor (200);
    EXPECT_FALSE (holder->playhead.isPlaying());
    EXPECT_EQ (toggle.getButtonText(), "Play");

    server = std::make_unique<JackServer> (rate, blockSize);
    ASSERT_TRUE (server->isReady()) << "jackd did not start again:\n" << server->getLog();
    recorder = std::make_unique<JackRecorder> (120.0, rate);
    ASSERT_TRUE (recorder->isOpen());

    // The same item of the list the panel still shows.
    panel.audioDeviceBox->setSelectedId (system, juce::sendNotificationSync);

    ASSERT_NE (holder->getPlayingDevice(), nullptr) << "the device opens again";
    EXPECT_EQ (holder->getPlayingDevice()->getName(), "system");
    EXPECT_TRUE (recorder->hasPort ("Korvanti:out_1"));
    EXPECT_EQ (panel.audioDeviceBox->getSelectedId(), system);

    const auto from = holder->playhead.getTimeInSamples();
    EXPECT_TRUE (pumpUntil ([&] { return holder->playhead.getTimeInSamples() >= from + (juce::int64) rate; }, 20000))
        << "and plays";

    toggle.triggerClick();
    EXPECT_TRUE (pumpUntil ([&] { return engine.isPlaying.load(); }, 20000)) << "Play plays again";
    EXPECT_EQ (toggle.getButtonText(), "Stop");

    holder->savePluginState();
    EXPECT_TRUE (stateFile().loadFileAsString().contains ("audio-device=\"system\""));
}

// Play starts at the range start with sound in the first block after the press, steps follow
// exactly one step length apart, and a tempo change moves the step length at once.
TEST_F (JackStandalone, PlayStartsAtTheRangeStartAndTheTempoSetsTheStepLength)
{
    ASSERT_NO_FATAL_FAILURE (startHolder());
    clicksOnEveryStep (4);
    manager().getTrack (0).setRange ({ 4, 15 });
    ASSERT_TRUE (recorder->connect ("Korvanti:out_1", 0));

    juce::int64 beforePlay = 0, pressed = 0;
    juce::AudioBuffer<float> played;
    std::vector<int> slower, fine;

    if (! withoutXruns ([&] {
            waitFor (recorder->now() + 8 * blockSize);
            // The end of the recording, not now(): between two cycles the server's clock may
            // already point into the block the holder is about to play, where the press lands;
            // the holder plays each cycle before the recorder hears it.
            beforePlay = recorder->getEndFrame();

            setPlaying (true);
            pressed = recorder->now();
            waitFor (pressed + (juce::int64) rate);
            played = recordedFrom (beforePlay);

            setTempo (60.0);
            const auto slowerFrom = recorder->now();
            waitFor (slowerFrom + 2 * (juce::int64) rate);
            slower = spacings (onsets (recordedFrom (slowerFrom), 0, silence));

            setTempo (121.5);
            const auto fineFrom = recorder->now();
            waitFor (fineFrom + (juce::int64) rate);
            fine = spacings (onsets (recordedFrom (fineFrom), 0, silence));
        }))
        return;

    const auto heard = onsets (played, 0, silence);
    ASSERT_GE (heard.size(), 5u);

    const auto first = beforePlay + heard[0];
    // A note is first heard one sample after it starts, as in every engine test.
    EXPECT_EQ ((first - recorder->getStartFrame()) % blockSize, 1) << "the first step starts at the very start of a block";
    EXPECT_LE (first, pressed + 2 * blockSize) << "within one block of the press";
    EXPECT_GT (std::abs (played.getSample (0, heard[0])), 1.5f * std::abs (played.getSample (0, heard[1])))
        << "the first step played is the range start (the loud one)";

    for (auto s : spacings (heard))
        EXPECT_EQ (s, 6000) << "1/16 at 120 BPM and 48 kHz";

    // Slower: the step doubles.
    ASSERT_GE (slower.size(), 4u);
    EXPECT_GE (slower[0], 6000) << "the step in progress stretches";
    for (size_t i = 1; i < slower.size(); ++i)
        EXPECT_EQ (slower[i], 12000);

    // Fine tempo: 48000 x 60 / 121.5 / 4 = 5925.93 samples, on the sample grid.
    ASSERT_GE (fine.size(), 5u);
    for (size_t i = 1; i < fine.size(); ++i)
        EXPECT_TRUE (fine[i] == 5925 || fine[i] == 5926) << fine[i];
}

TEST_F (JackStandalone, StopFadesTheSoundWithinOneBlock)
{
    ASSERT_NO_FATAL_FAILURE (startHolder());
    // A long steady note: whatever moment Stop comes, it cuts into sound.
    ASSERT_TRUE (loadSample (manager(), 0, writeDcWav ("long.wav", 1, rate, 4 * (int) rate, 0.5f)));
    manager().getTrack (0).setStep (0, { true, 0, 60, 127, 0 });
    ASSERT_TRUE (recorder->connect ("Korvanti:out_1", 0));

    juce::int64 beforeStop = 0, stopped = 0;
    juce::AudioBuffer<float> tail;

    if (! withoutXruns ([&] {
            setPlaying (true);
            waitFor (recorder->now() + (juce::int64) rate / 2);

            // The end of the recording, not now(), as for the press of Play above.
            beforeStop = recorder->getEndFrame();
            setPlaying (false);
            stopped = recorder->now();
            waitFor (stopped + (juce::int64) rate / 2);
            tail = recordedFrom (beforeStop - blockSize);
        }))
        return;

    const float level = std::abs (tail.getSample (0, 0));
    ASSERT_GT (level, 0.05f) << "the note was sounding";

    // The last sounding sample, then the fade that leads to it.
    int last = tail.getNumSamples() - 1;
    while (last > 0 && std::abs (tail.getSample (0, last)) <= silence)
        --last;

    const auto end = beforeStop - blockSize + last;
    EXPECT_LE (end, stopped + 3 * blockSize) << "silent within a block or two of the press";

    const int fadeStart = last - blockSize + 2;
    ASSERT_GE (fadeStart, 1);
    EXPECT_NEAR (std::abs (tail.getSample (0, fadeStart - 1)), level, 0.01f) << "full level up to the fade";
    for (int i = fadeStart; i <= last; ++i)
        EXPECT_LT (std::abs (tail.getSample (0, i)), std::abs (tail.getSample (0, i - 1)) + 1.0e-6f) << "a fade, not a cut, at " << i;
}

// The settings panel's device list offers every device type's devices under the type's name;
// choosing one there reopens it, and the next start opens it again.
TEST_F (JackStandalone, ChoosingAnotherDeviceReopensItAndIsRemembered)
{
    ASSERT_NO_FATAL_FAILURE (startHolder());
    ASSERT_NE (holder->editor, nullptr);
    auto& panel = *holder->editor->settingsPanel;
    auto& box = *panel.audioDeviceBox;
    auto& devices = holder->deviceManager;

    panel.updateAudioDevices();
    EXPECT_TRUE (panel.deviceTypeNames.contains ("ALSA"));
    const int jack = panel.deviceTypeNames.indexOf ("JACK");
    ASSERT_GE (jack, 0);

    // The JACK section lists the open "system" device (selected) and the recorder.
    int recorderId = 0;
    for (int i = 0; i < box.getNumItems(); ++i)
    {
        const int id = box.getItemId (i);
        if (id / panel.deviceIdStride != jack)
            continue;
        if (box.getItemText (i) == JackRecorder::clientName)
            recorderId = id;
        if (box.getItemText (i) == "system")
        {
            EXPECT_EQ (box.getSelectedId(), id);
        }
    }
    ASSERT_NE (recorderId, 0) << "the recorder is not listed under JACK";

    box.setSelectedId (recorderId, juce::sendNotificationSync);
    ASSERT_NE (devices.getCurrentAudioDevice(), nullptr);
    EXPECT_EQ (devices.getCurrentAudioDeviceType(), "JACK");
    EXPECT_EQ (devices.getCurrentAudioDevice()->getName(), JackRecorder::clientName);

    // The reopened device plays into the recorder with no connection made by the test.
    clicksOnEveryStep (0);
    size_t heard = 0;

    if (! withoutXruns ([&] {
            const auto start = recorder->now();
            setPlaying (true);
            waitFor (start + (juce::int64) rate / 2);
            heard = onsets (recordedFrom (start), 0, silence).size();
        }))
        return;

    EXPECT_GE (heard, 2u);

    holder->savePluginState();
    ASSERT_NO_FATAL_FAILURE (openHolder());
    EXPECT_EQ (holder->deviceManager.getCurrentAudioDevice()->getName(), JackRecorder::clientName);

    // Opening the panel again selects the remembered device.
    auto& again = *holder->editor->settingsPanel;
    again.updateAudioDevices();
    EXPECT_EQ (again.audioDeviceBox->getText(), JackRecorder::clientName);
}
