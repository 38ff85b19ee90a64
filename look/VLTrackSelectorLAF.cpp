/*
 * Paints pills with the accent gradient while toggled on; a button whose component ID ends in a
 * positive number also gets a waveform image at its left and its label moved into the right half.
 */
#include "VLTrackSelectorLAF.h"

#include "VLColours.h"
#include "VLFonts.h"
#include "VLImages.h"
#include "VLLookDrawing.h"

namespace
{
    bool isTrackButton (const juce::Button& button)
    {
        // An ID ending in 0, or in no digits at all, gives 0, so that button counts as non-track.
        return button.getComponentID().getTrailingIntValue() > 0;
    }
}

VLTrackSelectorLAF::VLTrackSelectorLAF() = default;
VLTrackSelectorLAF::~VLTrackSelectorLAF() = default;

void VLTrackSelectorLAF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    const auto w = static_cast<float> (button.getWidth());
    const auto h = static_cast<float> (button.getHeight());

    if (button.getToggleState())
        g.setGradientFill (VLLookDrawing::accentGradient (w));
    else
        g.setColour (VLColours::selectedControl);

    // A radius of half the height rounds each end fully.
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, h * 0.5f);

    if (! isTrackButton (button))
        return;

    // On a 100 by 40 button: a is 45, ix 19.25, iy 12, so the icon box is 25.75 by 16 px and ends
    // at x 45.
    const auto a = juce::jmin (w, w * 0.45f);
    const auto ix = (w - a) * 0.35f;
    const auto iy = h * 0.3f;
    VLLookDrawing::drawImage (g, *VLImages::images().sample,
                              { ix, iy, juce::jmax (0.0f, a - ix), juce::jmax (0.0f, h - 2.0f * iy) });
}

juce::Font VLTrackSelectorLAF::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    return VLFonts::wavehausBold (static_cast<float> (buttonHeight) * 0.43f, 0.1f);
}

void VLTrackSelectorLAF::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // A track's number sits in the right half, beside its icon.
    const auto left = isTrackButton (button) ? static_cast<int> (static_cast<float> (button.getWidth()) * 0.5f) : 0;
    VLLookDrawing::drawInsetButtonText (g, *this, button, VLColours::whiteText, left);
}
