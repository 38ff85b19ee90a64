#pragma once

#include <atomic>
#include <memory>

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_graphics/juce_graphics.h>

#include "VLInMemoryAudio.h"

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

    // When a load replaces the sample it finds. A file the user picks replaces it only once the
    // file has loaded, so a file that fails leaves the sample (and the folder arrows) working; a
    // state or a kit empties it at once, so a file of theirs that fails never leaves another
    // sample playing in its place.
    enum class Replace
    {
        whenLoaded,
        atOnce
    };

    VLSample (juce::AudioFormatManager& formatManager, uint8_t trackIndex, VLNotificationQueue& notifications);
    ~VLSample() override;

    // [message thread or worker] Starts a background load; a newer load supersedes it. A failure
    // is reported with nameToReport when given (a stored path that names no file), else the file's name.
    void loadFromFile (const juce::File& file, const juce::String& nameToReport = {},
                       Replace replace = Replace::whenLoaded);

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
    // The load whose data the sample holds (0: none yet): what was made from one data (a
    // note's resampled copy, the bars) is known by it.
    uint32_t getDataGeneration() const noexcept { return dataGeneration.load (std::memory_order_acquire); }

    // [message thread] A load is on its way: asked for, its result not yet delivered.
    bool isLoading() const noexcept { return getLoadGeneration() != reportedGeneration; }

    // [message thread] Delivers the result of load `loadGeneration` (stale results are dropped).
    void handleLoadFinished (uint32_t loadGeneration);
    void handlePositionChanged (bool start);

    juce::AudioFormatManager& formatManager;
    const uint8_t trackIndex;

    // [any thread] Copies taken under the lock: the loader thread and a state load write both.
    juce::File getFile() const;
    juce::String getName() const;
    // [any thread] The file of the latest load asked for, whether it loaded, failed or is still
    // on its way (none after a clear): where the folder arrows step on from.
    juce::File getRequestedFile() const;

    // [loader or message thread, no sample lock held] Called just before a loaded sample is
    // emptied for a new one: the track keeps the sounding note's end to fade it out.
    std::function<void()> onReplacing;

    juce::File file;
    juce::String name;
    juce::String nameToReport;
    std::atomic<juce::int64> length { 0 };
    std::atomic<uint8_t> numChannels { 0 };
    std::atomic<double> fileSampleRate { 44100.0 };
    // Written under the lock (each is clamped against the other), so a reader of both takes it;
    // either alone may be read as is (the audio thread's note cache reads the end).
    std::atomic<double> startPosition { 0.0 };
    std::atomic<double> endPosition { 1.0 };
    juce::Path thumbnailPath;
    // The loaded file's bytes, which the reader plays from; never written, so shared freely.
    VLInMemoryAudio::Bytes data;
    // The file they came from, which names their format (`file` already names a load on its way).
    juce::File dataFile;

    juce::ListenerList<Listener> listeners;
    juce::CriticalSection lock;

    class LoadFileJob;

private:
    void install (std::unique_ptr<juce::AudioFormatReader> reader, VLInMemoryAudio::Bytes bytes,
                  const juce::File& loadedFile, uint32_t loadGeneration, Replace replace);
    void postLoadFinished (uint32_t loadGeneration);

    VLNotificationQueue& notifications;
    std::atomic<bool> loaded { false };
    std::atomic<bool> prepared { false };
    std::atomic<bool> playing { false };
    std::atomic<uint32_t> generation { 0 };
    std::atomic<uint32_t> dataGeneration { 0 };
    juce::File requestedFile;
    uint32_t reportedGeneration = 0; // [message thread] the last load whose result was delivered

    float noteGain = 1.0f;
    std::unique_ptr<juce::AudioFormatReaderSource> readerSource;
    juce::AudioTransportSource transport;
    std::unique_ptr<juce::ThreadPool> loadPool;
    juce::CriticalSection loadStartLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLSample)
};
