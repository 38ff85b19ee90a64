#pragma once

#include <functional>
#include <memory>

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

    // A reader on the streams openStream makes, by the first registered format that takes
    // namedLike's extension and yields a reader; nullptr when that reader is not acceptable or
    // no format yields one. Loads and the import's check share it, so an import keeps only
    // what a load will open.
    std::unique_ptr<juce::AudioFormatReader> openAudio (juce::AudioFormatManager& formats, const juce::File& namedLike,
                                                        const std::function<std::unique_ptr<juce::InputStream>()>& openStream,
                                                        bool (*acceptable) (const juce::AudioFormatReader*));
}
