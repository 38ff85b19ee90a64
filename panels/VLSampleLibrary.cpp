#include "VLSampleLibrary.h"

#include <filesystem>
#include <set>

#if JUCE_LINUX
 #include <cerrno>
 #include <cstdio>
 #include <fcntl.h>
#endif

namespace fs = std::filesystem;

namespace
{
    fs::path toPath (const juce::File& file)
    {
       #if JUCE_WINDOWS
        return fs::path (file.getFullPathName().toWideCharPointer());
       #else
        return fs::path (file.getFullPathName().toStdString());
       #endif
    }

    juce::File toFile (const fs::path& path)
    {
       #if JUCE_WINDOWS
        return juce::File (juce::String (path.wstring().c_str()));
       #else
        return juce::File (juce::String::fromUTF8 (path.c_str()));
       #endif
    }

    // The path of `path` below `root` (both real, without links), or empty when it lies elsewhere.
    fs::path relativeInside (const fs::path& path, const fs::path& root)
    {
        auto relative = path.lexically_relative (root);

        if (relative.empty() || relative == "." || *relative.begin() == "..")
            return {};

        return relative;
    }

    bool isRegularFile (const fs::path& path)
    {
        std::error_code error;
        return fs::is_regular_file (fs::status (path, error));
    }

    // The longest name the usual file systems take, in UTF-8 bytes; a shortened name keeps room
    // for the " (n)" that makes it free.
    constexpr int maxNameBytes = 255;
    constexpr int freeNameRoom = 8;
    constexpr int maxFreeNameTries = 999;

    // What would make a name leave the folder or break it: separators of every platform
    // (the folder may be shared with another), control characters, and this platform's own.
    bool isForbiddenInName (juce::juce_wchar c)
    {
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\')
            return true;

       #if JUCE_WINDOWS
        return juce::String ("<>:\"|?*").containsChar (c);
       #else
        return false;
       #endif
    }

    // stem + tail, the stem cut at its end, whole characters at a time, until the whole takes at
    // most maxBytes of UTF-8; none when no stem is left.
    juce::String fitted (juce::String stem, const juce::String& tail, int maxBytes)
    {
        while (stem.isNotEmpty() && (stem + tail).getNumBytesAsUTF8() > (size_t) maxBytes)
            stem = stem.dropLastCharacters (1);

        return stem.isEmpty() ? juce::String() : stem + tail;
    }

    // The name cut at the end of its stem until it fits, its extension kept.
    juce::String shortened (const juce::String& name)
    {
        const auto dot = name.lastIndexOfChar ('.');
        const auto extension = dot > 0 && name.length() - dot <= 16 ? name.substring (dot) : juce::String();
        return fitted (name.dropLastCharacters (extension.length()), extension, maxNameBytes - freeNameRoom);
    }

    // Joined by hand: the framework would read a name with a leading "~" as a home folder.
    juce::File childOf (const juce::File& folder, const juce::String& name)
    {
        return juce::File (folder.getFullPathName() + juce::File::getSeparatorString() + name);
    }

    enum class Move
    {
        moved,
        taken, // something has the target's name
        failed
    };

    // One rename that never replaces: even another instance placing a file at the same moment
    // cannot be overwritten.
    Move moveUnlessTaken (const juce::File& target, const juce::File& source)
    {
       #if JUCE_LINUX
        if (::renameat2 (AT_FDCWD, source.getFullPathName().toRawUTF8(), AT_FDCWD,
                         target.getFullPathName().toRawUTF8(), RENAME_NOREPLACE) == 0)
            return Move::moved;

        if (errno == EEXIST)
            return Move::taken;

        if (errno != EINVAL && errno != ENOSYS)
            return Move::failed;
       #endif

        // Elsewhere, or on a file system without such a rename: a look just before it.
        std::error_code error;

        if (fs::exists (fs::symlink_status (toPath (target), error)))
            return Move::taken;

        fs::rename (toPath (source), toPath (target), error);
        return error ? Move::failed : Move::moved;
    }
}

namespace VLSampleLibrary
{
    bool isAudioFileName (const juce::String& fileName, const juce::String& patterns)
    {
        for (const auto& pattern : juce::StringArray::fromTokens (patterns, ";", {}))
            if (pattern.isNotEmpty() && fileName.matchesWildcard (pattern.trim(), true))
                return true;

        return false;
    }

    juce::Array<juce::File> listAudioFiles (const juce::File& folder, const juce::String& patterns, Links links)
    {
        std::error_code error;
        const auto root = toPath (folder);
        const auto realRoot = fs::canonical (root, error);

        if (error || ! fs::is_directory (realRoot, error))
            return {};

        std::set<fs::path> found;
        std::set<fs::path> entered { realRoot };
        const auto options = fs::directory_options::skip_permission_denied
                           | (links == Links::follow ? fs::directory_options::follow_directory_symlink
                                                     : fs::directory_options::none);

        for (fs::recursive_directory_iterator it (root, options, error), end; ! error && it != end; it.increment (error))
        {
            const auto& entry = *it;
            std::error_code entryError;

            if (entry.is_directory (entryError))
            {
                // A folder reached a second way (a loop of links, or a link to a folder seen
                // already) is not walked again.
                if (! entered.insert (fs::canonical (entry.path(), entryError)).second)
                    it.disable_recursion_pending();

                continue;
            }

            if (! isAudioFileName (toFile (entry.path()).getFileName(), patterns))
                continue;

            if (links == Links::follow || ! entry.is_symlink (entryError))
            {
                if (isRegularFile (entry.path()))
                    found.insert (entry.path());

                continue;
            }

            const auto target = fs::canonical (entry.path(), entryError);
            const auto inside = entryError ? fs::path() : relativeInside (target, realRoot);

            if (! inside.empty() && isRegularFile (target) && isAudioFileName (toFile (target).getFileName(), patterns))
                found.insert (root / inside);
        }

        juce::Array<juce::File> files;
        for (const auto& path : found)
            files.add (toFile (path));

        std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b)
        {
            return a.getFullPathName().compareIgnoreCase (b.getFullPathName()) < 0;
        });

        return files;
    }

    bool isDeletable (const juce::File& file, const juce::File& folder)
    {
        std::error_code error;
        const auto path = toPath (file);

        if (! fs::is_regular_file (fs::symlink_status (path, error)))
            return false;

        const auto realFile = fs::canonical (path, error);
        if (error)
            return false;

        const auto realRoot = fs::canonical (toPath (folder), error);
        return ! error && ! relativeInside (realFile, realRoot).empty();
    }

    ImportTarget importTarget (const juce::String& sourceName, const juce::File& folder)
    {
        juce::String name;

        for (auto p = sourceName.getCharPointer(); ! p.isEmpty();)
            if (const auto c = p.getAndAdvance(); ! isForbiddenInName (c))
                name += juce::String::charToString (c);

       #if JUCE_WINDOWS
        name = name.trimCharactersAtEnd (". ");
       #endif

        bool renamed = name != sourceName;

        if (name.getNumBytesAsUTF8() > (size_t) maxNameBytes)
        {
            name = shortened (name);
            renamed = true;
        }

        if (name.isEmpty() || name == "." || name == "..")
            return {};

        const auto destination = childOf (folder, name);

        if (destination.getParentDirectory() != folder || destination.getFileName() != name)
            return {};

        return { destination, renamed };
    }

    bool replaceWith (const juce::File& target, const juce::File& source)
    {
        // One rename: the old file stays whole until the new one takes its name.
        std::error_code error;
        fs::rename (toPath (source), toPath (target), error);
        return ! error;
    }

    juce::File moveToFreeName (const juce::File& target, const juce::File& source)
    {
        const auto folder = target.getParentDirectory();
        const auto stem = target.getFileNameWithoutExtension(), extension = target.getFileExtension();

        for (int n = 1; n <= maxFreeNameTries; ++n)
        {
            // A name near the limit gives up the end of its stem to the number.
            const auto name = n == 1 ? target.getFileName() : fitted (stem, " (" + juce::String (n) + ")" + extension, maxNameBytes);

            if (name.isEmpty())
                return {};

            const auto candidate = childOf (folder, name);
            const auto moved = moveUnlessTaken (candidate, source);

            if (moved == Move::moved)
                return candidate;

            if (moved == Move::failed)
                return {};
        }

        return {};
    }
}
