#pragma once

#include <array>

#include <juce_audio_processors/juce_audio_processors.h>

#include "VLCommandQueue.h"
#include "VLManager.h"
#include "VLPlayhead.h"

// The plug-in object: reads the host transport, turns control changes into track commands,
// renders the four tracks and routes them to the main output and their own outputs.
class VLProcessor : public juce::AudioProcessor
{
public:
    static constexpr int numTrackBuses = 4;
    static constexpr int stateVersion = 0x020202;

    VLProcessor();
    ~VLProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int blockSize) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int) override;
    const juce::String getProgramName (int) override;
    void changeProgramName (int, const juce::String&) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    VLPlayhead playhead;
    VLManager manager;
    VLMidiManager* midiManager;

private:
    static BusesProperties makeBuses();
    void readHostPosition (int numSamples);
    void renderChunk (juce::AudioBuffer<float>& output, int chunkStart, int chunkLength, int startOffset, bool first);
    void renderPreview (juce::AudioBuffer<float>& output, int start, int num);
    void routeTrack (juce::AudioBuffer<float>& output, int trackIndex, int channels, int chunkStart, int offset, int num);

    juce::AudioBuffer<float> mixBuffer, trackBuffer, monoBuffer;
    std::array<VLCommandQueue, numTrackBuses> commandQueues;
    VLCommandQueue noCommands;
    int preparedBlockSize = 0;
    // Where the last block that played from the host's musical position ended, and at which
    // whole-note length (audio thread only).
    bool carriedOn = false;
    bool carriedFromPreRoll = false; // ...begun where the host's sample count stood clamped at 0
    int64_t carriedPosition = 0;
    double carriedWholeNote = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLProcessor)
};
