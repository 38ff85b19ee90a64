/*
 * Paints the infinity toggle: the lit or unlit infinity image is fitted above a bottom band, and
 * while the toggle is on, a dot in the gradient's right-hand colour sits centred in that band.
 */
#include "VLInfinityButton.h"

#include "look/VLLook.h"

VLInfinityButton::VLInfinityButton() : juce::Button ("infinity")
{
}

VLInfinityButton::~VLInfinityButton() = default;

void VLInfinityButton::paintButton (juce::Graphics& g, bool, bool)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    // t is a tenth of the height; for example, h = 40 gives a 4-pixel band and a 4-by-4 dot.
    const auto t = juce::jmin (h, h * 10.0f / 100.0f);
    const auto on = getToggleState();

    if (on)
    {
        g.setColour (VLColours::gradientRight);
        g.fillEllipse ((w - t) * 0.5f, h - t, t, t);
    }

    const auto& images = VLImages::images();
    (on ? images.infinityActive : images.infinityInactive)
        ->drawWithin (g, { 0.0f, 0.0f, w, h - t }, juce::RectanglePlacement::centred, 1.0f);
}
