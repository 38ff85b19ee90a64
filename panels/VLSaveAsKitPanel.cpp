#include "VLSaveAsKitPanel.h"

#include "VLSavedKitsPanel.h"
#include "editor/VLStandIn.h"
#include "look/VLImages.h"

VLSaveAsKitPanel::VLSaveAsKitPanel (VLManager& m) : manager (m)
{
    saveButton = std::make_unique<juce::TextButton> ("SAVE");
    nameEditor = std::make_unique<juce::TextEditor>();
    nameEditor->onReturnKey = [this] { saveButton->triggerClick(); };
    closeButton = std::make_unique<juce::DrawableButton> ("closeButtonSaveAsPanel", juce::DrawableButton::ImageFitted);
    closeButton->setImages (VLImages::images().closeKitPanel.get(), nullptr, VLImages::images().closeDown.get());
    closeButton->setWantsKeyboardFocus (false);

    addAndMakeVisible (*saveButton);
    addAndMakeVisible (*nameEditor);
    addAndMakeVisible (*closeButton);
}

VLSaveAsKitPanel::~VLSaveAsKitPanel() = default;

void VLSaveAsKitPanel::paint (juce::Graphics& g)
{
    VLStandIn::paint (g, getLocalBounds().toFloat(), "SAVE AS A KIT");
}

void VLSaveAsKitPanel::resized()
{
    outline = VLSavedKitsPanel::kitPanelOutline (getBounds());

    const auto w = getWidth(), h = getHeight();
    const int f = (int) ((float) w * 0.87f), g = (int) ((float) h * 0.2f);
    saveButton->setBounds ((w - f) / 2, (h - g) / 2 + (int) ((float) h * 0.24f), f, g);
    nameEditor->setBounds (saveButton->getX(), (int) ((float) h * 0.34f), f, juce::jmax (0, (int) ((float) h * 0.18f)));
    closeButton->setBounds ((int) ((float) w * 0.43f), (int) ((float) h * 0.11f), w, juce::jmax (0, (int) ((float) w * 0.04f)));
}
