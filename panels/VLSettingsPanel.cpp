#include "VLSettingsPanel.h"

#include "editor/VLStandIn.h"
#include "look/VLImages.h"

VLSettingsPanel::CloseButton::CloseButton() : juce::DrawableButton ("close", juce::DrawableButton::ImageFitted)
{
    setImages (VLImages::images().close.get(), nullptr, VLImages::images().closeDown.get());
}

juce::Rectangle<float> VLSettingsPanel::CloseButton::getImageBounds() const
{
    const auto inset = (float) getHeight() * 0.3f;
    return getLocalBounds().toFloat().withSizeKeepingCentre (juce::jmax (0.0f, (float) getWidth() - 2.0f * inset),
                                                              juce::jmax (0.0f, (float) getHeight() - 2.0f * inset));
}

VLSettingsPanel::VLSettingsPanel (VLManager& m) : manager (m)
{
    addAndMakeVisible (closeButton);
}

VLSettingsPanel::~VLSettingsPanel() = default;

void VLSettingsPanel::paint (juce::Graphics& g)
{
    VLStandIn::paint (g, getLocalBounds().toFloat(), "Settings", VLColours::samplesPanelBG);
}

void VLSettingsPanel::resized()
{
    const int side = getHeight() / 12;
    closeButton.setBounds (getWidth() - side - getWidth() / 20, getWidth() / 20, side, side);
}

void VLSettingsPanel::updateAudioDevices()
{
}
