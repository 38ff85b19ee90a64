/*
 * Paints a rounded button filled with the pressed colour while down, adds the import arrow at its
 * right end when the look was made with one, and draws its label inset in white.
 */
#include "VLSamplePanelButtonLAF.h"

#include "VLColours.h"
#include "VLFonts.h"
#include "VLImages.h"
#include "VLLookDrawing.h"

VLSamplePanelButtonLAF::VLSamplePanelButtonLAF (bool icon) : withIcon (icon) {}

VLSamplePanelButtonLAF::~VLSamplePanelButtonLAF() = default;

void VLSamplePanelButtonLAF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                   bool, bool shouldDrawButtonAsDown)
{
    const auto bounds = button.getLocalBounds().toFloat();

    // The passed colour and the highlight flag are ignored; a radius of 30 % of the height gives
    // 12 px corners on a 40 px button.
    g.setColour (shouldDrawButtonAsDown ? VLColours::samplesPanelButtonsPressed : VLColours::editorBackground);
    g.fillRoundedRectangle (bounds, bounds.getHeight() * 0.3f);

    // The arrow's box is inset 14 px per side on a 40 px button, and the image hugs that box's
    // right edge.
    if (withIcon)
        VLLookDrawing::drawImage (g, *VLImages::images().importSampleArrow, bounds.reduced (bounds.getHeight() * 0.35f),
                                  juce::RectanglePlacement::xRight | juce::RectanglePlacement::yMid);
}

juce::Font VLSamplePanelButtonLAF::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    return VLFonts::wavehausBold (static_cast<float> (buttonHeight) * 0.43f, 0.1f);
}

void VLSamplePanelButtonLAF::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    VLLookDrawing::drawInsetButtonText (g, *this, button, VLColours::whiteText);
}
