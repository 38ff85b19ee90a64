#include "VLSample.h"

#include "VLFileChecks.h"
#include "VLInMemoryAudio.h"
#include "VLNotificationQueue.h"

namespace
{
    double clampFraction (double value, double low, double high) noexcept
    {
        if (! std::isfinite (value))
            return low;

        return juce::jlimit (low, high, value);
    }
}

//==============================================================================
class VLSample::LoadFileJob : public juce::ThreadPoolJob
{
public:
    LoadFileJob (VLSample& s, const juce::File& f, uint32_t gen, Replace r)
        : juce::ThreadPoolJob ("LoadFileJob"), sample (s), file (f), loadGeneration (gen), replace (r) {}

    JobStatus runJob() override
    {
        const auto stillWanted = [this] { return ! shouldExit() && sample.getLoadGeneration() == loadGeneration; };

        if (! stillWanted())
            return jobHasFinished;

        // Read whole, so that playing never reads the disk (and a file rewritten or cut short
        // while loaded cannot take the audio thread down with it).
        auto bytes = VLInMemoryAudio::read (file, stillWanted);
        auto reader = VLInMemoryAudio::open (sample.formatManager, bytes, file, VLFileChecks::isUsableAudio);

        sample.install (std::move (reader), std::move (bytes), file, loadGeneration, replace);
        return jobHasFinished;
    }

    VLSample& sample;
    const juce::File file;
    const uint32_t loadGeneration;
    const Replace replace;
};

//==============================================================================
VLSample::VLSample (juce::AudioFormatManager& fm, uint8_t index, VLNotificationQueue& queue)
    : formatManager (fm), trackIndex (index), notifications (queue)
{
    reset();
}

VLSample::~VLSample()
{
    if (loadPool != nullptr)
    {
        loadPool->removeAllJobs (true, 100);
        loadPool.reset();
    }

    transport.setSource (nullptr);
    transport.releaseResources();
}

void VLSample::loadFromFile (const juce::File& newFile, const juce::String& newNameToReport, Replace replace)
{
    // An import worker and the message thread may both start loads.
    const juce::ScopedLock starting (loadStartLock);

    // A newer load makes every older job's result stale before it can be installed.
    const auto loadGeneration = generation.fetch_add (1, std::memory_order_acq_rel) + 1;

    if (loadPool != nullptr)
        loadPool->removeAllJobs (true, 100);
    else
        loadPool = std::make_unique<juce::ThreadPool> (1);

    if (replace == Replace::atOnce)
    {
        if (isLoaded() && onReplacing != nullptr)
            onReplacing();

        reset();
    }

    {
        const juce::ScopedLock sl (lock);
        file = newFile;
        requestedFile = newFile;
        nameToReport = newNameToReport;
    }

    loadPool->addJob (new LoadFileJob (*this, newFile, loadGeneration, replace), true);
}

bool VLSample::clear()
{
    const juce::ScopedLock starting (loadStartLock);

    if (! isLoaded() && getLoadGeneration() == reportedGeneration)
        return false;

    // Newer than every running load: none of them installs or reports after this.
    generation.fetch_add (1, std::memory_order_acq_rel);
    reportedGeneration = getLoadGeneration();

    if (loadPool != nullptr)
        loadPool->removeAllJobs (true, 0);

    reset();

    const juce::ScopedLock sl (lock);
    requestedFile = juce::File();
    return true;
}

void VLSample::install (std::unique_ptr<juce::AudioFormatReader> reader, VLInMemoryAudio::Bytes bytes,
                        const juce::File& loadedFile, uint32_t loadGeneration, Replace replace)
{
    std::unique_ptr<juce::AudioFormatReaderSource> previous;
    const bool replacing = reader != nullptr && replace == Replace::whenLoaded;

    // Outside the sample lock: the track takes its own audio lock first, as its render does.
    if (replacing && isLoaded() && getLoadGeneration() == loadGeneration && onReplacing != nullptr)
        onReplacing();

    {
        const juce::ScopedLock sl (lock);

        if (generation.load (std::memory_order_acquire) != loadGeneration)
            return;

        if (replacing)
            reset();

        if (reader != nullptr)
        {
            const auto rate = reader->sampleRate;
            const auto channels = reader->numChannels;
            auto source = std::make_unique<juce::AudioFormatReaderSource> (reader.release(), true);
            source->setLooping (false);

            transport.setSource (source.get(), 0, nullptr, 0.0, 2);
            transport.start();
            previous = std::move (readerSource);
            readerSource = std::move (source);

            fileSampleRate = rate;
            length = readerSource->getTotalLength();
            numChannels = static_cast<uint8_t> (juce::jmin (2u, channels));
            file = loadedFile;
            name = loadedFile.getFileNameWithoutExtension();
            data = std::move (bytes);
            dataFile = loadedFile;
            dataGeneration.store (loadGeneration, std::memory_order_release);
            loaded.store (true, std::memory_order_release);
        }
    }

    postLoadFinished (loadGeneration);
}

void VLSample::postLoadFinished (uint32_t loadGeneration)
{
    notifications.post ({ VLNotification::Kind::sampleLoaded, trackIndex, loadGeneration });
}

void VLSample::handleLoadFinished (uint32_t loadGeneration)
{
    if (loadGeneration != getLoadGeneration())
        return;

    reportedGeneration = loadGeneration;
    // A failed load that kept the previous sample leaves it loaded: success is this load's own.
    const bool success = isLoaded() && getDataGeneration() == loadGeneration;
    juce::String fileName;

    {
        const juce::ScopedLock sl (lock);
        fileName = nameToReport.isNotEmpty() ? nameToReport : requestedFile.getFileName();

        // A failed load that kept the previous sample leaves that sample's file.
        if (! success)
            file = isLoaded() ? dataFile : juce::File();
    }

    listeners.call ([&] (Listener& l) { l.fileLoadComplete (this, success, fileName); });
}

void VLSample::handlePositionChanged (bool start)
{
    if (start)
        listeners.call ([this] (Listener& l) { l.startPositionChanged (this); });
    else
        listeners.call ([this] (Listener& l) { l.endPositionChanged (this); });
}

void VLSample::reset()
{
    // Freed once the lock is released: a large file takes a while to give back, and the audio
    // thread waits for this lock.
    VLInMemoryAudio::Bytes released;

    const juce::ScopedLock sl (lock);

    loaded = false;
    prepared = false;
    playing = false;
    transport.releaseResources();
    name = {};
    file = juce::File();
    length = 0;
    numChannels = 0;
    startPosition = 0.0;
    endPosition = 1.0;
    thumbnailPath.clear();
    released = std::move (data);
    dataFile = juce::File();
}

void VLSample::setStartPosition (double position, juce::NotificationType notification)
{
    {
        const juce::ScopedLock sl (lock);
        startPosition = clampFraction (position, 0.0, endPosition.load());
    }

    if (notification != juce::dontSendNotification)
        notifications.post ({ VLNotification::Kind::sampleStartChanged, trackIndex, 0 });
}

void VLSample::setEndPosition (double position, juce::NotificationType notification)
{
    {
        const juce::ScopedLock sl (lock);
        endPosition = clampFraction (position, startPosition.load(), 1.0);
    }

    if (notification != juce::dontSendNotification)
        notifications.post ({ VLNotification::Kind::sampleEndChanged, trackIndex, 0 });
}

void VLSample::prepareToPlay (int samplesPerBlockExpected, double sampleRate)
{
    const juce::ScopedLock sl (lock);
    transport.prepareToPlay (samplesPerBlockExpected, sampleRate);
    prepared = true;
}

void VLSample::releaseResources()
{
    prepared = false;
}

void VLSample::startNoteAt (juce::int64 readPosition, float gain)
{
    const juce::ScopedLock sl (lock);
    noteGain = gain;
    transport.setNextReadPosition (juce::jmax<juce::int64> (0, readPosition));
    playing = true;
}

void VLSample::stopNote()
{
    const juce::ScopedLock sl (lock);
    transport.setNextReadPosition (transport.getTotalLength());
}

void VLSample::getNextAudioBlock (const juce::AudioSourceChannelInfo& window)
{
    const juce::ScopedLock sl (lock);

    window.clearActiveBufferRegion();

    if (! (isLoaded() && isPrepared() && isPlaying()) || window.numSamples <= 0)
        return;

    const auto total = transport.getTotalLength();
    const auto p = transport.getNextReadPosition();
    const auto e = juce::roundToInt (endPosition.load() * static_cast<double> (total));

    if (p >= e)
        return;

    const auto left = e - p;
    const int toRender = (int) juce::jmin<juce::int64> (left, window.numSamples);
    transport.getNextAudioBlock ({ window.buffer, window.startSample, toRender });

    // The note's own gain from its first sample: a ramp from the previous note's gain would
    // colour the attack over a span that depends on where blocks happen to end.
    if (noteGain != 1.0f)
        window.buffer->applyGain (window.startSample, toRender, noteGain);

    // The last samples before the end position fade out, wherever the block boundaries fall:
    // the sample d before the end gets d / 16.
    const int fadeLength = 16;
    const int firstFaded = (int) juce::jmax<juce::int64> (0, left - fadeLength);

    for (int i = firstFaded; i < toRender; ++i)
    {
        const float gain = (float) (left - i) / (float) fadeLength;
        for (int c = 0; c < window.buffer->getNumChannels(); ++c)
            window.buffer->getWritePointer (c, window.startSample)[i] *= gain;
    }

    if (toRender == left)
        transport.setNextReadPosition (total);
}

juce::File VLSample::getFile() const
{
    const juce::ScopedLock sl (lock);
    return file;
}

juce::String VLSample::getName() const
{
    const juce::ScopedLock sl (lock);
    return name;
}

juce::File VLSample::getRequestedFile() const
{
    const juce::ScopedLock sl (lock);
    return requestedFile;
}
