/*
 * Path, file and reader checks shared by sample loading and import. isReadableRegularFile first
 * requires an absolute path, then a regular file. openAudio tries the registered formats in order,
 * picking them by extension and opening a fresh stream for each one tried. The caller's acceptance
 * test decides on the first reader any format yields.
 */
#include "VLFileChecks.h"

#if ! JUCE_WINDOWS
 #include <sys/stat.h>
#endif

namespace VLFileChecks
{
    bool isTrulyAbsolute (const juce::String& path)
    {
       #if JUCE_WINDOWS
        // A "\\" network path, or a drive letter, colon and separator: "C:/a" passes, while "C:a"
        // (drive-relative) and "C:" fail.
        return path.startsWith ("\\\\")
               || (path.length() > 2 && juce::CharacterFunctions::isLetter (path[0]) && path[1] == ':'
                   && (path[2] == '\\' || path[2] == '/'));
       #else
        // "~/x" and "x/y" fail here.
        return path.startsWithChar ('/');
       #endif
    }

    bool isUsableAudio (const juce::AudioFormatReader* reader)
    {
        // A length of zero samples passes, and both rate bounds are inclusive.
        return reader != nullptr && reader->numChannels > 0 && reader->lengthInSamples >= 0
               && reader->sampleRate >= minSampleRate && reader->sampleRate <= maxSampleRate;
    }

    bool isReadableRegularFile (const juce::File& file)
    {
        const auto path = file.getFullPathName();

        if (! isTrulyAbsolute (path))
            return false;

       #if JUCE_WINDOWS
        // On Windows the test is only that the path exists and is not a folder.
        return file.existsAsFile();
       #else
        struct stat info {};
        // stat follows links, so a link to a regular file passes; a failed stat gives false.
        return ::stat (path.toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode);
       #endif
    }

    std::unique_ptr<juce::AudioFormatReader> openAudio (juce::AudioFormatManager& formats, const juce::File& namedLike,
                                                        const std::function<std::unique_ptr<juce::InputStream>()>& openStream,
                                                        bool (*acceptable) (const juce::AudioFormatReader*))
    {
        for (int i = 0; i < formats.getNumKnownFormats(); ++i)
        {
            auto* format = formats.getKnownFormat (i);

            if (! format->canHandleFile (namedLike))
                continue;

            // A null stream ends the search; no later format is tried.
            auto stream = openStream();

            if (stream == nullptr)
                return {};

            // A format that fails leaves the stream to us; one that succeeds owns it.
            std::unique_ptr<juce::AudioFormatReader> reader (format->createReaderFor (stream.get(), false));

            if (reader == nullptr)
                continue;

            // The reader now owns the stream, so the unique_ptr must not delete it.
            stream.release();
            // An unacceptable reader also ends the search: later formats do not get a turn.
            return acceptable (reader.get()) ? std::move (reader) : nullptr;
        }

        return {};
    }
}
