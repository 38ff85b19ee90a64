#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

class VLSample;

// Plays a track's sample with resampling and a linear balance pan (a mono window is never
// panned). A resampled note is deterministic, so the start of the last one is kept: a retrigger
// of the same note (a density roll) is copied instead of resampled again.
class VLPannedAudioSource : public juce::ResamplingAudioSource
{
public:
    // What makes two notes sound the same, sample for sample.
    struct Note
    {
        uint32_t generation = 0; // of the sample's load; 0 = no note
        juce::int64 readPosition = 0;
        double ratio = 1.0;
        float gain = 1.0f;
        double endPosition = 1.0;

        bool operator== (const Note& o) const noexcept
        {
            return generation == o.generation && readPosition == o.readPosition && ratio == o.ratio && gain == o.gain
                   && endPosition == o.endPosition;
        }
    };

    VLPannedAudioSource (VLSample* sample, int numChannels);
    ~VLPannedAudioSource() override;

    void prepareToPlay (int samplesPerBlockExpected, double sampleRate) override;
    void releaseResources() override;
    void getNextAudioBlock (const juce::AudioSourceChannelInfo& window) override;

    // [audio thread] A new note (the sample has been moved to its start): forgets the
    // resampling history and sets the ratio.
    void startNote (const Note& note);
    // [audio thread] The note is over: forgets the resampling history.
    void stopNote();

    float pan = 0.0f;

    // Tests switch the reuse off to compare against plain resampling.
    static inline bool reuseNotes = true;

private:
    static constexpr int cacheLength = 4096;

    void renderLive (const juce::AudioSourceChannelInfo& window);
    bool canServeFromCache (int numChannels) const noexcept;
    void catchUp();
    // At a ratio of exactly 1 from a flushed start the resampler only copies its input.
    bool atUnityRatio() const noexcept { return note.ratio == 1.0; }

    VLSample* const sample;
    int capacity = 0;        // samples the resampler's buffer holds without growing

    Note note;
    int position = 0;       // output samples of the current note produced so far
    bool inSync = true;     // the resampler and the sample stand at `position`

    juce::AudioBuffer<float> cache, scratch;
    Note cachedNote;
    int cachedSamples = 0;
    int cachedChannels = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLPannedAudioSource)
};
