#pragma once

#include <atomic>
#include <memory>

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_formats/juce_audio_formats.h>

// The sample browser's preview: plays one file once from its start through the main output,
// whatever the transport does. Files are opened on a worker; the audio callback renders it
// first of all sources with the transport source's own getNextAudioBlock.
class VLSamplePlayer : public juce::AudioTransportSource
{
public:
    explicit VLSamplePlayer (juce::AudioFormatManager& formatManager);
    ~VLSamplePlayer() override;

    // [message thread] Starts opening file; once open it replaces the playing preview. A file
    // no format reads, or a load superseded by a newer one, leaves the player as it was.
    void startPreview (const juce::File& file);

    // [message thread] Stops the preview and drops one still loading, never waiting for an audio
    // callback that is not coming: while blocks are being rendered it waits for the one that
    // fades the preview out, as the transport's stop does; with none rendered of late (the host
    // stopped processing, no device open) it stops at once.
    void stopPreview();

    // [message thread] True while a load is queued or running.
    bool isLoading() const;

    void prepareToPlay (int samplesPerBlockExpected, double sampleRate) override;

    // [audio thread] Renders the transport, noting whether a block has seen it stopped.
    void getNextAudioBlock (const juce::AudioSourceChannelInfo& info) override;

    // [audio thread] False only once a block has rendered the transport stopped: until then a
    // stop waits for a block to fade the preview out, so blocks must keep coming.
    bool needsRender() const noexcept { return isPlaying() || ! renderedStopped.load (std::memory_order_acquire); }

    juce::AudioFormatManager& formatManager;

    class LoadFileJob;

private:
    // [load thread] Installs a source for the load `loadGeneration` unless a newer one started.
    void install (std::unique_ptr<juce::AudioFormatReader> reader, uint32_t loadGeneration);
    bool isCurrent (uint32_t loadGeneration) const noexcept { return generation.load() == loadGeneration; }

    std::unique_ptr<juce::AudioFormatReaderSource> readerSource;
    std::unique_ptr<juce::ThreadPool> loadPool;
    std::atomic<uint32_t> generation { 0 };
    std::atomic<bool> renderedStopped { true };
    // When the audio callback last rendered the preview, and how long it may take for the next.
    std::atomic<juce::int64> lastRenderTicks { 0 };
    std::atomic<juce::int64> renderGapTicks { 0 };
    // Keeps the generation check and the swap of readerSource one step.
    juce::CriticalSection installLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLSamplePlayer)
};
