/*
 * Paints a full pill button, accent colour while down and the panel colour otherwise, with a white
 * inset label in a bold face at 43 % of the height.
 */
#include "VLTextButtonLAF.h"

#include "VLColours.h"
#include "VLFonts.h"
#include "VLLookDrawing.h"

VLTextButtonLAF::VLTextButtonLAF() = default;
VLTextButtonLAF::~VLTextButtonLAF() = default;

void VLTextButtonLAF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool,
                                            bool shouldDrawButtonAsDown)
{
    const auto bounds = button.getLocalBounds().toFloat();
    g.setColour (shouldDrawButtonAsDown ? VLColours::gradientLeft : VLColours::samplesPanelBG);
    // A radius of half the height turns the ends into semicircles; the highlight flag and the
    // passed colour are ignored.
    g.fillRoundedRectangle (bounds, bounds.getHeight() * 0.5f);
}

juce::Font VLTextButtonLAF::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    return VLFonts::wavehausBold (static_cast<float> (buttonHeight) * 0.43f, 0.1f);
}

void VLTextButtonLAF::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    VLLookDrawing::drawInsetButtonText (g, *this, button, VLColours::whiteText);
}
