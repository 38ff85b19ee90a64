#include "VLSamplePlayer.h"

#include "VLFileChecks.h"

namespace
{
    // A preview is a short audition: a larger file is refused rather than read into memory.
    constexpr juce::int64 maxFileBytes = juce::int64 (512) << 20;
    constexpr size_t readChunkBytes = size_t (1) << 20;
}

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
        juce::MemoryBlock data;

        if (readFile (data))
            if (auto reader = openReader (std::move (data)))
                player.install (std::move (reader), loadGeneration);

        return jobHasFinished;
    }

    VLSamplePlayer& player;
    const juce::File file;

private:
    bool stillWanted() { return ! shouldExit() && player.isCurrent (loadGeneration); }

    bool readFile (juce::MemoryBlock& data)
    {
        // A folder, a FIFO or a device named like a sample would block or fail a reader.
        if (! stillWanted() || ! VLFileChecks::isReadableRegularFile (file))
            return false;

        const auto size = file.getSize();

        if (size <= 0 || size > maxFileBytes)
            return false;

        juce::FileInputStream in (file);

        if (! in.openedOk())
            return false;

        data.setSize ((size_t) size);
        auto* dest = static_cast<char*> (data.getData());

        for (size_t done = 0; done < (size_t) size;)
        {
            if (! stillWanted())
                return false;

            const auto wanted = juce::jmin (readChunkBytes, (size_t) size - done);
            const auto got = in.read (dest + done, (int) wanted);

            if (got <= 0)
                return false;

            done += (size_t) got;
        }

        return stillWanted();
    }

    // The first registered format that accepts the name and yields a sound reader.
    std::unique_ptr<juce::AudioFormatReader> openReader (juce::MemoryBlock&& data)
    {
        for (int i = 0; i < player.formatManager.getNumKnownFormats(); ++i)
        {
            auto* format = player.formatManager.getKnownFormat (i);

            if (! format->canHandleFile (file))
                continue;

            // Probe on a view of the bytes; only the winner takes them over.
            std::unique_ptr<juce::AudioFormatReader> probe (
                format->createReaderFor (new juce::MemoryInputStream (data, false), true));

            if (! isPlayable (probe.get()))
                continue;

            probe.reset();
            std::unique_ptr<juce::AudioFormatReader> reader (
                format->createReaderFor (new juce::MemoryInputStream (std::move (data)), true));

            return isPlayable (reader.get()) ? std::move (reader) : nullptr;
        }

        return {};
    }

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
