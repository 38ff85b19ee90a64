/*
 * Checks that the standalone holder joins a processor, its play head, an editor and a device
 * manager, and that the running device moves the play head and feeds the processor. Each test
 * builds a holder over a test audio device type and test MIDI inputs through startHolder, then
 * pumps the message loop with pumpUntil until the device thread has done what is awaited. The last
 * test adds a second audio callback behind the holder's and races tempo changes from the message
 * thread against it, judging every block with MusicalPlaceCheck.
 */
#include "support/VLTestDevices.h"
#include "support/VLTestHelpers.h"

#include "editor/VLEditor.h"
#include "panels/VLSettingsPanel.h"
#include "engine/VLMidiCommand.h"
#include "engine/VLProcessor.h"
#include "standalone/VLStandaloneHolder.h"

#include "VLCommandNumbers.h"
#include "VLMusicalPlaceCheck.h"

using namespace VLTest;

namespace
{
    // Builds a holder over one test device type, "Test", with a single device, "Device", and the
    // given options; the holder takes the devices by move.
    std::unique_ptr<VLStandaloneHolder> startHolder (TestAudioDeviceType::Options options)
    {
        VLStandaloneHolder::Devices devices;
        devices.audioTypes.push_back (makeTestDeviceType ("Test", { "Device" }, options));
        devices.midiInputs = std::make_unique<TestMidiInputs>();
        return std::make_unique<VLStandaloneHolder> (std::move (devices));
    }
}

TEST (StandaloneHolder, BuildsTheProcessorForTheStandaloneWithOnlyTheMainOutput)
{
    auto holder = startHolder ({});

    EXPECT_EQ (holder->processor->wrapperType, juce::AudioProcessor::wrapperType_Standalone);
    EXPECT_EQ (VLStandalonePlayhead::of (*holder->processor), &holder->playhead);
    EXPECT_EQ (holder->manager, &holder->processor->manager);
    EXPECT_EQ (holder->processor->getBus (false, 0)->isEnabled(), true);
    // Only bus 0, the main output, stays enabled; every track bus from 1 to numTrackBuses must be
    // off.
    for (int bus = 1; bus <= VLProcessor::numTrackBuses; ++bus)
        EXPECT_FALSE (holder->processor->getBus (false, bus)->isEnabled()) << "track bus " << bus;

    ASSERT_NE (holder->editor, nullptr);
    EXPECT_EQ (holder->processor->getActiveEditor(), static_cast<juce::AudioProcessorEditor*> (holder->editor.get()));
    EXPECT_EQ (holder->editor->settingsPanel->standaloneHolder, holder.get()) << "the settings panel's device rows get the holder";
    EXPECT_EQ (holder->editor->settingsPanel->deviceManager, &holder->deviceManager);
    EXPECT_FALSE (holder->playhead.isPlaying());
    EXPECT_EQ (holder->playhead.getBpm(), 120.0);
}

TEST (StandaloneHolder, PositionRunsWithTheDeviceWhetherPlayingOrNot)
{
    auto holder = startHolder ({});
    // The play head is never started here, so reaching 48000 samples within 20 seconds shows the
    // position runs while stopped.
    ASSERT_TRUE (pumpUntil ([&] { return holder->playhead.getTimeInSamples() >= 48000; }, 20000));
    // The position moves by whole 512-sample blocks, so it stays a multiple of 512.
    EXPECT_EQ (holder->playhead.getTimeInSamples() % 512, 0);
}

// The enabled inputs reach the processor through the player's collector and drive commands.
TEST (StandaloneHolder, MidiThroughThePlayersCollectorDrivesTheCommands)
{
    auto holder = startHolder ({});
    auto& track = holder->manager->getTrack (1);
    // Tracks are counted from 0 by getTrack, so getTrack (1) above is the track 2 this command
    // names.
    const int command = commandFor (2, 11); // track 2's volume
    ASSERT_GE (command, 0);
    // If the volume were already 0, the wait below would pass without the message having done
    // anything.
    ASSERT_NE (track.volume, 0.0);

    auto cc = juce::MidiMessage::controllerEvent (1, holder->processor->midiManager->getCCForCommand (command), 0);
    // Stamped with the current time in seconds, the clock the collector measures against, so the
    // message goes into the next block.
    cc.setTimeStamp (juce::Time::getMillisecondCounterHiRes() * 0.001);
    holder->player.getMidiMessageCollector().addMessageToQueue (cc);

    // Controller value 0 sets the volume to 0.
    EXPECT_TRUE (pumpUntil ([&] { return track.getSettings().volume == 0.0; }, 20000));
}

// Tempo changes from the message thread, flat out, while the device runs its blocks back to
// back: every block the processor plays starts where the one before ended, at the same
// musical place, however the two threads meet.
TEST (StandaloneHolder, TempoChangesWhileTheDeviceRunsKeepThePatternInPlace)
{
    TestAudioDeviceType::Options options;
    // Not real time: the device runs its blocks back to back, which gives the tempo changes more
    // blocks to meet.
    options.realTime = false;
    auto holder = startHolder (options);

    std::atomic<int> changes { 0 }, restarts { 0 };

    // Runs after the holder on the device's thread and checks what the processor saw.
    struct Observer : juce::AudioIODeviceCallback
    {
        Observer (VLProcessor& p, std::atomic<int>& c, std::atomic<int>& r) : processor (p), changes (c), restarts (r) {}

        void audioDeviceIOCallbackWithContext (const float* const*, int, float* const*, int, int,
                                               const juce::AudioIODeviceCallbackContext&) override
        {
            // Reads what the processor took from the play head for this block, with the counts of
            // changes and restarts made so far.
            check.block ({ processor.playhead.position, processor.playhead.bpm.load(), changes.load(), restarts.load() });
        }
        void audioDeviceAboutToStart (juce::AudioIODevice*) override {}
        void audioDeviceStopped() override {}

        VLProcessor& processor;
        std::atomic<int>& changes;
        std::atomic<int>& restarts;
        MusicalPlaceCheck check { 512 };
    } observer (*holder->processor, changes, restarts);

    {
        const juce::ScopedLock sl (holder->processor->getCallbackLock());
        // Started under the callback lock, so the start never falls inside a block.
        holder->playhead.setPlaying (true);
    }

    // Added after the holder's callback, so it runs after the processor in each device callback.
    holder->deviceManager.addAudioCallback (&observer);
    racePlayhead (holder->playhead, holder->processor->getCallbackLock(), changes, restarts,
                  [&] { return observer.check.checked.load(); });
    // Removed before the results are read, so the device thread no longer writes the check's plain
    // fields.
    holder->deviceManager.removeAudioCallback (&observer);

    EXPECT_EQ (observer.check.failures, 0) << observer.check.describeFailure();
}
