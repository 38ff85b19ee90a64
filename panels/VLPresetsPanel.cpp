#include "VLPresetsPanel.h"

#include "editor/VLStandIn.h"
#include "look/VLImages.h"

VLPresetsPanel::CloseButton::CloseButton() : juce::DrawableButton ("close", juce::DrawableButton::ImageFitted)
{
    setImages (VLImages::images().close.get(), nullptr, VLImages::images().closeDown.get());
}

juce::Rectangle<float> VLPresetsPanel::CloseButton::getImageBounds() const
{
    const auto inset = (float) getHeight() * 0.3f;
    return getLocalBounds().toFloat().withSizeKeepingCentre (
        juce::jmax (0.0f, (float) getWidth() - 2.0f * inset), juce::jmax (0.0f, (float) getHeight() - 2.0f * inset));
}

VLPresetsPanel::VLPresetsPanel (VLManager& m) : manager (m)
{
    closeButton = std::make_unique<CloseButton>();
    closeButton->setWantsKeyboardFocus (false);
    presetsList = std::make_unique<juce::ListBox> ("presets");
    nameEditor = std::make_unique<juce::TextEditor>();

    addAndMakeVisible (*closeButton);
    addAndMakeVisible (*presetsList);
    addAndMakeVisible (*nameEditor);
}

VLPresetsPanel::~VLPresetsPanel() = default;

void VLPresetsPanel::paint (juce::Graphics& g)
{
    VLStandIn::paint (g, getLocalBounds().toFloat(), "Presets", VLColours::samplesPanelBG);
}

void VLPresetsPanel::resized()
{
    auto area = getLocalBounds().reduced (getWidth() / 20);
    closeButton->setBounds (area.removeFromTop (getHeight() / 12).removeFromRight (getHeight() / 12));
    nameEditor->setBounds (area.removeFromTop (getHeight() / 14));
    presetsList->setBounds (area.withTrimmedTop (getHeight() / 40));
}
