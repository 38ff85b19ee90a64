#include "VLSamplePlayer.h"

#include "VLFileChecks.h"
#include "VLInMemoryAudio.h"

//==============================================================================
// Reads the whole file into memory first, so the audio thread never waits for the disk,
// and checks between chunks whether it is still wanted.
class VLSamplePlayer::LoadFileJob : public juce::ThreadPoolJob
{
public:
    LoadFileJob (VLSamplePlayer& p, const juce::File& f, uint32_t gen)
        : juce::ThreadPoolJob ("LoadSampleFileJob"), player (p), file (f), loadGeneration (gen) {}

    JobStatus runJob() override
    {
        if (auto reader = VLInMemoryAudio::open (player.formatManager, file, isPlayable,
                                                 [this] { return ! shouldExit() && player.isCurrent (loadGeneration); }))
            player.install (std::move (reader), loadGeneration);

        return jobHasFinished;
    }

    VLSamplePlayer& player;
    const juce::File file;

private:
    static bool isPlayable (const juce::AudioFormatReader* reader)
    {
        return VLFileChecks::isUsableAudio (reader) && reader->lengthInSamples > 0;
    }

    const uint32_t loadGeneration;
};

//==============================================================================
VLSamplePlayer::VLSamplePlayer (juce::AudioFormatManager& formats) : formatManager (formats)
{
}

VLSamplePlayer::~VLSamplePlayer()
{
    // The loader stops first: a job still running may install a source, so the source is
    // deleted only once no job can touch it.
    ++generation;

    if (loadPool != nullptr)
    {
        loadPool->removeAllJobs (true, 1000);
        loadPool.reset();
    }

    setSource (nullptr);
    readerSource.reset();
}

void VLSamplePlayer::startPreview (const juce::File& file)
{
    // Makes every older job's result stale before it can be installed.
    const auto loadGeneration = ++generation;

    if (loadPool != nullptr)
        loadPool->removeAllJobs (true, 100);
    else
        loadPool = std::make_unique<juce::ThreadPool> (1);

    loadPool->addJob (new LoadFileJob (*this, file, loadGeneration), true);
}

bool VLSamplePlayer::isLoading() const
{
    return loadPool != nullptr && loadPool->getNumJobs() > 0;
}

void VLSamplePlayer::stopPreview()
{
    const juce::ScopedLock sl (installLock);
    ++generation;

    if (! isPlaying())
        return;

    const auto sinceRender = juce::Time::getHighResolutionTicks() - lastRenderTicks.load (std::memory_order_acquire);

    if (sinceRender <= renderGapTicks.load (std::memory_order_relaxed))
    {
        stop();
        return;
    }

    // Detaching the source stops the transport under its render lock, without a block to wait for.
    setSource (nullptr);
    sendChangeMessage();
}

void VLSamplePlayer::prepareToPlay (int samplesPerBlockExpected, double sampleRate)
{
    // Two blocks and a little scheduling slack: longer than that without a render, the
    // callback is taken as stopped.
    const auto seconds = sampleRate > 0.0 ? 2.0 * samplesPerBlockExpected / sampleRate + 0.05 : 0.0;
    renderGapTicks.store ((juce::int64) (seconds * (double) juce::Time::getHighResolutionTicksPerSecond()),
                          std::memory_order_relaxed);
    juce::AudioTransportSource::prepareToPlay (samplesPerBlockExpected, sampleRate);
}

void VLSamplePlayer::getNextAudioBlock (const juce::AudioSourceChannelInfo& info)
{
    lastRenderTicks.store (juce::Time::getHighResolutionTicks(), std::memory_order_release);

    // Read before the render: a block that begins stopped has acknowledged any stop (a start
    // in the meantime makes isPlaying() true again, which keeps the blocks coming).
    const bool stoppedBefore = ! isPlaying();
    juce::AudioTransportSource::getNextAudioBlock (info);
    renderedStopped.store (stoppedBefore, std::memory_order_release);
}

void VLSamplePlayer::install (std::unique_ptr<juce::AudioFormatReader> reader, uint32_t loadGeneration)
{
    std::unique_ptr<juce::AudioFormatReaderSource> previous;

    {
        const juce::ScopedLock sl (installLock);

        if (! isCurrent (loadGeneration))
            return;

        const auto rate = reader->sampleRate;
        auto newSource = std::make_unique<juce::AudioFormatReaderSource> (reader.release(), true);
        newSource->setLooping (false);

        // The transport swaps sources under the lock the audio callback renders under.
        setSource (newSource.get(), 0, nullptr, rate, 2);
        previous = std::move (readerSource);
        readerSource = std::move (newSource);
        start();
    }
}
