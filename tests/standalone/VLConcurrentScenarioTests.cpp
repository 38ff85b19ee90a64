// Concurrent scenarios: the standalone holder plays 64-sample blocks back to back on its
// device's thread with four samples, control changes going in before every block, while this
// (the message) thread does what the interface does and the editor paints. Each row checks what
// must hold however the threads meet; under ThreadSanitizer the same rows show any race.
#include <mutex>
#include <thread>

#include "support/VLTestDevices.h"
#include "support/VLTestHelpers.h"

#include "editor/VLControlPanel.h"
#include "editor/VLEditor.h"
#include "editor/VLSequencerPanel.h"
#include "engine/VLProcessor.h"
#include "engine/VLXmlValues.h"
#include "standalone/VLStandaloneHolder.h"

#include "VLCommandNumbers.h"

using namespace VLTest;

namespace
{
    // How long each row plays in a plain build; a sanitizer build plays it as much longer as it
    // runs slower, so that the interface and the host get through as many steps.
    constexpr int rowMs = 400;
    using Steps = std::array<VLTrack::Step, VLTrack::maxSteps>;

    // A pattern of its own for each track and variant, on the first 16 steps.
    Steps patternFor (int track, int variant)
    {
        Steps steps {};
        for (int i = 0; i < 16; ++i)
            steps[(size_t) i] = VLTrack::Step::clamped ((i + track + variant) % (2 + variant) == 0, (i + variant) % 4,
                                                        30 + 10 * variant + track + i, 60 + 20 * variant + i, 10 * variant - 20 + i);
        return steps;
    }

    bool sameSteps (const Steps& a, const Steps& b, int length)
    {
        return std::equal (a.begin(), a.begin() + length, b.begin());
    }

    int activeSteps (const Steps& steps, int length)
    {
        return (int) std::count_if (steps.begin(), steps.begin() + length, [] (const auto& s) { return s.active; });
    }

    // The holder, the device's thread and what the threads of a row share.
    struct Play : juce::AudioIODeviceCallback
    {
        explicit Play (std::function<void (Play&, int)> everyBlock) : onBlock (std::move (everyBlock))
        {
            TestAudioDeviceType::Options options;
            options.blockSize = 64;
            options.realTime = false;

            VLStandaloneHolder::Devices devices;
            devices.audioTypes.push_back (makeTestDeviceType ("Test", { "Device" }, options));
            devices.midiInputs = std::make_unique<TestMidiInputs>();
            holder = std::make_unique<VLStandaloneHolder> (std::move (devices));
            holder->deviceManager.closeAudioDevice();

            for (int t = 0; t < VLManager::numTracks; ++t)
                EXPECT_TRUE (loadSample (manager(), t, writeDcWav ("dc" + juce::String (t) + ".wav", 1 + t % 2, 44100.0, 3000)));
        }

        ~Play() override
        {
            stop();
        }

        VLManager& manager() { return *holder->manager; }
        VLTrack& track (int t) { return manager().getTrack (t); }
        VLEditor& editor() { return *holder->editor; }

        // [message thread] Plays until stop(): the device runs its blocks back to back.
        void start()
        {
            {
                const juce::ScopedLock sl (holder->processor->getCallbackLock());
                holder->playhead.setPlaying (true);
            }

            holder->deviceManager.addAudioCallback (this);
            holder->deviceManager.restartLastAudioDevice();
            ASSERT_NE (holder->deviceManager.getCurrentAudioDevice(), nullptr);
        }

        void stop()
        {
            holder->deviceManager.closeAudioDevice();
            holder->deviceManager.removeAudioCallback (this);
        }

        // [device thread] A control change for the next block, as a MIDI input hands it over.
        void send (int target, int action, int value)
        {
            auto cc = juce::MidiMessage::controllerEvent (1, holder->processor->midiManager->getCCForCommand (commandFor (target, action)),
                                                          value);
            cc.setTimeStamp (juce::Time::getMillisecondCounterHiRes() * 0.001);
            holder->player.getMidiMessageCollector().addMessageToQueue (cc);
        }

        // [any thread]
        void fail (const juce::String& what)
        {
            if (failures++ == 0)
            {
                const std::lock_guard<std::mutex> lock (failureMutex);
                firstFailure = what;
            }
        }

        juce::String describeFailure()
        {
            const std::lock_guard<std::mutex> lock (failureMutex);
            return firstFailure;
        }

        // [message thread] What the interface would paint now: the whole editor, off screen.
        void paintEditor()
        {
            editor().createComponentSnapshot (editor().getLocalBounds(), true, 0.5f);
        }

        void audioDeviceIOCallbackWithContext (const float* const*, int, float* const*, int, int,
                                               const juce::AudioIODeviceCallbackContext&) override
        {
            onBlock (*this, blocks++);
        }
        void audioDeviceAboutToStart (juce::AudioIODevice*) override {}
        void audioDeviceStopped() override {}

        std::unique_ptr<VLStandaloneHolder> holder;
        std::function<void (Play&, int)> onBlock;
        std::atomic<int> blocks { 0 }, failures { 0 }, checks { 0 };
        std::mutex failureMutex;
        juce::String firstFailure;
    };

    struct Scenario
    {
        const char* name;
        // [message thread] Before the device starts.
        std::function<void (Play&)> prepare;
        // [device thread] After each block: what goes in before the next, what the audio side sees.
        std::function<void (Play&, int block)> everyBlock;
        // [message thread] Over and over while the device plays.
        std::function<void (Play&, int step)> interface;
        // [a host's thread] Over and over while the device plays; may be empty.
        std::function<void (Play&, int step)> host;
        // [message thread] Once the device stopped and what it posted was delivered.
        std::function<void (Play&)> after;
    };

    void checkSettings (Play& play, const VLTrack::Settings& v, const juce::String& where)
    {
        play.checks++;
        if (v.range.start > v.range.end || v.volume < 0.0 || v.volume > 100.0 || v.shuffle < 0.0 || v.shuffle > 100.0
            || v.infinityTimes < 1 || v.infinityTimes > 32)
            play.fail (where + ": range " + juce::String (v.range.start) + "-" + juce::String (v.range.end) + ", volume "
                       + juce::String (v.volume));
    }

    // Records every range the interface is told, which must be one that existed.
    struct RangeWatcher : VLTrack::Listener
    {
        explicit RangeWatcher (Play& p) : play (p) {}
        void rangeChanged (uint8_t, VLTrackRange range) override
        {
            if (range.start > range.end)
                play.fail ("a range was told as " + juce::String (range.start) + "-" + juce::String (range.end));
        }
        Play& play;
    };
}

TEST (ConcurrentScenarios, EveryRowKeepsItsValuesWholeWhateverTheThreadsDo)
{
    // The host's saved states: A and B, each track with a pattern of its own.
    std::array<juce::MemoryBlock, 2> states;
    std::array<std::array<Steps, VLManager::numTracks>, 2> statePatterns;
    int undos = 0;

    const std::vector<Scenario> scenarios {
        { "a host thread loads and saves the state while playing",
          [&] (Play& play)
          {
              for (int variant = 0; variant < 2; ++variant)
              {
                  for (int t = 0; t < VLManager::numTracks; ++t)
                  {
                      statePatterns[(size_t) variant][(size_t) t] = patternFor (t, variant);
                      for (int i = 0; i < 16; ++i)
                          play.track (t).setStep ((uint8_t) i, patternFor (t, variant)[(size_t) i]);
                      play.track (t).setRange ({ (uint8_t) variant, (uint8_t) (15 - variant) });
                      play.track (t).setQuantization (variant == 0 ? VLNoteLength::sixteenth : VLNoteLength::eighth, false, true);
                  }
                  play.holder->processor->getStateInformation (states[(size_t) variant]);
              }
          },
          [] (Play& play, int block)
          {
              play.send (block % 4 + 1, 11, block % 128);      // volume
              play.send ((block + 1) % 4 + 1, 9, block % 100); // shuffle
          },
          [] (Play& play, int step)
          {
              // Selecting a track shows its values and re-applies its quantization as a gesture.
              auto& selector = play.editor().controlPanel->trackSelectorButtons[(size_t) (step % 5)];
              selector.setToggleState (true, juce::sendNotificationSync);
              checkSettings (play, play.track (step % 4).getSettings(), "a state load");
          },
          [&] (Play& play, int step)
          {
              const auto& state = states[(size_t) (step % 2)];
              play.holder->processor->setStateInformation (state.getData(), (int) state.getSize());

              // Each track saved is whole: the pattern of one of the two states.
              juce::MemoryBlock saved;
              play.holder->processor->getStateInformation (saved);
              const auto xml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
              const auto tracks = xml != nullptr ? VLXmlValues::trackElements (*xml) : juce::Array<juce::XmlElement*>();

              if (tracks.size() != VLManager::numTracks)
                  return play.fail ("a saved state has no four tracks");

              for (int t = 0; t < VLManager::numTracks; ++t)
              {
                  const auto pattern = VLTrack::readPattern (*tracks[t], 16);
                  play.checks++;
                  if (! sameSteps (pattern.steps, statePatterns[0][(size_t) t], 16) && ! sameSteps (pattern.steps, statePatterns[1][(size_t) t], 16))
                      play.fail ("track " + juce::String (t) + " was saved with steps of neither state");
              }
          },
          {} },

        { "MIDI rolls during undo gestures",
          [] (Play& play)
          {
              // Every roll gives six active steps of sixteen: a copy with any other count is torn.
              for (int t = 0; t < VLManager::numTracks; ++t)
              {
                  play.track (t).dice.stepsRange = { 6, 6 };
                  play.track (t).randomizeSteps (false, false);
                  play.track (t).setInfinity (t % 2 == 0, false, false);
              }
          },
          [] (Play& play, int block)
          {
              play.send (0, 1, 127); // every track's steps dice
              if (block % 3 == 0)
                  play.send (block % 4 + 1, 0, 127); // one track's global dice
          },
          [&] (Play& play, int step)
          {
              auto& undo = play.manager().undoManager;
              undo.startUndoableAction();
              pumpFor (1);
              undo.endUndoableAction();

              const auto& newest = undo.snapshots[(size_t) ((undo.position + VLUndoManager::numSnapshots - 1) % VLUndoManager::numSnapshots)];
              for (int t = 0; t < VLManager::numTracks && newest.valid; ++t)
              {
                  play.checks++;
                  if (activeSteps (newest.tracks[(size_t) t].steps, 16) != 6)
                      play.fail ("undo recorded a half-rolled pattern on track " + juce::String (t));
              }

              if (step % 4 == 3)
              {
                  undo.undo();
                  ++undos;

                  for (int t = 0; t < VLManager::numTracks; ++t)
                  {
                      play.checks++;
                      if (activeSteps (play.track (t).getSteps(), 16) != 6)
                          play.fail ("an undo left a pattern that never existed on track " + juce::String (t));
                  }
              }
          },
          {},
          [&] (Play&) { EXPECT_GT (undos, 0); } },

        { "solo and mute from the interface while playing",
          {},
          [] (Play& play, int block)
          {
              const int t = block % 4;
              play.send (t + 1, 14 + block / 4 % 2, block / 8 % 2 == 0 ? 127 : 0); // solo or mute, on or off

              for (int k = 0; k < VLManager::numTracks; ++k)
              {
                  const auto pair = play.track (k).getSoloMute();
                  play.checks++;
                  if (pair.solo && pair.mute)
                      play.fail ("the audio side saw track " + juce::String (k) + " soloed and muted at once");
              }
          },
          [] (Play& play, int step)
          {
              // As a click on the button does.
              auto& panel = *play.editor().sequencerPanel;
              auto& button = step % 2 == 0 ? *panel.soloButtons[(size_t) (step / 2 % 4)] : *panel.muteButtons[(size_t) (step / 2 % 4)];
              button.setToggleState (! button.getToggleState(), juce::dontSendNotification);
              button.onClick();
          },
          {},
          [] (Play& play)
          {
              // The buttons show what the tracks hold, told as values.
              auto& panel = *play.editor().sequencerPanel;
              for (int t = 0; t < VLManager::numTracks; ++t)
              {
                  EXPECT_EQ (panel.soloButtons[(size_t) t]->getToggleState(), play.track (t).isSolo()) << t;
                  EXPECT_EQ (panel.muteButtons[(size_t) t]->getToggleState(), play.track (t).isMuted()) << t;
              }
          } },

        { "setters from both threads",
          {},
          [] (Play& play, int block)
          {
              const int target = block % 4 + 1;
              for (int action = 6; action <= 13; ++action)
                  play.send (target, action, (block * 7 + action * 13) % 128);
          },
          [] (Play& play, int step)
          {
              // Through the controls, as a person changes them, for the selected track or all four.
              auto& panel = *play.editor().controlPanel;
              panel.trackSelectorButtons[(size_t) (step / 8 % 5)].setToggleState (true, juce::sendNotificationSync);
              panel.volumeSlider.setValue (step % 101, juce::sendNotificationSync);
              panel.shuffleSlider.setValue (step % 77, juce::sendNotificationSync);
              panel.quantizationBox.setSelectedId (step % 12 + 1, juce::sendNotificationSync);
              panel.infinityButton.setToggleState (step % 3 == 0, juce::sendNotificationSync);
              panel.infinityStepper.onValueChange ((uint8_t) (step % 32 + 1));
              panel.rangeAdjusted ((uint8_t) (step % 9), (uint8_t) (20 - step % 11));
              panel.rangeMinAdjusted ((uint8_t) (step % 5));
              panel.rangeMaxAdjusted ((uint8_t) (10 + step % 6));

              auto& track = play.track (step % 4);
              track.sample->setStartPosition ((step % 10) * 0.05, juce::sendNotificationAsync);
              checkSettings (play, track.getSettings(), "setters");
          },
          {},
          [] (Play& play)
          {
              // The controls show the shown track's values as they are now.
              auto& panel = *play.editor().controlPanel;
              const auto v = play.manager().getTrack (juce::jmax (0, play.manager().selectedTrack - 1)).getSettings();
              EXPECT_DOUBLE_EQ (panel.volumeSlider.getValue(), v.volume);
              EXPECT_EQ (panel.quantizationBox.getSelectedId(), toIndex (v.quantization) + 1);
              EXPECT_EQ (panel.rangeBar.start, juce::jmin (v.range.start, (uint8_t) (play.manager().sequenceLength - 1)));
              EXPECT_EQ (panel.rangeBar.end, juce::jmin (v.range.end, (uint8_t) (play.manager().sequenceLength - 1)));
          } },

        { "fast presets by MIDI while the interface edits steps",
          [&] (Play& play)
          {
              for (int slot = 0; slot < 2; ++slot)
              {
                  for (int t = 0; t < VLManager::numTracks; ++t)
                      for (int i = 0; i < 16; ++i)
                          play.track (t).setStep ((uint8_t) i, patternFor (t, slot)[(size_t) i]);
                  play.manager().setSequenceLength (slot == 0 ? 16 : 32);
                  ASSERT_TRUE (play.manager().saveFastPreset ((uint8_t) slot));
              }
          },
          [] (Play& play, int block)
          {
              if (block % 8 == 0)
                  play.send (1, 16 + block / 8 % 2, 127); // "Load Preset 1" and "2" in turn
          },
          [] (Play& play, int step)
          {
              const int t = step % 4;
              const auto i = (uint8_t) (step / 4 % 16);
              const auto written = VLTrack::Step::clamped (step % 2, step % 6, step % 128, 127 - step % 128, step % 101 - 50);
              auto& undo = play.manager().undoManager;

              // As a press on a cell does: one gesture, one step written under the track's lock.
              undo.startUndoableAction();
              play.track (t).setStep (i, written);
              const auto read = play.track (t).getStep (i);
              undo.endUndoableAction();

              // The step holds what was written, or what a preset load brought just after.
              play.checks++;
              if (read != written && read != patternFor (t, 0)[i] && read != patternFor (t, 1)[i])
                  play.fail ("track " + juce::String (t) + " step " + juce::String (i) + " holds neither the edit nor a preset's");

              if (step % 16 == 0)
                  play.editor().sequencerPanel->clearRow (t);
              if (step % 32 == 5)
                  play.track ((t + 1) % 4).copyFromOther (&play.track (t));
              if (step % 50 == 7)
                  undo.undo();
          },
          {},
          {} },
    };

    for (const auto& scenario : scenarios)
    {
        SCOPED_TRACE (scenario.name);

        Play play (scenario.everyBlock);
        if (scenario.prepare)
            scenario.prepare (play);

        RangeWatcher watcher (play);
        for (int t = 0; t < VLManager::numTracks; ++t)
            play.track (t).listeners.add (&watcher);

        std::atomic<bool> running { true };
        std::atomic<int> hostSteps { 0 };
        std::thread host;
        if (scenario.host)
            host = std::thread ([&] {
                while (running.load())
                    scenario.host (play, hostSteps++);
            });

        play.start();
        const auto startedAt = juce::Time::getMillisecondCounter();
        auto paintedAt = startedAt;

        for (int step = 0; juce::Time::getMillisecondCounter() - startedAt < (juce::uint32) scaledMs (rowMs); ++step)
        {
            scenario.interface (play, step);

            if (juce::Time::getMillisecondCounter() - paintedAt >= 25)
            {
                play.paintEditor();
                paintedAt = juce::Time::getMillisecondCounter();
            }

            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
        }

        running = false;
        if (host.joinable())
            host.join();

        play.stop();
        pumpFor (100);
        play.paintEditor();

        for (int t = 0; t < VLManager::numTracks; ++t)
            play.track (t).listeners.remove (&watcher);

        EXPECT_EQ (play.failures.load(), 0) << play.describeFailure().toStdString();
        EXPECT_GT (play.blocks.load(), 100) << "the device played too few blocks for a race to show";
        EXPECT_GT (play.checks.load(), 0);
        if (scenario.host)
            EXPECT_GT (hostSteps.load(), 5);

        if (scenario.after)
            scenario.after (play);
    }
}
