#include "VLInMemoryAudio.h"

#include "VLFileChecks.h"

namespace VLInMemoryAudio
{
    namespace
    {
        constexpr size_t readChunkBytes = size_t (1) << 20;

        // Checks between chunks whether the load is still wanted.
        bool readFile (const juce::File& file, juce::MemoryBlock& data, const std::function<bool()>& stillWanted)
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
    }

    std::unique_ptr<juce::AudioFormatReader> open (juce::AudioFormatManager& formats, const juce::File& file,
                                                   Acceptable acceptable, const std::function<bool()>& stillWanted)
    {
        juce::MemoryBlock data;

        if (! readFile (file, data, stillWanted))
            return {};

        auto stream = std::make_unique<juce::MemoryInputStream> (std::move (data));

        for (int i = 0; i < formats.getNumKnownFormats(); ++i)
        {
            auto* format = formats.getKnownFormat (i);

            if (! format->canHandleFile (file))
                continue;

            // A format that fails leaves the stream to us, for the next one to try.
            stream->setPosition (0);
            std::unique_ptr<juce::AudioFormatReader> reader (format->createReaderFor (stream.get(), false));

            if (reader == nullptr)
                continue;

            stream.release(); // the reader owns the bytes now
            return acceptable (reader.get()) ? std::move (reader) : nullptr;
        }

        return {};
    }
}
