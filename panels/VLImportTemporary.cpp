#include "VLImportTemporary.h"

#if ! JUCE_WINDOWS
 #include <fcntl.h>
 #include <sys/file.h>
 #include <sys/stat.h>
 #include <unistd.h>
#endif

namespace
{
    const juce::String prefix (".import-"), suffix (".part");

   #if ! JUCE_WINDOWS
    // The file at path is still the one open as handle: not removed or replaced meanwhile.
    bool isStillAt (int handle, const juce::File& file)
    {
        struct stat opened {}, named {};
        return ::fstat (handle, &opened) == 0 && opened.st_nlink > 0
               && ::lstat (file.getFullPathName().toRawUTF8(), &named) == 0
               && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
    }
   #endif
}

VLImportTemporary::VLImportTemporary (const juce::File& folder)
{
    // A cleaner of another instance may take a new file between its creation and its lock;
    // it is then gone, and another name is tried.
    for (int attempt = 0; attempt < 3 && file == juce::File(); ++attempt)
    {
        const auto candidate = folder.getChildFile (
            prefix + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()) + suffix);

       #if JUCE_WINDOWS
        // An open file cannot be deleted there: the stream that writes it is the lock.
        if (candidate.create().wasOk())
            file = candidate;
       #else
        const int h = ::open (candidate.getFullPathName().toRawUTF8(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);

        if (h < 0)
            continue;

        if (::flock (h, LOCK_EX | LOCK_NB) == 0 && isStillAt (h, candidate))
        {
            handle = h;
            file = candidate;
        }
        else
        {
            ::close (h);
        }
       #endif
    }
}

VLImportTemporary::~VLImportTemporary()
{
    // Removed while still locked, so no cleaner ever meets it unlocked.
    if (file != juce::File())
        file.deleteFile();

   #if ! JUCE_WINDOWS
    if (handle >= 0)
        ::close (handle);
   #endif
}

bool VLImportTemporary::isTemporaryName (const juce::String& name)
{
    if (! name.startsWith (prefix) || ! name.endsWith (suffix))
        return false;

    const auto hex = name.substring (prefix.length(), name.length() - suffix.length());
    return hex.isNotEmpty() && hex.length() <= 16 && hex.containsOnly ("0123456789abcdef");
}

void VLImportTemporary::removeAbandoned (const juce::File& folder)
{
    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, prefix + "*" + suffix,
                                                            juce::File::findFiles))
    {
        const auto candidate = entry.getFile();

        if (! isTemporaryName (candidate.getFileName()))
            continue;

       #if JUCE_WINDOWS
        candidate.deleteFile();
       #else
        // No link is followed and no FIFO waited on; only a lock nobody holds lets it go.
        const int h = ::open (candidate.getFullPathName().toRawUTF8(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);

        if (h < 0)
            continue;

        struct stat info {};

        if (::fstat (h, &info) == 0 && S_ISREG (info.st_mode) && ::flock (h, LOCK_EX | LOCK_NB) == 0
            && isStillAt (h, candidate))
            ::unlink (candidate.getFullPathName().toRawUTF8());

        ::close (h);
       #endif
    }
}
