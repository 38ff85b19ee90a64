#include "VLSaveLoadKit.h"

VLSaveLoadKit::VLSaveLoadKit()
{
    saveKitButton = std::make_unique<juce::TextButton> ("Save Kit");
    loadKitButton = std::make_unique<juce::TextButton> ("Load Kit");
    addAndMakeVisible (*saveKitButton);
    addAndMakeVisible (*loadKitButton);
}

VLSaveLoadKit::~VLSaveLoadKit() = default;

void VLSaveLoadKit::resized()
{
    auto area = getLocalBounds();
    saveKitButton->setBounds (area.removeFromLeft (area.getWidth() / 2));
    loadKitButton->setBounds (area);
}
