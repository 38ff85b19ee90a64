#pragma once

#include <atomic>
#include <memory>

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_graphics/juce_graphics.h>

class VLNotificationQueue;

// One track's audio file: loaded in the background, played through an embedded transport
// from wherever the step clock starts it, up to the user's end position.
class VLSample : public juce::AudioSource
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void fileLoadComplete (VLSample* sample, bool success, juce::String fileName) = 0;
        virtual void fileCleared (VLSample* sample) = 0;
        virtual void startPositionChanged (VLSample*) {}
        virtual void endPositionChanged (VLSample*) {}
    };

    VLSample (juce::AudioFormatManager& formatManager, uint8_t trackIndex, VLNotificationQueue& notifications);
    ~VLSample() override;

    // [message thread or worker] Starts a background load; a newer load supersedes it. A failure
    // is reported with nameToReport when given (a stored path that names no file), else the file's name.
    void loadFromFile (const juce::File& file, const juce::String& nameToReport = {});

    // Empties the sample (under the lock).
    void reset();

    // [message thread] Empties the sample and makes every load not yet reported
    // stale, so that none lands afterwards. False when there was nothing to clear: no sample
    // loaded and no load on its way.
    bool clear();

    // Positions are fractions 0..1 of the length; start never passes end.
    void setStartPosition (double position, juce::NotificationType notification);
    void setEndPosition (double position, juce::NotificationType notification);

    void prepareToPlay (int samplesPerBlockExpected, double sampleRate) override;
    void releaseResources() override;

    // [audio thread] Renders the sounding note, stopping at the end position with a short fade.
    void getNextAudioBlock (const juce::AudioSourceChannelInfo& window) override;

    // [audio thread, lock held by caller's render] Starts a note at a read position in file samples.
    void startNoteAt (juce::int64 readPosition, float gain);
    // Silences the note until the next start.
    void stopNote();

    bool isLoaded() const noexcept { return loaded.load (std::memory_order_acquire); }
    bool isPrepared() const noexcept { return prepared.load (std::memory_order_acquire); }
    bool isPlaying() const noexcept { return playing.load (std::memory_order_acquire); }
    uint32_t getLoadGeneration() const noexcept { return generation.load (std::memory_order_acquire); }

    // [message thread] Delivers the result of load `loadGeneration` (stale results are dropped).
    void handleLoadFinished (uint32_t loadGeneration);
    void handlePositionChanged (bool start);

    juce::AudioFormatManager& formatManager;
    const uint8_t trackIndex;

    // [any thread] Copies taken under the lock: the loader thread and a state load write both.
    juce::File getFile() const;
    juce::String getName() const;

    juce::File file;
    juce::String name;
    juce::String nameToReport;
    std::atomic<juce::int64> length { 0 };
    std::atomic<uint8_t> numChannels { 0 };
    std::atomic<double> fileSampleRate { 44100.0 };
    double startPosition = 0.0;
    double endPosition = 1.0;
    juce::Path thumbnailPath;

    juce::ListenerList<Listener> listeners;
    juce::CriticalSection lock;

    class LoadFileJob;

private:
    void install (std::unique_ptr<juce::AudioFormatReader> reader, uint32_t loadGeneration);
    void postLoadFinished (uint32_t loadGeneration);

    VLNotificationQueue& notifications;
    std::atomic<bool> loaded { false };
    std::atomic<bool> prepared { false };
    std::atomic<bool> playing { false };
    std::atomic<uint32_t> generation { 0 };
    uint32_t reportedGeneration = 0; // [message thread] the last load whose result was delivered

    float noteGain = 1.0f;
    std::unique_ptr<juce::AudioFormatReaderSource> readerSource;
    juce::AudioTransportSource transport;
    std::unique_ptr<juce::ThreadPool> loadPool;
    juce::CriticalSection loadStartLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLSample)
};
