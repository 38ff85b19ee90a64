#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class VLProcessor;

// The plug-in's window.
class VLEditor : public juce::AudioProcessorEditor
{
public:
    explicit VLEditor (VLProcessor& processor);
    ~VLEditor() override;

    void paint (juce::Graphics& g) override;

private:
    VLProcessor& processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLEditor)
};
