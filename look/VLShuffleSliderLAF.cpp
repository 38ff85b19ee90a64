/*
 * Draws from the slider's own bounds, ignoring the position arguments: the track, then an accent
 * fill from the left sized by the value, then the caption on top.
 */
#include "VLShuffleSliderLAF.h"

#include "VLColours.h"
#include "VLFonts.h"
#include "VLLookDrawing.h"

VLShuffleSliderLAF::VLShuffleSliderLAF() = default;
VLShuffleSliderLAF::~VLShuffleSliderLAF() = default;

void VLShuffleSliderLAF::drawLinearSlider (juce::Graphics& g, int, int, int, int, float, float, float,
                                           juce::Slider::SliderStyle, juce::Slider& slider)
{
    const auto bounds = slider.getLocalBounds().toFloat();

    juce::Graphics::ScopedSaveState state (g);
    VLLookDrawing::fillSliderTrack (g, bounds);

    // Spanning the full width, the gradient keeps its colours in place; a higher value only
    // uncovers more of it.
    g.setGradientFill (VLLookDrawing::accentGradient (bounds.getWidth()));
    g.fillRect (bounds.withWidth (VLLookDrawing::sliderFillWidth (slider)));

    g.setColour (VLColours::whiteText);
    g.setFont (VLFonts::wavehausBold (bounds.getHeight() * 0.37f, 0.1f));
    g.drawFittedText ("Shuffle", bounds.toNearestInt(), juce::Justification::centred, 1);
}
