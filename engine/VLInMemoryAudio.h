#pragma once

#include <functional>
#include <memory>

#include <juce_audio_formats/juce_audio_formats.h>

// Sample files are read whole into memory on a loader thread: the audio thread then only
// reads memory, never waits for the disk, and a file rewritten or cut short while it is
// loaded changes nothing that plays.
namespace VLInMemoryAudio
{
    // A drum sample or a preview is never near this; a larger file is refused, not read.
    constexpr juce::int64 maxFileBytes = juce::int64 (512) << 20;

    // Acceptance test for a reader that opened (the caller's idea of a usable file).
    using Acceptable = bool (*) (const juce::AudioFormatReader*);

    // [loader thread] Reads file into memory and opens a reader on those bytes with the first
    // registered format that accepts the file's name and yields a reader. nullptr when that
    // reader is not acceptable or none is found, for anything but a regular file of 1 to
    // maxFileBytes bytes, and as soon as stillWanted() turns false.
    std::unique_ptr<juce::AudioFormatReader> open (juce::AudioFormatManager& formats, const juce::File& file,
                                                   Acceptable acceptable, const std::function<bool()>& stillWanted);
}
