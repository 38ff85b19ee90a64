#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// Plays a sample with resampling and a linear balance pan (a mono window is never panned).
class VLPannedAudioSource : public juce::ResamplingAudioSource
{
public:
    VLPannedAudioSource (juce::AudioSource* input, int numChannels);
    ~VLPannedAudioSource() override;

    void getNextAudioBlock (const juce::AudioSourceChannelInfo& window) override;

    float pan = 0.0f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLPannedAudioSource)
};
