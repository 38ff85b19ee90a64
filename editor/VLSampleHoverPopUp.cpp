#include "VLSampleHoverPopUp.h"

#include "look/VLLook.h"

VLSampleHoverPopUp::VLSampleHoverPopUp() = default;

VLSampleHoverPopUp::~VLSampleHoverPopUp() = default;

void VLSampleHoverPopUp::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();

    g.setColour (VLColours::creditsGrayText);
    g.fillRoundedRectangle (bounds, bounds.getHeight() * 0.5f);

    g.setColour (VLColours::whiteText);
    g.setFont (VLFonts::wavehausBold (bounds.getHeight() * 0.45f, 0.1f));
    g.drawText (text, getLocalBounds(), juce::Justification::centred, true);
}
