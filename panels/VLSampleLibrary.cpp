#include "VLSampleLibrary.h"

#include <filesystem>
#include <set>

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

    juce::File importDestination (const juce::String& sourceName, const juce::File& folder)
    {
        const auto name = juce::File::createLegalFileName (sourceName);

        if (name.isEmpty() || name == "." || name == "..")
            return {};

        // Joined by hand: the framework would read a leading "~" as a home folder.
        const juce::File destination (folder.getFullPathName() + juce::File::getSeparatorString() + name);

        if (destination.getParentDirectory() != folder || destination.getFileName() != name)
            return {};

        return destination;
    }

    bool replaceWith (const juce::File& target, const juce::File& source)
    {
        // One rename: the old file stays whole until the new one takes its name.
        std::error_code error;
        fs::rename (toPath (source), toPath (target), error);
        return ! error;
    }
}
