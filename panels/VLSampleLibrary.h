#pragma once

#include <juce_core/juce_core.h>

// The sound library on disk as the sample browser sees it: which files it lists, which one it
// may delete and where an import writes. The User folder is the user's own: nothing here lists,
// deletes or writes anything outside it, whatever links or names it holds.
namespace VLSampleLibrary
{
    // True when the name matches one of the ";"-separated patterns ignoring case, so
    // "KICK.WAV" and "Snare.Aif" are samples on every platform.
    bool isAudioFileName (const juce::String& fileName, const juce::String& patterns);

    enum class Links
    {
        // Links are followed wherever they lead (a library installed elsewhere and linked in).
        follow,
        // Only regular files whose real place lies inside the folder: a link pointing out is
        // skipped, one pointing in is listed as its target, and linked folders are not entered.
        keepInside
    };

    // Every audio file below folder, subfolders included, sorted by full path ignoring case.
    juce::Array<juce::File> listAudioFiles (const juce::File& folder, const juce::String& patterns, Links links);

    // True when file is a regular file (not a link, not a folder) whose real place lies inside
    // folder: the only kind of file the browser deletes.
    bool isDeletable (const juce::File& file, const juce::File& folder);

    // Where an import of a file named sourceName lands, directly inside folder.
    struct ImportTarget
    {
        juce::File file;       // none when the name leaves nothing legal ("", "..", only separators)
        bool renamed = false;  // the source's own name could not be kept
    };

    // The source's own name wherever this platform allows it: an import of the same name
    // replaces that file. A name with a separator ("/" or "\\" on every platform), a control
    // character or too many bytes loses them; such a renamed import must never replace a file,
    // which may have come from another name (see moveToFreeName).
    ImportTarget importTarget (const juce::String& sourceName, const juce::File& folder);

    // Replaces (or creates) target with source in one step, so target is either whole and old
    // or whole and new, never missing. False, with both left as they were, when it cannot.
    bool replaceWith (const juce::File& target, const juce::File& source);

    // Moves source to target or, where a file (or anything else) has that name, to the first
    // free "name (2).ext", "name (3).ext", ... (the name cut short where the number would not
    // fit a name's bytes): it never replaces anything. The file it became, or none (source left
    // as it was) when it cannot.
    juce::File moveToFreeName (const juce::File& target, const juce::File& source);
}
