#include "VLSamplesPanel.h"

#include "editor/VLStandIn.h"
#include "look/VLImages.h"

VLSamplesPanel::PanelButton::PanelButton() : juce::DrawableButton ({}, juce::DrawableButton::ImageFitted)
{
}

juce::Rectangle<float> VLSamplesPanel::PanelButton::getImageBounds() const
{
    const auto inset = (float) getHeight() * 0.35f;
    return getLocalBounds().toFloat().withSizeKeepingCentre (juce::jmax (0.0f, (float) getWidth() - 2.0f * inset),
                                                              juce::jmax (0.0f, (float) getHeight() - 2.0f * inset));
}

VLSamplesPanel::VLSamplesPanel (VLManager& m) : manager (m)
{
    closeButton = std::make_unique<PanelButton>();
    closeButton->setImages (VLImages::images().close.get(), nullptr, VLImages::images().closeDown.get());
    closeButton->setWantsKeyboardFocus (false);
    backButton = std::make_unique<PanelButton>();
    backButton->setImages (VLImages::images().back.get(), nullptr, VLImages::images().backDown.get());
    backButton->setWantsKeyboardFocus (false);
    samplesList = std::make_unique<juce::ListBox>();
    tabs = std::make_unique<juce::TabbedComponent> (juce::TabbedButtonBar::TabsAtTop);

    addAndMakeVisible (*closeButton);
    addChildComponent (*backButton);
    addChildComponent (*tabs);
}

VLSamplesPanel::~VLSamplesPanel() = default;

void VLSamplesPanel::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto y = (float) sampleButtonCentres[(size_t) trackIndex % sampleButtonCentres.size()];

    // The pointer towards the sample button of the panel's track.
    juce::Path pointer;
    pointer.addTriangle (0.0f, y, w * 0.05f, y - h * 0.05f, w * 0.05f, y + h * 0.05f);
    g.setColour (VLColours::samplesPanelBG);
    g.fillPath (pointer);

    const auto left = (float) (int) (w * 0.04f);
    VLStandIn::paint (g, { left, 0.0f, juce::jmax (0.0f, w - left), h },
                      "Samples: track " + juce::String (trackIndex + 1), VLColours::samplesPanelBG);
}

void VLSamplesPanel::resized()
{
    const auto w = getWidth(), h = getHeight();
    const int left = (int) ((float) w * 0.04f);

    outline.clear();
    outline.addRoundedRectangle ((float) (getX() + left), (float) getY(), (float) juce::jmax (0, w - left), (float) h,
                                 (float) w * 0.02f);

    const int side = h / 10;
    closeButton->setBounds (w - side - w / 30, w / 30, side, side);
    backButton->setBounds (left + w / 30, w / 30, side, side);
    tabs->setBounds (getLocalBounds().withTrimmedLeft (left).reduced (w / 30).withTrimmedTop (side));
}
