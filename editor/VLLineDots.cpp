/*
 * Draws a column of fifty flat dots, 4% of the height apart, in a translucent colour, and lets
 * clicks pass through.
 */
#include "VLLineDots.h"

#include "look/VLColours.h"

VLLineDots::VLLineDots()
{
    // Fifty ellipses each: drawn once into an image, not at every repaint.
    setBufferedToImage (true);
    setInterceptsMouseClicks (false, false);
}

VLLineDots::~VLLineDots() = default;

void VLLineDots::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    // A 100-pixel height gives a 4-pixel pitch, so the dots below the bottom edge are clipped.
    const auto pitch = (int) (4.0f * h * 0.01f);
    const auto dotWidth = (float) (int) (w * 0.9f);
    const auto dotHeight = (float) juce::jmax (1, (int) (h * 0.01f));

    g.setColour (VLColours::gradientLeft.withAlpha ((juce::uint8) 0xcc));

    for (int k = 0; k < 50; ++k)
        g.fillEllipse (0.0f, (float) (k * pitch), dotWidth, dotHeight);
}
