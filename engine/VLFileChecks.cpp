#include "VLFileChecks.h"

#if ! JUCE_WINDOWS
 #include <sys/stat.h>
#endif

namespace VLFileChecks
{
    bool isTrulyAbsolute (const juce::String& path)
    {
       #if JUCE_WINDOWS
        return path.startsWith ("\\\\")
               || (path.length() > 2 && juce::CharacterFunctions::isLetter (path[0]) && path[1] == ':'
                   && (path[2] == '\\' || path[2] == '/'));
       #else
        return path.startsWithChar ('/');
       #endif
    }

    bool isUsableAudio (const juce::AudioFormatReader* reader)
    {
        return reader != nullptr && reader->numChannels > 0 && reader->lengthInSamples >= 0
               && reader->sampleRate >= minSampleRate && reader->sampleRate <= maxSampleRate;
    }

    bool isReadableRegularFile (const juce::File& file)
    {
        const auto path = file.getFullPathName();

        if (! isTrulyAbsolute (path))
            return false;

       #if JUCE_WINDOWS
        return file.existsAsFile();
       #else
        struct stat info {};
        return ::stat (path.toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode);
       #endif
    }
}
