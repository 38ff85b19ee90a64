#include "VLPannedAudioSource.h"

VLPannedAudioSource::VLPannedAudioSource (juce::AudioSource* input, int numChannels)
    : juce::ResamplingAudioSource (input, false, numChannels), source (input)
{
}

VLPannedAudioSource::~VLPannedAudioSource() = default;

void VLPannedAudioSource::prepareToPlay (int samplesPerBlockExpected, double sampleRate)
{
    juce::ResamplingAudioSource::prepareToPlay (samplesPerBlockExpected, sampleRate);
    capacity = juce::roundToInt (samplesPerBlockExpected * getResamplingRatio()) + 32;
}

void VLPannedAudioSource::startNote (double ratio)
{
    flushBuffers();
    setResamplingRatio (ratio);
    unityRatio = ratio == 1.0;
}

void VLPannedAudioSource::getNextAudioBlock (const juce::AudioSourceChannelInfo& window)
{
    if (unityRatio)
    {
        // At a ratio of exactly 1 from a flushed start the resampler only copies its input.
        source->getNextAudioBlock (window);
    }
    else
    {
        // Windows small enough that the resampler never outgrows (and never reallocates) its
        // buffer, whatever the pitch; a note start then only flushes a small buffer.
        const double ratio = juce::jmax (getResamplingRatio(), 1.0e-6);
        const int chunk = juce::jmax (1, (int) ((capacity - 16) / ratio));

        for (int done = 0; done < window.numSamples; done += chunk)
            juce::ResamplingAudioSource::getNextAudioBlock (
                { window.buffer, window.startSample + done, juce::jmin (chunk, window.numSamples - done) });
    }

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
