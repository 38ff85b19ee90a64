#include "VLSavedKitsPanel.h"

#include "editor/VLStandIn.h"
#include "look/VLImages.h"

VLSavedKitsPanel::VLSavedKitsPanel (VLManager& m) : manager (m)
{
    addAndMakeVisible (kitsList);
    closeButton = std::make_unique<juce::DrawableButton> ("closeButtonSavedPanel", juce::DrawableButton::ImageFitted);
    closeButton->setImages (VLImages::images().closeKitPanel.get(), nullptr, VLImages::images().closeDown.get());
    closeButton->setWantsKeyboardFocus (false);
    addAndMakeVisible (*closeButton);
}

VLSavedKitsPanel::~VLSavedKitsPanel() = default;

juce::Path VLSavedKitsPanel::kitPanelOutline (juce::Rectangle<int> bounds)
{
    const auto w = bounds.getWidth();
    const int left = (int) ((float) w * 0.04f);

    juce::Path path;
    path.addRoundedRectangle ((float) (bounds.getX() + left), (float) bounds.getY(), (float) juce::jmax (0, w - left),
                              (float) bounds.getHeight(), (float) w * 0.02f);
    return path;
}

void VLSavedKitsPanel::paint (juce::Graphics& g)
{
    VLStandIn::paint (g, getLocalBounds().toFloat(), "SAVED KITS");
}

void VLSavedKitsPanel::resized()
{
    outline = kitPanelOutline (getBounds());

    const auto w = getWidth(), h = getHeight();
    const auto f = (int) ((float) w * 0.025f);
    const int g = (int) ((float) h * 0.11f), c = (int) ((float) h - (float) w * 0.025f);
    kitsList.setBounds (f, juce::jmin (g, c), juce::jmax (0, w - 2 * f), juce::jmax (0, c - g));
    closeButton->setBounds ((int) ((float) w * 0.43f), (int) ((float) h * 0.04f), w, juce::jmax (0, (int) ((float) w * 0.04f)));
}
