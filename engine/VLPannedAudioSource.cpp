#include "VLPannedAudioSource.h"

#include "VLFileChecks.h"
#include "VLSample.h"

VLPannedAudioSource::VLPannedAudioSource (VLSample* s, int numChannels)
    : juce::ResamplingAudioSource (s, false, numChannels), sample (s)
{
}

VLPannedAudioSource::~VLPannedAudioSource() = default;

void VLPannedAudioSource::prepareToPlay (int samplesPerBlockExpected, double sampleRate)
{
    // Room for one output sample of the largest ratio: the fastest file at the highest pitch.
    // Rendering in pieces then never makes the resampler grow its buffer on the audio thread.
    const double largestRatio = VLFileChecks::maxSampleRate / juce::jmax (1.0, sampleRate) * std::pow (2.0, 67.0 / 12.0);
    samplesPerBlockExpected = juce::jmax (samplesPerBlockExpected, (int) std::ceil (largestRatio) + 16);

    // Prepared at the sounding note's own ratio, so that a host re-preparing mid-note leaves
    // its pitch alone; the block is scaled so that the buffer holds the same either way.
    const double ratio = getResamplingRatio() > 0.0 ? getResamplingRatio() : 1.0;
    const int scaledBlock = (int) std::ceil (samplesPerBlockExpected / ratio);
    juce::ResamplingAudioSource::prepareToPlay (scaledBlock, sampleRate);
    capacity = juce::roundToInt (scaledBlock * ratio) + 32;

    cache.setSize (2, cacheLength);
    scratch.setSize (2, juce::jmax (1, samplesPerBlockExpected));
    cachedNote = {};
    cachedSamples = 0;
}

void VLPannedAudioSource::releaseResources()
{
    juce::ResamplingAudioSource::releaseResources();
    cache.setSize (0, 0);
    scratch.setSize (0, 0);
    cachedNote = {};
    cachedSamples = 0;
}

void VLPannedAudioSource::startNote (const Note& newNote)
{
    note = newNote;
    position = 0;

    // A retrigger of the cached note needs no resampler until the copy runs out.
    if (reuseNotes && ! atUnityRatio() && note == cachedNote && cachedSamples > 0)
    {
        inSync = false;
        return;
    }

    flushBuffers();
    setResamplingRatio (note.ratio);
    inSync = true;

    if (! atUnityRatio())
    {
        cachedNote = note;
        cachedSamples = 0;
        cachedChannels = 0;
    }
}

void VLPannedAudioSource::stopNote()
{
    flushBuffers();
    note = {};
    position = 0;
    inSync = true;
}

void VLPannedAudioSource::renderLive (const juce::AudioSourceChannelInfo& window)
{
    // Windows small enough that the resampler never outgrows (and never reallocates) its
    // buffer, whatever the pitch; a note start then only flushes a small buffer.
    const double ratio = juce::jmax (getResamplingRatio(), 1.0e-6);
    const int chunk = juce::jmax (1, (int) ((capacity - 16) / ratio));

    for (int done = 0; done < window.numSamples; done += chunk)
        juce::ResamplingAudioSource::getNextAudioBlock (
            { window.buffer, window.startSample + done, juce::jmin (chunk, window.numSamples - done) });
}

bool VLPannedAudioSource::canServeFromCache (int numChannels) const noexcept
{
    if (note.generation == 0 || ! (note == cachedNote) || position >= cachedSamples)
        return false;

    // The copy is only what the sample would still give now.
    if (! (sample->isLoaded() && sample->isPrepared() && sample->isPlaying())
        || sample->getDataGeneration() != note.generation || sample->endPosition.load() != note.endPosition)
        return false;

    // A mono sample sounds the same in both channels.
    return numChannels <= cachedChannels || sample->numChannels.load() == 1;
}

void VLPannedAudioSource::catchUp()
{
    // Back to the note's start and through what was copied, so that the resampler can go on.
    sample->startNoteAt (note.readPosition, note.gain);
    flushBuffers();
    setResamplingRatio (note.ratio);

    for (int done = 0; done < position; done += scratch.getNumSamples())
        renderLive ({ &scratch, 0, juce::jmin (scratch.getNumSamples(), position - done) });

    inSync = true;
}

void VLPannedAudioSource::getNextAudioBlock (const juce::AudioSourceChannelInfo& window)
{
    auto& buffer = *window.buffer;
    const int channels = buffer.getNumChannels();

    if (atUnityRatio())
    {
        sample->getNextAudioBlock (window);
    }
    else
    {
        int done = 0;

        while (done < window.numSamples)
        {
            const int start = window.startSample + done;
            const int wanted = window.numSamples - done;

            if (canServeFromCache (channels))
            {
                const int n = juce::jmin (wanted, cachedSamples - position);
                for (int c = 0; c < channels; ++c)
                    buffer.copyFrom (c, start, cache, juce::jmin (c, cachedChannels - 1), position, n);

                position += n;
                done += n;
                continue;
            }

            if (! inSync)
                catchUp();

            renderLive ({ &buffer, start, wanted });

            // Recording goes on while the note is the cached one and the copy is contiguous.
            if (note == cachedNote && position == cachedSamples && cachedSamples < cacheLength
                && (cachedChannels == 0 || cachedChannels == juce::jmin (2, channels)))
            {
                const int n = juce::jmin (wanted, cacheLength - cachedSamples);
                cachedChannels = juce::jmin (2, channels);
                for (int c = 0; c < cachedChannels; ++c)
                    cache.copyFrom (c, cachedSamples, buffer, c, start, n);
                cachedSamples += n;
            }

            position += wanted;
            done += wanted;
        }
    }

    if (channels != 2 || pan == 0.0f || buffer.hasBeenCleared())
        return;

    const int channel = pan > 0.0f ? 0 : 1;
    const float gain = pan > 0.0f ? 1.0f - pan : 1.0f + pan;

    if (gain <= 0.0f)
        buffer.clear (channel, window.startSample, window.numSamples);
    else
        buffer.applyGain (channel, window.startSample, window.numSamples, gain);
}
