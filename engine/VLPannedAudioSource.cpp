#include "VLPannedAudioSource.h"

VLPannedAudioSource::VLPannedAudioSource (juce::AudioSource* input, int numChannels)
    : juce::ResamplingAudioSource (input, false, numChannels)
{
}

VLPannedAudioSource::~VLPannedAudioSource() = default;

void VLPannedAudioSource::getNextAudioBlock (const juce::AudioSourceChannelInfo& window)
{
    juce::ResamplingAudioSource::getNextAudioBlock (window);

    auto& buffer = *window.buffer;

    if (buffer.getNumChannels() != 2 || pan == 0.0f || buffer.hasBeenCleared())
        return;

    const int channel = pan > 0.0f ? 0 : 1;
    const float gain = pan > 0.0f ? 1.0f - pan : 1.0f + pan;

    if (gain <= 0.0f)
        buffer.clear (channel, window.startSample, window.numSamples);
    else
        buffer.applyGain (channel, window.startSample, window.numSamples, gain);
}
