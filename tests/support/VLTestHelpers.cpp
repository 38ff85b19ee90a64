/*
 * Support for the tests: a home folder from HOME, waits scaled by a build setting, pumping the
 * message loop for a time or until a condition, writing audio files, a play head that reports
 * chosen fields, and a Rig that prepares a processor and renders it block by block. Each Rig
 * enters its processor in a shared list on construction and leaves it before release, and pumpFor
 * delivers the pending notifications of every processor in that list. Sample loading waits on a
 * listener through the same pumping, and the onset helpers read threshold crossings from rendered
 * buffers.
 */
#include "VLTestHelpers.h"

#include "engine/VLProcessor.h"

namespace VLTest
{
    juce::File getTestHome()
    {
        return juce::File (juce::SystemStats::getEnvironmentVariable ("HOME", {}));
    }

    int waitScale()
    {
        // The build's scale, at least 1, so a zero or negative setting does not shorten or cancel
        // waits.
        return juce::jmax (1, KORVANTI_TEST_WAIT_SCALE);
    }

    int scaledMs (int milliseconds)
    {
        // With a scale of 3, 200 ms becomes 600 ms.
        return milliseconds * waitScale();
    }

    void endTest (const juce::String& why)
    {
        throw TestEnded (why.toStdString());
    }

    bool pumpUntil (const std::function<bool()>& cond, int timeoutMs)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) scaledMs (timeoutMs);

        while (! cond())
        {
            // After the deadline the condition is checked once more, so one met during the last
            // dispatch still counts.
            if (juce::Time::getMillisecondCounter() > end)
                return cond();

            // Short slices of the message loop keep the condition checked about every 5 ms.
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        }

        return true;
    }

    void pumpUntilOrEnd (const std::function<bool()>& cond, const juce::String& what, int timeoutMs)
    {
        // The reported wait is the scaled one, the time actually spent.
        if (! pumpUntil (cond, timeoutMs))
            endTest ("waited " + juce::String (scaledMs (timeoutMs)) + " ms for " + what);
    }

    namespace
    {
        // Processors of live rigs: pumpFor hands over their pending notifications even when a
        // busy machine has not run the delivery timer within the pumped time.
        std::vector<VLProcessor*>& liveProcessors()
        {
            // Raw pointers owned by the Rigs; each Rig removes its own entry before its processor
            // goes.
            static std::vector<VLProcessor*> processors;
            return processors;
        }
    }

    void pumpFor (int milliseconds)
    {
        // The full time is pumped first; the hand-over below only follows it.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);

        // Twice: a delivered notification may post another (a fast-preset load, say).
        for (int pass = 0; pass < 2; ++pass)
            for (auto* processor : liveProcessors())
                processor->manager.deliverPendingNotifications();
    }

    juce::File writeAudioFile (const juce::File& file, AudioFileType type, int numChannels, double sampleRate,
                               int numSamples, const std::function<float (int, int)>& value, int bitsPerSample)
    {
        // Any old file goes first, so a shorter new one leaves no stale bytes at the end.
        file.deleteFile();
        file.getParentDirectory().createDirectory();

        std::unique_ptr<juce::AudioFormat> format;
        if (type == AudioFileType::wav)
            format = std::make_unique<juce::WavAudioFormat>();
        else
            format = std::make_unique<juce::AiffAudioFormat>();

        juce::AudioBuffer<float> data (numChannels, numSamples);
        for (int c = 0; c < numChannels; ++c)
            for (int i = 0; i < numSamples; ++i)
                data.setSample (c, i, value (c, i));

        // An empty File is returned when the stream or writer cannot be made.
        auto stream = file.createOutputStream();
        if (stream == nullptr)
            return {};

        std::unique_ptr<juce::AudioFormatWriter> writer (
            format->createWriterFor (stream.get(), sampleRate, (unsigned int) numChannels, bitsPerSample, {}, 0));

        if (writer == nullptr)
            return {};

        // The writer owns the stream once it exists, so the unique pointer lets go of it here; had
        // the writer failed, the stream would still be freed on return.
        stream.release();
        writer->writeFromAudioSampleBuffer (data, 0, numSamples);
        // Destroying the writer finishes and closes the file before its path is returned.
        writer.reset();
        return file;
    }

    juce::File writeDcWav (const juce::String& name, int numChannels, double sampleRate, int numSamples, float level)
    {
        // Every sample of every channel holds the same level, under the fixtures folder in the
        // test home.
        return writeAudioFile (getTestHome().getChildFile ("fixtures").getChildFile (name), AudioFileType::wav, numChannels,
                               sampleRate, numSamples, [level] (int, int) { return level; });
    }

    juce::Optional<juce::AudioPlayHead::PositionInfo> TestPlayHead::getPosition() const
    {
        // Only the fields the play head is set to report are filled; the rest stay unset.
        PositionInfo info;
        info.setIsPlaying (playing);

        if (reportsBpm)
            info.setBpm (bpm);

        if (reportsPosition)
            info.setTimeInSamples (timeInSamples);

        if (ppqPosition.hasValue())
            info.setPpqPosition (*ppqPosition);

        return info;
    }

    // The processor is listed, given the play head and told its rate before it is prepared, so
    // preparation sees them.
    Rig::Rig (double rate, int block) : processor (std::make_unique<VLProcessor>()), sampleRate (rate), blockSize (block)
    {
        liveProcessors().push_back (processor.get());
        processor->setPlayHead (&playHead);
        processor->setRateAndBufferSizeDetails (rate, block);
        processor->prepareToPlay (rate, block);
    }

    Rig::~Rig()
    {
        auto& live = liveProcessors();
        // Unlisted before release, so pumpFor never reaches a processor being torn down.
        live.erase (std::remove (live.begin(), live.end(), processor.get()), live.end());
        processor->releaseResources();
        processor.reset();
    }

    void Rig::processOnce (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
    {
        // Hosts hold the callback lock around every block.
        const juce::ScopedLock sl (processor->getCallbackLock());
        processor->processBlock (buffer, midi);
    }

    juce::AudioBuffer<float> Rig::render (int numSamples, int block, juce::MidiBuffer* midiForFirstBlock)
    {
        // A block size of zero or less means the rig's own.
        if (block <= 0)
            block = blockSize;

        const int channels = processor->getTotalNumOutputChannels();
        juce::AudioBuffer<float> out (channels, numSamples);
        out.clear();
        juce::AudioBuffer<float> buffer (channels, block);

        // The last block may be shorter: 1000 samples in blocks of 512 give 512, then 488.
        for (int done = 0; done < numSamples; done += block)
        {
            const int n = juce::jmin (block, numSamples - done);
            buffer.setSize (channels, n, false, false, true);

            juce::MidiBuffer midi;
            // MIDI goes into the first block only; later blocks get an empty buffer.
            if (done == 0 && midiForFirstBlock != nullptr)
                midi = *midiForFirstBlock;

            processOnce (buffer, midi);

            for (int c = 0; c < channels; ++c)
                out.copyFrom (c, done, buffer, c, 0, n);

            // Time advances only while playing, by the samples just rendered, so the next block's
            // position follows on.
            if (playHead.playing)
                playHead.timeInSamples += n;
        }

        return out;
    }

    bool loadSample (VLManager& manager, int track, const juce::File& file)
    {
        struct Waiter : VLSample::Listener
        {
            void fileLoadComplete (VLSample*, bool ok, juce::String) override { done = true; success = ok; }
            void fileCleared (VLSample*) override {}
            bool done = false, success = false;
        } waiter;

        auto& sample = *manager.getTrack (track).sample;
        // The listener is added before the load starts, so a load that completes at once is not
        // missed.
        sample.listeners.add (&waiter);
        manager.getTrack (track).loadSample (file);
        // On a timeout done stays false and so does success; the listener is removed either way
        // before the local waiter ends.
        pumpUntil ([&] { return waiter.done; });
        sample.listeners.remove (&waiter);
        return waiter.success;
    }

    bool Rig::loadSample (int track, const juce::File& file)
    {
        return VLTest::loadSample (processor->manager, track, file);
    }

    int firstOnset (const juce::AudioBuffer<float>& buffer, int channel, int from, float threshold)
    {
        const auto* data = buffer.getReadPointer (channel);
        // The search starts at the given index, or 0 if it is negative; -1 means no sample exceeds
        // the threshold.
        for (int i = juce::jmax (0, from); i < buffer.getNumSamples(); ++i)
            if (std::abs (data[i]) > threshold)
                return i;
        return -1;
    }

    std::vector<int> onsets (const juce::AudioBuffer<float>& buffer, int channel, float threshold)
    {
        std::vector<int> result;
        const auto* data = buffer.getReadPointer (channel);
        bool sounding = false;

        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const bool loud = std::abs (data[i]) > threshold;
            // Only rising edges count: levels 0, 0, 1, 1, 0, 1 with a threshold of 0.5 give onsets
            // 2 and 5.
            if (loud && ! sounding)
                result.push_back (i);
            sounding = loud;
        }

        return result;
    }
}
