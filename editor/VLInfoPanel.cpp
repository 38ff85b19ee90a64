#include "VLInfoPanel.h"

#include "VLStandIn.h"

VLInfoPanel::TransparentButton::TransparentButton() : juce::Button ({})
{
}

VLInfoPanel::TransparentButton::~TransparentButton() = default;

void VLInfoPanel::TransparentButton::paintButton (juce::Graphics&, bool, bool)
{
}

VLInfoPanel::VLInfoPanel()
{
    transparentButton = std::make_unique<TransparentButton>();
    addAndMakeVisible (*transparentButton);
    linkButton = std::make_unique<juce::HyperlinkButton> ("", juce::URL ("https://velmorashen.example/"));
    addAndMakeVisible (*linkButton);
}

VLInfoPanel::~VLInfoPanel() = default;

void VLInfoPanel::paint (juce::Graphics& g)
{
    VLStandIn::paint (g, getLocalBounds().toFloat(), "Korvanti Version 2.2.2");
}

void VLInfoPanel::resized()
{
    transparentButton->setBounds (getLocalBounds());
    const int m = (int) ((float) getWidth() * 0.016f);
    const int b = juce::jmin ((int) ((float) getHeight() * 0.08f), getHeight() - m);
    linkButton->setBounds (m, getHeight() - m - b, juce::jmax (0, getWidth() - 2 * m), b);
}
