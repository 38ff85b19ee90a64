/*
 * Draws the volume slider as a dark rounded track from the shared drawing helpers, then paints a
 * pill filled with the accent gradient over it, as wide as the fill width the helper derives from
 * the slider.
 */
#include "VLVolumeSliderLAF.h"

#include "VLColours.h"
#include "VLLookDrawing.h"

VLVolumeSliderLAF::VLVolumeSliderLAF() = default;
VLVolumeSliderLAF::~VLVolumeSliderLAF() = default;

void VLVolumeSliderLAF::drawLinearSlider (juce::Graphics& g, int, int, int, int, float, float, float,
                                          juce::Slider::SliderStyle, juce::Slider& slider)
{
    const auto bounds = slider.getLocalBounds().toFloat();
    const auto corner = bounds.getHeight() * 0.5f;
    // The fill starts at the track's left edge; its width comes from the slider itself, so the
    // position arguments passed in go unused.
    const auto filled = bounds.withWidth (VLLookDrawing::sliderFillWidth (slider));

    juce::Graphics::ScopedSaveState state (g);
    VLLookDrawing::fillSliderTrack (g, bounds);

    g.setGradientFill (VLLookDrawing::accentGradient (bounds.getWidth()));
    g.fillRoundedRectangle (filled, corner);
}
