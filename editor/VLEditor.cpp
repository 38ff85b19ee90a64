#include "VLEditor.h"

#include "engine/VLProcessor.h"

VLEditor::VLEditor (VLProcessor& p) : juce::AudioProcessorEditor (p), processor (p)
{
    setSize (1024, 768);
}

VLEditor::~VLEditor() = default;

void VLEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}
