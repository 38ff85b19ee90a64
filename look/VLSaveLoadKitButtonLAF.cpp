/*
 * Draws text-only buttons whose label colour follows the button's state, bold at 55 % of the
 * height and laid over the full bounds.
 */
#include "VLSaveLoadKitButtonLAF.h"

#include "VLColours.h"
#include "VLFonts.h"
#include "VLLookDrawing.h"

VLSaveLoadKitButtonLAF::VLSaveLoadKitButtonLAF() = default;
VLSaveLoadKitButtonLAF::~VLSaveLoadKitButtonLAF() = default;

// Left empty, so no fill is drawn in any state.
void VLSaveLoadKitButtonLAF::drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool)
{
}

juce::Font VLSaveLoadKitButtonLAF::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    return VLFonts::wavehausBold (static_cast<float> (buttonHeight) * 0.55f, 0.1f);
}

void VLSaveLoadKitButtonLAF::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool shouldDrawButtonAsDown)
{
    // Hover is tested first, so a button in the buttonOver state takes the hover colour even when
    // the down flag is set.
    const auto colour = button.getState() == juce::Button::buttonOver ? VLColours::saveLoadKitTextHover
                      : shouldDrawButtonAsDown                         ? VLColours::gradientLeft
                                                                       : VLColours::saveLoadKitTextNoraml;

    VLLookDrawing::drawButtonText (g, *this, button, colour, button.getLocalBounds(), 0.0f);
}
