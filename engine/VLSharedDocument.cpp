#include "VLSharedDocument.h"

#include "VLStoredDocument.h"

#if ! JUCE_WINDOWS
 #include <fcntl.h>
 #include <sys/file.h>
 #include <sys/stat.h>
 #include <unistd.h>
#endif

namespace
{
    // An exclusive lock between processes on the folder that holds the documents. The folder
    // itself is locked (not a file in it): documents are replaced by renaming, which would
    // leave a lock on the old file behind, and no lock file is left lying around.
    class FolderLock
    {
    public:
        FolderLock (const juce::File& folder, int timeoutMs)
        {
            if (! folder.createDirectory())
                return;

           #if JUCE_WINDOWS
            lock = std::make_unique<juce::InterProcessLock> (
                "VelmorashenKorvanti-" + juce::String::toHexString (folder.getFullPathName().toLowerCase().hashCode64()));
            locked = lock->enter (timeoutMs);
           #else
            fd = ::open (folder.getFullPathName().toRawUTF8(), O_RDONLY | O_CLOEXEC);

            // Unreadable as a folder: go ahead unlocked, as on a file system without locks.
            if (fd < 0)
            {
                locked = true;
                return;
            }

            // Polled rather than blocking, so that a stuck process cannot hold the message thread.
            const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

            while (! (locked = ::flock (fd, LOCK_EX | LOCK_NB) == 0))
            {
                // A file system without such locks (some network shares) must not stop every
                // save: the change then goes ahead as it did before there was a lock.
                if (errno != EWOULDBLOCK && errno != EINTR)
                {
                    locked = true;
                    break;
                }

                if (juce::Time::getMillisecondCounter() >= deadline)
                    break;

                juce::Thread::sleep (2);
            }
           #endif
        }

        ~FolderLock()
        {
           #if JUCE_WINDOWS
            if (locked)
                lock->exit();
           #else
            if (fd >= 0)
                ::close (fd); // releases the lock
           #endif
        }

        // False when the folder cannot be made or another process held the lock past the timeout.
        bool isLocked() const noexcept { return locked; }

    private:
        bool locked = false;
       #if JUCE_WINDOWS
        std::unique_ptr<juce::InterProcessLock> lock;
       #else
        int fd = -1;
       #endif

        JUCE_DECLARE_NON_COPYABLE (FolderLock)
    };
}

//==============================================================================
VLSharedDocument::VLSharedDocument (const juce::File& f, Maker maker, KeptDamaged kept)
    : file (f), makeFresh (std::move (maker)), keptDamaged (std::move (kept))
{
}

bool VLSharedDocument::Stamp::operator== (const Stamp& other) const noexcept
{
    return std::equal (std::begin (values), std::end (values), std::begin (other.values));
}

VLSharedDocument::Stamp VLSharedDocument::stampOf (const juce::File& f)
{
    Stamp stamp;

   #if JUCE_WINDOWS
    if (f.existsAsFile())
    {
        stamp.values[0] = 1;
        stamp.values[1] = f.getSize();
        stamp.values[2] = f.getLastModificationTime().toMilliseconds();
        stamp.values[3] = f.getCreationTime().toMilliseconds();
    }
   #else
    struct stat info {};

    // Anything but a regular file reads as missing, and is stamped so.
    if (::stat (f.getFullPathName().toRawUTF8(), &info) == 0 && S_ISREG (info.st_mode))
    {
        stamp.values[0] = (juce::int64) info.st_ino;
        stamp.values[1] = (juce::int64) info.st_size;
       #if JUCE_MAC
        stamp.values[2] = (juce::int64) info.st_mtimespec.tv_sec * 1000000000 + info.st_mtimespec.tv_nsec;
        stamp.values[3] = (juce::int64) info.st_ctimespec.tv_sec * 1000000000 + info.st_ctimespec.tv_nsec;
       #else
        stamp.values[2] = (juce::int64) info.st_mtim.tv_sec * 1000000000 + info.st_mtim.tv_nsec;
        stamp.values[3] = (juce::int64) info.st_ctim.tv_sec * 1000000000 + info.st_ctim.tv_nsec;
       #endif
    }
   #endif

    return stamp;
}

bool VLSharedDocument::writeHeld()
{
    const bool written = VLStoredDocument::write (*document, file);
    seen = stampOf (file);
    return written;
}

bool VLSharedDocument::read()
{
    // Stamped before reading: a write landing meanwhile shows as a change at the next refresh.
    seen = stampOf (file);

    std::unique_ptr<juce::XmlElement> parsed;
    const auto result = VLStoredDocument::read (file, parsed, maxFileBytes);

    unkeptDamage = false;

    if (result == VLStoredDocument::Read::parsed)
    {
        const bool changed = document == nullptr || ! document->isEquivalentTo (parsed.get(), false);
        document = std::move (parsed);
        return changed;
    }

    const bool changed = document == nullptr;

    if (changed)
        document = makeFresh();
    else if (result == VLStoredDocument::Read::missing)
        return false; // the held document stays; the next change writes it

    const auto keptAs = result == VLStoredDocument::Read::damaged ? VLStoredDocument::keepDamaged (file) : juce::File();

    // A damaged file that could not be moved aside is never written over, now or by a change.
    unkeptDamage = result == VLStoredDocument::Read::damaged && keptAs == juce::File();

    if (! unkeptDamage)
        writeHeld();

    if (keptAs != juce::File())
        keptDamaged (keptAs);

    return changed;
}

bool VLSharedDocument::refresh()
{
    return ! (stampOf (file) == seen) && read();
}

VLSharedDocument::Outcome VLSharedDocument::change (const std::function<bool (juce::XmlElement&)>& apply)
{
    Outcome outcome;
    const FolderLock lock (file.getParentDirectory(), lockTimeoutMs);

    if (! lock.isLocked())
        return outcome;

    outcome.reread = refresh();

    if (document == nullptr || unkeptDamage)
        return outcome;

    auto next = std::make_unique<juce::XmlElement> (*document);

    if (! apply (*next) || ! VLStoredDocument::write (*next, file))
        return outcome;

    document = std::move (next);
    seen = stampOf (file);
    outcome.written = true;
    return outcome;
}
