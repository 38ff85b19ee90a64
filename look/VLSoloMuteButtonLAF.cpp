/*
 * Draws a disc that lights up while toggled on, with its letter centred on it; one helper places
 * the disc for both the background and the text, so the two stay aligned.
 */
#include "VLSoloMuteButtonLAF.h"

#include "VLColours.h"
#include "VLFonts.h"

namespace
{
    // The disc's square: "S" sits 5 % of the height below centre, anything else 5 % above.
    juce::Rectangle<float> discArea (const juce::Button& button)
    {
        const auto w = static_cast<float> (button.getWidth());
        const auto h = static_cast<float> (button.getHeight());
        // A 50 by 60 button gets a 38 px disc at x 6 and y 11, shifted 3 px: y 14 for "S", y 8
        // otherwise.
        const auto d = w * 0.76f;
        const auto f = button.getButtonText() == "S" ? 1.0f : -1.0f;
        return { (w - d) / 2.0f, (h - d) / 2.0f + f * h * 0.05f, d, d };
    }
}

VLSoloMuteButtonLAF::VLSoloMuteButtonLAF (bool solo) : isSolo (solo) {}

VLSoloMuteButtonLAF::~VLSoloMuteButtonLAF() = default;

void VLSoloMuteButtonLAF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    // The look's flag picks the lit colour, while the button's text only picks the disc's nudge;
    // the toggle state, not the down flag, lights it.
    const auto on = isSolo ? VLColours::gradientLeft : VLColours::gradientRight;
    g.setColour (button.getToggleState() ? on : VLColours::controlBackground);
    g.fillEllipse (discArea (button));
}

juce::Font VLSoloMuteButtonLAF::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    return VLFonts::wavehausBold (static_cast<float> (buttonHeight) * 0.35f, 0.1f);
}

void VLSoloMuteButtonLAF::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // The disc's band, nudged right by 1 % of the width.
    const auto disc = discArea (button);
    // Top and height are the disc's, so the letter moves with the disc's nudge.
    const auto area = juce::Rectangle<float> (static_cast<float> (button.getWidth()) * 0.01f, disc.getY(),
                                              static_cast<float> (button.getWidth()), disc.getHeight());

    g.setFont (getTextButtonFont (button, button.getHeight()));
    g.setColour (VLColours::whiteText);
    g.drawText (button.getButtonText(), area, juce::Justification::centred, true);
}
