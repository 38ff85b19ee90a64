/*
 * Draws the close button as text alone. The background override paints nothing, and the font
 * scales with the button's height. The text goes through the shared inset drawing helper, in
 * white, at half alpha while the button is held down.
 */
#include "VLCloseButtonTextLAF.h"

#include "VLColours.h"
#include "VLFonts.h"
#include "VLLookDrawing.h"

VLCloseButtonTextLAF::VLCloseButtonTextLAF() = default;
VLCloseButtonTextLAF::~VLCloseButtonTextLAF() = default;

void VLCloseButtonTextLAF::drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool)
{
}

juce::Font VLCloseButtonTextLAF::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    // A 40-pixel-high button gets an 18.4-pixel font.
    return VLFonts::wavehausBold (static_cast<float> (buttonHeight) * 0.46f, 0.1f);
}

void VLCloseButtonTextLAF::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool shouldDrawButtonAsDown)
{
    const auto colour = shouldDrawButtonAsDown ? VLColours::whiteText.withAlpha (static_cast<juce::uint8> (0x80))
                                               : VLColours::whiteText;
    VLLookDrawing::drawInsetButtonText (g, *this, button, colour);
}
