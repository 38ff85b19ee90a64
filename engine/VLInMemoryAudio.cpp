/*
 * Reads a sample file whole into a shared block and opens readers over those bytes. read checks
 * the file, then copies it in chunks, asking stillWanted before and after the copy and before each
 * chunk. open wraps the bytes in a stream that holds a reference to them, so the reader keeps them
 * alive. wouldLoad makes the same format choice on a plain file stream, so an import accepts what
 * a later load opens.
 */
#include "VLInMemoryAudio.h"

#include "VLFileChecks.h"

namespace VLInMemoryAudio
{
    namespace
    {
        // One MiB per read bounds how long a cancelled load keeps going: a 5 MiB file asks
        // stillWanted seven times.
        constexpr size_t readChunkBytes = size_t (1) << 20;

        // A stream over shared bytes that keeps them alive as long as it reads them.
        class SharedBytesStream : public juce::MemoryInputStream
        {
        public:
            explicit SharedBytesStream (Bytes b)
                : juce::MemoryInputStream (b->getData(), b->getSize(), false), bytes (std::move (b)) {}

        private:
            const Bytes bytes;
        };

        // A zero-byte file is refused; exactly maxFileBytes is allowed.
        bool isReadableSize (juce::int64 size) { return size > 0 && size <= maxFileBytes; }
    }

    bool isReadable (const juce::File& file)
    {
        return VLFileChecks::isReadableRegularFile (file) && isReadableSize (file.getSize());
    }

    Bytes read (const juce::File& file, const std::function<bool()>& stillWanted)
    {
        // A folder, a FIFO or a device named like a sample would block or fail a reader.
        if (! stillWanted() || ! VLFileChecks::isReadableRegularFile (file))
            return {};

        // The size is read once: a file that shrinks during the copy ends in a failed read and
        // yields nullptr, and one that grows is read only up to this size.
        const auto size = file.getSize();

        if (! isReadableSize (size))
            return {};

        juce::FileInputStream in (file);

        if (! in.openedOk())
            return {};

        auto data = std::make_shared<juce::MemoryBlock> ((size_t) size);
        auto* dest = static_cast<char*> (data->getData());

        for (size_t done = 0; done < (size_t) size;)
        {
            if (! stillWanted())
                return {};

            const auto wanted = juce::jmin (readChunkBytes, (size_t) size - done);
            // wanted is at most one MiB, so the int cast cannot overflow.
            const auto got = in.read (dest + done, (int) wanted);

            // An early end of file or a read error discards the partial copy.
            if (got <= 0)
                return {};

            done += (size_t) got;
        }

        if (! stillWanted())
            return {};

        return data;
    }

    std::unique_ptr<juce::AudioFormatReader> open (juce::AudioFormatManager& formats, const Bytes& bytes,
                                                   const juce::File& namedLike, Acceptable acceptable)
    {
        if (bytes == nullptr)
            return {};

        // Each call of the lambda makes a new stream sharing the same bytes; the captured
        // reference is used only while openAudio runs.
        return VLFileChecks::openAudio (formats, namedLike, [&bytes] { return std::make_unique<SharedBytesStream> (bytes); },
                                        acceptable);
    }

    std::unique_ptr<juce::AudioFormatReader> open (juce::AudioFormatManager& formats, const juce::File& file,
                                                   Acceptable acceptable, const std::function<bool()>& stillWanted)
    {
        return open (formats, read (file, stillWanted), file, acceptable);
    }

    bool wouldLoad (juce::AudioFormatManager& formats, const juce::File& file, const juce::File& namedLike,
                    Acceptable acceptable)
    {
        // The size and regular-file checks of read come first, so wouldLoad refuses what read
        // would refuse.
        if (! isReadable (file))
            return false;

        return VLFileChecks::openAudio (formats, namedLike, [&file] { return std::make_unique<juce::FileInputStream> (file); },
                                        acceptable) != nullptr;
    }
}
