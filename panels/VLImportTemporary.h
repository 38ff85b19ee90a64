#pragma once

#include <juce_core/juce_core.h>

// The hidden file an import copies into before it takes its place in the User folder:
// ".import-<hex>.part". It is locked for as long as this object lives, so that a temporary
// no process holds is one whose import died (a crash, a kill) and may be removed; a lock
// goes with its process, however that ends. Worker or message thread.
class VLImportTemporary
{
public:
    // Creates a new, empty, locked temporary in folder; getFile() is none when it cannot.
    explicit VLImportTemporary (const juce::File& folder);
    // Removes the temporary unless it was moved away, then lets the lock go.
    ~VLImportTemporary();

    const juce::File& getFile() const noexcept { return file; }

    // True for the names this program gives its temporaries (and gave them before it locked them).
    static bool isTemporaryName (const juce::String& name);

    // Removes every temporary directly inside folder that no process holds: none that an
    // import of this or another instance still writes.
    static void removeAbandoned (const juce::File& folder);

private:
    juce::File file;
    int handle = -1;

    JUCE_DECLARE_NON_COPYABLE (VLImportTemporary)
};
