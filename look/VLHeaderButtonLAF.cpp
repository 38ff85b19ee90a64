/*
 * Text-only header buttons: the background and drawable-button hooks paint nothing, and a text
 * button draws its label through the shared helper in the bold face, sized from the button's
 * height.
 */
#include "VLHeaderButtonLAF.h"

#include "VLColours.h"
#include "VLFonts.h"
#include "VLLookDrawing.h"

VLHeaderButtonLAF::VLHeaderButtonLAF() = default;
VLHeaderButtonLAF::~VLHeaderButtonLAF() = default;

void VLHeaderButtonLAF::drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool)
{
}

juce::Font VLHeaderButtonLAF::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    // At 0.53 of the height: a 30-pixel button gets text 15.9 high.
    return VLFonts::wavehausBold (static_cast<float> (buttonHeight) * 0.53f, 0.1f);
}

void VLHeaderButtonLAF::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool shouldDrawButtonAsDown)
{
    const auto lit = shouldDrawButtonAsDown || button.getToggleState();
    VLLookDrawing::drawButtonText (g, *this, button, lit ? VLColours::whiteText : VLColours::greyText,
                                   button.getLocalBounds(), 0.0f);
}

void VLHeaderButtonLAF::drawDrawableButton (juce::Graphics&, juce::DrawableButton&, bool, bool)
{
}
