#pragma once

#include "VLTestHelpers.h"

#include "engine/VLProcessor.h"

namespace VLTest
{
    // A prepared processor at 48 kHz / 512 whose tracks play a loaded DC sample at unity gain.
    class EngineFixture : public ::testing::Test
    {
    protected:
        void SetUp() override { rig = std::make_unique<Rig> (48000.0, 512); }
        void TearDown() override { rig.reset(); }

        VLProcessor& processor() { return *rig->processor; }
        VLManager& manager() { return rig->processor->manager; }
        VLTrack& track (int i) { return manager().getTrack (i); }

        // Loads a DC file and sets track volume 100 (unity) so levels read directly.
        void loadDc (int trackIndex, float level = 0.5f, int channels = 1, double fileRate = 48000.0, int length = 48000)
        {
            const auto file = writeDcWav ("dc-" + juce::String (trackIndex) + "-" + juce::String (channels) + ".wav",
                                          channels, fileRate, length, level);
            ASSERT_TRUE (rig->loadSample (trackIndex, file));
            track (trackIndex).setVolume (100.0, false);
            // Re-preparing snaps the volume ramp, so levels read true from the first sample.
            processor().prepareToPlay (rig->sampleRate, rig->blockSize);
        }

        void setSteps (int trackIndex, std::initializer_list<int> active, VLTrack::Step step = { true, 0, 60, 127, 0 })
        {
            for (int i = 0; i < VLTrack::maxSteps; ++i)
                track (trackIndex).setStep ((uint8_t) i, VLTrack::Step());
            for (auto i : active)
                track (trackIndex).setStep ((uint8_t) i, step);
        }

        void setAllSteps (int trackIndex, VLTrack::Step step = { true, 0, 60, 127, 0 })
        {
            for (int i = 0; i < VLTrack::maxSteps; ++i)
                track (trackIndex).setStep ((uint8_t) i, step);
        }

        juce::AudioBuffer<float> play (int numSamples, int blockSize = 512)
        {
            rig->playHead.playing = true;
            return rig->render (numSamples, blockSize);
        }

        // Main bus left channel (index 0) and the first channel of track bus k (1..4).
        static int trackBusChannel (int bus) { return bus * 2; }

        std::unique_ptr<Rig> rig;
    };

    inline std::vector<int> expectedEvery (int first, int spacing, int count)
    {
        std::vector<int> v;
        for (int i = 0; i < count; ++i)
            v.push_back (first + i * spacing);
        return v;
    }

    inline std::vector<int> firstN (const std::vector<int>& v, size_t n)
    {
        return std::vector<int> (v.begin(), v.begin() + (long) std::min (n, v.size()));
    }
}
