#pragma once

#include <juce_core/juce_core.h>

namespace VLFileChecks
{
    // True only for an absolute path naming an existing regular file: a folder, a FIFO or a
    // device named like a sample must never reach a reader (it could block a worker forever).
    bool isReadableRegularFile (const juce::File& file);

    // A path that names a file wherever the program runs: not relative, and not starting with
    // "~" (which the framework would take from the environment).
    bool isTrulyAbsolute (const juce::String& path);
}
