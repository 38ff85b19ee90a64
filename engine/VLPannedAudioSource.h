#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// Plays a sample with resampling and a linear balance pan (a mono window is never panned).
class VLPannedAudioSource : public juce::ResamplingAudioSource
{
public:
    VLPannedAudioSource (juce::AudioSource* input, int numChannels);
    ~VLPannedAudioSource() override;

    void prepareToPlay (int samplesPerBlockExpected, double sampleRate) override;
    void getNextAudioBlock (const juce::AudioSourceChannelInfo& window) override;

    // [audio thread] A new note: forgets the resampling history and sets the ratio.
    void startNote (double ratio);

    float pan = 0.0f;

private:
    juce::AudioSource* const source;
    int capacity = 0;        // samples the resampler's buffer holds without growing
    bool unityRatio = false; // since the last note start: a plain copy gives the same samples

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLPannedAudioSource)
};
