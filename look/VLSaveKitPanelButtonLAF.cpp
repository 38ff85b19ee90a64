/*
 * Paints a softly rounded filled block, accent colour while down and the selected-control colour
 * otherwise, with a bold label at 43 % of the height drawn inset in white.
 */
#include "VLSaveKitPanelButtonLAF.h"

#include "VLColours.h"
#include "VLFonts.h"
#include "VLLookDrawing.h"

VLSaveKitPanelButtonLAF::VLSaveKitPanelButtonLAF() = default;
VLSaveKitPanelButtonLAF::~VLSaveKitPanelButtonLAF() = default;

void VLSaveKitPanelButtonLAF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool,
                                                    bool shouldDrawButtonAsDown)
{
    const auto bounds = button.getLocalBounds().toFloat();
    // The highlight flag and the passed colour are ignored, so hovering changes nothing; 20 % of
    // the height gives 6 px corners on a 30 px button.
    g.setColour (shouldDrawButtonAsDown ? VLColours::gradientLeft : VLColours::selectedControl);
    g.fillRoundedRectangle (bounds, bounds.getHeight() * 0.2f);
}

juce::Font VLSaveKitPanelButtonLAF::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    return VLFonts::wavehausBold (static_cast<float> (buttonHeight) * 0.43f, 0.1f);
}

void VLSaveKitPanelButtonLAF::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    VLLookDrawing::drawInsetButtonText (g, *this, button, VLColours::whiteText);
}
