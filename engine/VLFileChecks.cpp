#include "VLFileChecks.h"

#if ! JUCE_WINDOWS
 #include <sys/stat.h>
#endif

namespace VLFileChecks
{
    bool isReadableRegularFile (const juce::File& file)
    {
        const auto path = file.getFullPathName();

        if (path.isEmpty() || ! juce::File::isAbsolutePath (path))
            return false;

       #if JUCE_WINDOWS
        return file.existsAsFile();
       #else
        struct stat info {};
        return ::stat (path.toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode);
       #endif
    }

    bool isReadableRegularFile (const juce::String& path)
    {
        if (path.isEmpty() || ! juce::File::isAbsolutePath (path))
            return false;

        return isReadableRegularFile (juce::File (path));
    }
}
