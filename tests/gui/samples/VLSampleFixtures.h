#pragma once

// Sound libraries for the sample browser's tests and pictures: short decaying tones in the
// Factory and User folders of the test HOME, in subfolders and with names of every case.
#include "gui/support/VLGuiBench.h"

// Readable failures.
namespace juce
{
    inline void PrintTo (const StringArray& a, std::ostream* os) { *os << "{ " << a.joinIntoString (" | ") << " }"; }
    inline void PrintTo (const MemoryBlock& m, std::ostream* os) { *os << m.getSize() << " bytes"; }
}

namespace VLTest::SampleFixtures
{
    // A short mono tone that fades out: a plausible drum hit, quick to write and load.
    inline juce::File writeHit (const juce::File& file, float hz = 110.0f, int numSamples = 4800,
                                AudioFileType type = AudioFileType::wav)
    {
        return writeAudioFile (file, type, 1, 48000.0, numSamples, [=] (int, int i)
        {
            const auto t = (float) i / 48000.0f;
            return 0.5f * std::exp (-t * 30.0f) * std::sin (juce::MathConstants<float>::twoPi * hz * t);
        });
    }

    // Relative paths with their tone, written below folder.
    inline juce::Array<juce::File> fill (const juce::File& folder, std::initializer_list<const char*> paths)
    {
        juce::Array<juce::File> written;
        float hz = 80.0f;

        for (const auto* path : paths)
        {
            const auto file = folder.getChildFile (path);
            written.add (writeHit (file, hz, 4800, file.hasFileExtension ("aif;aiff") ? AudioFileType::aiff
                                                                                      : AudioFileType::wav));
            hz *= 1.3f;
        }

        return written;
    }
}
