#pragma once

// Helpers of the sequencer, range bar and thumbnail tests.
#include "gui/support/VLGuiBench.h"

#include <array>
#include <thread>

namespace VLTest
{
    // One component in a window of its own on the desktop, at its size in the editor, for the
    // tests that drive it with the real pointer outside an editor.
    class TestWindow : public juce::Component
    {
    public:
        TestWindow (juce::Component& content, int width, int height, juce::Point<int> at = { 40, 790 })
        {
            setSize (width + 40, height + 40);
            addAndMakeVisible (content);
            content.setBounds (20, 20, width, height);
            setTopLeftPosition (at);
            addToDesktop (0);
            setVisible (true);
            toFront (true);
            pumpUntil ([this] { return isShowing() && getPeer() != nullptr; });
            pumpFor (20);
        }

        ~TestWindow() override
        {
            removeFromDesktop();
            pumpFor (1);
        }

        void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff282f3e)); }
    };

    // Undo snapshots recorded since the ring stood at `before` (each closed gesture is one).
    inline int snapshotsSince (const VLUndoManager& undo, int before)
    {
        return (undo.position - before + VLUndoManager::numSnapshots) % VLUndoManager::numSnapshots;
    }

    // Hears a track's step notifications and notes, for each, whether another thread could
    // have taken the track's audio lock at that moment (it must not: steps go in under it).
    struct AudioLockWitness : VLTrack::Listener
    {
        explicit AudioLockWitness (VLTrack& t) : track (t) { track.listeners.add (this); }
        ~AudioLockWitness() override { track.listeners.remove (this); }

        void stepChanged (uint8_t, uint8_t) override
        {
            ++heard;
            std::thread other ([this] {
                if (track.audioLock.tryEnter())
                {
                    ++unlocked;
                    track.audioLock.exit();
                }
            });
            other.join();
        }

        VLTrack& track;
        int heard = 0, unlocked = 0;
    };

    // WAV data from ".gate" files; every reader after the first `free` ones waits until the
    // test opens the gate, so a job can be held in the middle of reading.
    struct GateFormat : juce::WavAudioFormat
    {
        explicit GateFormat (int freeReaders) : free (freeReaders) {}

        bool canHandleFile (const juce::File& file) override { return file.hasFileExtension ("gate"); }

        juce::AudioFormatReader* createReaderFor (juce::InputStream* stream, bool deleteStreamIfOpeningFails) override
        {
            if (++opened > free)
            {
                held.signal();
                open.wait (scaledMs (10000));
            }

            auto* reader = juce::WavAudioFormat::createReaderFor (stream, deleteStreamIfOpeningFails);
            ++finished;
            return reader;
        }

        const int free;
        std::atomic<int> opened { 0 }, finished { 0 };
        juce::WaitableEvent held, open { true };
    };

    // A file of 32 equal sections whose largest magnitude is peaks[i] in section i: the loudest
    // sample alternates between the channels, the rest of the section is quieter.
    inline juce::File writeSectionsFile (const juce::String& name, const std::array<float, 32>& peaks,
                                         int numChannels = 2, int sectionLength = 1000)
    {
        return writeAudioFile (getTestHome().getChildFile ("fixtures").getChildFile (name), AudioFileType::wav,
                               numChannels, 48000.0, 32 * sectionLength,
                               [&peaks, numChannels, sectionLength] (int channel, int index)
                               {
                                   const int section = index / sectionLength, at = index % sectionLength;
                                   const auto peak = peaks[(size_t) section];
                                   const bool loudest = at == sectionLength / 2 && channel == section % numChannels;
                                   if (loudest)
                                       return (section % 3 == 0) ? -peak : peak;
                                   return peak * 0.25f * (at % 2 == 0 ? 1.0f : -1.0f);
                               });
    }
}
