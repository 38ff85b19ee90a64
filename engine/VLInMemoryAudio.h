#pragma once

#include <functional>
#include <memory>

#include <juce_audio_formats/juce_audio_formats.h>

// Sample files are read whole into memory on a loader thread: the audio thread then only
// reads memory, never waits for the disk, and a file rewritten or cut short while it is
// loaded changes nothing that plays. The bytes are shared and never written again, so a
// second reader (the thumbnail's) can read them on another thread without a lock.
namespace VLInMemoryAudio
{
    // A drum sample or a preview is never near this; a larger file is refused, not read.
    constexpr juce::int64 maxFileBytes = juce::int64 (512) << 20;

    using Bytes = std::shared_ptr<const juce::MemoryBlock>;

    // Acceptance test for a reader that opened (the caller's idea of a usable file).
    using Acceptable = bool (*) (const juce::AudioFormatReader*);

    // [any thread] A regular file of 1 to maxFileBytes bytes: the only kind read takes.
    bool isReadable (const juce::File& file);

    // [loader thread] The whole file, or nullptr for anything isReadable refuses, a file that
    // does not read whole, and as soon as stillWanted() turns false.
    Bytes read (const juce::File& file, const std::function<bool()>& stillWanted);

    // [any thread] A reader on bytes (which it keeps alive), opened as a file named like
    // namedLike would be: see VLFileChecks::openAudio. nullptr for no bytes.
    std::unique_ptr<juce::AudioFormatReader> open (juce::AudioFormatManager& formats, const Bytes& bytes,
                                                   const juce::File& namedLike, Acceptable acceptable);

    // [loader thread] read, then open with the file's own name.
    std::unique_ptr<juce::AudioFormatReader> open (juce::AudioFormatManager& formats, const juce::File& file,
                                                   Acceptable acceptable, const std::function<bool()>& stillWanted);

    // [any thread] Whether a load of file, named like namedLike, would take it: what read and
    // open accept, checked from the file's size and header without reading it whole. An import
    // keeps only what this accepts.
    bool wouldLoad (juce::AudioFormatManager& formats, const juce::File& file, const juce::File& namedLike,
                    Acceptable acceptable);
}
