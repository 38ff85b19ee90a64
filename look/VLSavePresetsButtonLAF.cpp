/*
 * While down, paints an accent block rounded on its outer side and square toward its partner; at
 * rest, only the inset white label is drawn.
 */
#include "VLSavePresetsButtonLAF.h"

#include "VLColours.h"
#include "VLFonts.h"
#include "VLLookDrawing.h"

VLSavePresetsButtonLAF::VLSavePresetsButtonLAF (bool left) : isLeft (left) {}

VLSavePresetsButtonLAF::~VLSavePresetsButtonLAF() = default;

void VLSavePresetsButtonLAF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                   bool, bool shouldDrawButtonAsDown)
{
    // At rest nothing is filled, so whatever lies behind the button shows through.
    if (! shouldDrawButtonAsDown)
        return;

    auto bounds = button.getLocalBounds().toFloat();
    const auto inner = bounds.getWidth() * 0.1f;

    g.setColour (VLColours::gradientLeft);
    // The strip, 10 % of the width, covers the 5 % corners on the side facing the partner: 10 px
    // against 5 px on a 100 px button.
    g.fillRect (isLeft ? bounds.withLeft (bounds.getRight() - inner) : bounds.withWidth (inner));
    g.fillRoundedRectangle (bounds, bounds.getWidth() * 0.05f);
}

juce::Font VLSavePresetsButtonLAF::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    return VLFonts::wavehausBold (static_cast<float> (buttonHeight) * 0.43f, 0.1f);
}

void VLSavePresetsButtonLAF::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    VLLookDrawing::drawInsetButtonText (g, *this, button, VLColours::whiteText);
}
