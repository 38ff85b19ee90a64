/*
 * Builds the "SAVE AS A KIT" panel: a name field, a "SAVE" button drawn with buttonLAF, and a
 * close button. The name field's callback clicks "SAVE", so it runs whatever action the editor
 * gave the button. Painting reuses the saved-kits panel's body with this panel's own proportions
 * and title, then draws a line across "SAVE".
 */
#include "VLSaveAsKitPanel.h"

#include "VLPanelLayout.h"
#include "VLSavedKitsPanel.h"
#include "look/VLColours.h"
#include "look/VLImages.h"
#include "look/VLLook.h"

namespace
{
    using VLLook::share;
}

VLSaveAsKitPanel::VLSaveAsKitPanel (VLManager& m) : manager (m)
{
    saveButton = std::make_unique<juce::TextButton> ("SAVE");
    saveButton->setLookAndFeel (&buttonLAF);

    nameEditor = std::make_unique<juce::TextEditor>();
    VLPanelLayout::setUpNameField (*nameEditor, juce::Colours::transparentBlack, [this] { saveButton->triggerClick(); });

    closeButton = std::make_unique<juce::DrawableButton> ("closeButtonSaveAsPanel", juce::DrawableButton::ImageFitted);
    closeButton->setImages (VLImages::images().closeKitPanel.get(), nullptr, VLImages::images().closeDown.get());
    closeButton->setWantsKeyboardFocus (false);

    addAndMakeVisible (*saveButton);
    addAndMakeVisible (*nameEditor);
    addAndMakeVisible (*closeButton);
}

VLSaveAsKitPanel::~VLSaveAsKitPanel()
{
    // The button drops its pointer to buttonLAF before the members are destroyed, so it never
    // refers to a look that is gone.
    saveButton->setLookAndFeel (nullptr);
}

void VLSaveAsKitPanel::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    VLSavedKitsPanel::paintBody (g, getLocalBounds(), { 0.05f, 0.19f, 0.07f, 0.2f, 0.08f, 0.1f }, "SAVE AS A KIT");

    const auto save = saveButton->getBounds().toFloat();
    g.setColour (VLColours::gradientLeft);
    // Drawn at half the panel's height, inset by 1 % of the width from each end of "SAVE".
    g.drawHorizontalLine ((int) (h * 0.5f), save.getX() + w * 0.01f, save.getRight() - w * 0.01f);
}

void VLSaveAsKitPanel::resized()
{
    // Taken from getBounds, which is in the parent's coordinates, because the shadow is drawn
    // there.
    outline = VLPanelLayout::outline (getBounds());

    const auto w = getWidth(), h = getHeight();
    const int f = share (w, 87.0f), g = share (h, 20.0f);
    saveButton->setBounds ((w - f) / 2, (h - g) / 2 + share (h, 24.0f), f, g);

    // The name field lines up with "SAVE" on the left and has the same width; its height never
    // goes below zero.
    nameEditor->setBounds (saveButton->getX(), share (h, 34.0f), f, juce::jmax (0, share (h, 18.0f)));
    // Runs after setBounds so the font is fitted to the field's new size.
    VLPanelLayout::fitNameFieldFont (*nameEditor);

    closeButton->setBounds (share (w, 43.0f), share (h, 11.0f), w, juce::jmax (0, share (w, 4.0f)));
}
