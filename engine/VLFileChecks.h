#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

namespace VLFileChecks
{
    // True only for an absolute path naming an existing regular file: a folder, a FIFO or a
    // device named like a sample must never reach a reader (it could block a worker forever).
    bool isReadableRegularFile (const juce::File& file);

    // A path that names a file wherever the program runs: not relative, and not starting with
    // "~" (which the framework would take from the environment).
    bool isTrulyAbsolute (const juce::String& path);

    // Sample rates a file may have. The player's buffers are sized for the fastest file at the
    // highest pitch, so a file outside these never reaches the audio thread.
    constexpr double minSampleRate = 1000.0;
    constexpr double maxSampleRate = 768000.0;

    // A reader with channels, a length that is not negative and a rate within the bounds.
    bool isUsableAudio (const juce::AudioFormatReader* reader);
}
