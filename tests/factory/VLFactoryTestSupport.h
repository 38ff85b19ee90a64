#pragma once

#include "support/VLEngineFixture.h"

#include <cstdlib>

// What the factory tests share: where the script, the build and the library are, running a
// script, and reading a sound back.
namespace VLFactoryTest
{
    inline juce::File sourceFolder() { return juce::File (KORVANTI_SOURCE_DIR); }
    inline juce::File builtLibrary() { return juce::File (KORVANTI_FACTORY_DIR); }
    inline juce::File builtBundle() { return juce::File (KORVANTI_VST3_BUNDLE); }

    // The kinds of sound and how many of each the library holds at least.
    struct Kind { const char* folder; int atLeast; };
    inline const std::vector<Kind>& kinds()
    {
        static const std::vector<Kind> k = { { "Kicks", 4 }, { "Snares", 3 }, { "Claps", 2 }, { "Rims", 2 },
                                             { "Hats Closed", 2 }, { "Hats Open", 2 }, { "Toms", 3 },
                                             { "Cymbals", 2 }, { "Percussion", 5 } };
        return k;
    }

    // Every file below root, by path relative to it, sorted as the sample browser sorts.
    inline juce::StringArray relativeFiles (const juce::File& root)
    {
        juce::StringArray names;
        for (const auto& f : root.findChildFiles (juce::File::findFiles, true, "*", juce::File::FollowSymlinks::no))
            names.add (f.getRelativePathFrom (root));
        names.sort (true);
        return names;
    }

    struct Run
    {
        int exitCode = -1;
        juce::String output;
    };

    // Runs a program with this process's environment (HOME is the test's) and waits for it.
    inline Run run (const juce::StringArray& command, int timeoutMs = 100000)
    {
        juce::ChildProcess process;
        Run result;
        if (! process.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
            return result;
        result.output = process.readAllProcessOutput();
        if (process.waitForProcessToFinish (timeoutMs))
            result.exitCode = (int) process.getExitCode();
        else
            process.kill();
        return result;
    }

    inline Run makeLibrary (const juce::File& folder)
    {
        return run ({ KORVANTI_PYTHON, sourceFolder().getChildFile ("scripts/make_factory.py").getFullPathName(),
                      folder.getFullPathName() });
    }

    // scripts/install.sh on what this build made, never building.
    inline Run install (juce::StringArray options = {})
    {
        ::setenv ("KORVANTI_BUILD_DIR", KORVANTI_BUILD_DIR, 1);
        juce::StringArray command { "bash", sourceFolder().getChildFile ("scripts/install.sh").getFullPathName(),
                                    "--no-build" };
        command.addArray (options);
        return run (command);
    }

    // Points HOME somewhere else for a while: the program finds its folders below HOME.
    struct ScopedHome
    {
        explicit ScopedHome (const juce::File& home) : previous (juce::SystemStats::getEnvironmentVariable ("HOME", {}))
        {
            home.createDirectory();
            ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
        }
        ~ScopedHome() { ::setenv ("HOME", previous.toRawUTF8(), 1); }

        const juce::String previous;
    };

    struct Sound
    {
        juce::File file;
        double sampleRate = 0.0;
        int bitsPerSample = 0;
        bool floatingPoint = false;
        juce::AudioBuffer<float> audio;

        float peak() const { return audio.getMagnitude (0, audio.getNumSamples()); }
        // The first sample louder than -60 dB below the peak: where the hit starts.
        int onset() const
        {
            int first = audio.getNumSamples();
            for (int c = 0; c < audio.getNumChannels(); ++c)
                first = juce::jmin (first, VLTest::firstOnset (audio, c, 0, peak() * 0.001f));
            return first;
        }
    };

    inline Sound readSound (const juce::File& file)
    {
        juce::AudioFormatManager formats;
        formats.registerBasicFormats();
        Sound sound;
        sound.file = file;
        std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
        if (reader == nullptr)
            return sound;
        sound.sampleRate = reader->sampleRate;
        sound.bitsPerSample = (int) reader->bitsPerSample;
        sound.floatingPoint = reader->usesFloatingPointData;
        sound.audio.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);
        reader->read (&sound.audio, 0, (int) reader->lengthInSamples, 0, true, true);
        return sound;
    }

    inline std::vector<Sound> builtSounds()
    {
        std::vector<Sound> sounds;
        for (const auto& name : relativeFiles (builtLibrary()))
            sounds.push_back (readSound (builtLibrary().getChildFile (name)));
        return sounds;
    }

    // The sound as a track plays it on a step at this gain, on both sides: every note fades in
    // over the track's crossfade, so that a note cut short never clicks.
    inline juce::AudioBuffer<float> asPlayed (const Sound& sound, float gain = 1.0f)
    {
        const auto& in = sound.audio;
        juce::AudioBuffer<float> out (2, in.getNumSamples());
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < in.getNumSamples(); ++i)
                out.setSample (c, i, gain * in.getSample (juce::jmin (c, in.getNumChannels() - 1), i)
                                         * juce::jmin (1.0f, (float) i / (float) VLTrack::crossfadeLength));
        return out;
    }

    // The largest difference between a rendered channel from `at` on and a sound as played.
    inline float differenceFrom (const juce::AudioBuffer<float>& out, int channel, int at,
                                 const juce::AudioBuffer<float>& played, int from = 0, int count = -1)
    {
        const int c = channel % 2;
        const int end = count < 0 ? played.getNumSamples() : juce::jmin (played.getNumSamples(), from + count);
        float worst = 0.0f;
        for (int i = from; i < end; ++i)
            worst = juce::jmax (worst, std::abs (out.getSample (channel, at + i) - played.getSample (c, i)));
        return worst;
    }

    inline float decibels (float gain) { return juce::Decibels::gainToDecibels (gain, -200.0f); }
}
