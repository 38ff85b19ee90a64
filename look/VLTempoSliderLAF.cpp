/*
 * Draws a thin clipped track and a round knob from the slider's own size and value, ignoring the
 * position arguments; the knob's size comes from getSliderThumbRadius.
 */
#include "VLTempoSliderLAF.h"

#include "VLColours.h"
#include "VLLookDrawing.h"

VLTempoSliderLAF::VLTempoSliderLAF() = default;
VLTempoSliderLAF::~VLTempoSliderLAF() = default;

int VLTempoSliderLAF::getSliderThumbRadius (juce::Slider& slider)
{
    // A 20 px slider gets 6: 30 % of the height, cut to a whole pixel.
    return static_cast<int> (static_cast<float> (slider.getHeight()) * 0.3f);
}

void VLTempoSliderLAF::drawLinearSlider (juce::Graphics& g, int, int, int, int height, float, float, float,
                                         juce::Slider::SliderStyle, juce::Slider& slider)
{
    const auto W = static_cast<float> (slider.getWidth()), Hs = static_cast<float> (slider.getHeight());
    const auto h = static_cast<float> (height);

    // The radius serves as the knob's diameter.
    const auto r = static_cast<float> (getSliderThumbRadius (slider));
    const auto p = slider.valueToProportionOfLength (slider.getValue());

    // On a 20 px slider, t is 9 and the track 2 px thick; its thickness never drops below zero.
    const auto t = h * 0.45f;
    const auto th = juce::jmax (0.0f, Hs - 2.0f * t);
    // Keeps the knob inside the slider: with W 200 and r 6, half-way gives 3 + 0.5 × 194 = 100.
    const auto cx = static_cast<float> (r / 2.0 + p * (static_cast<double> (W) - r));

    {
        // The clip ends with this block, so the knob drawn after it is not cut to the track.
        juce::Graphics::ScopedSaveState state (g);
        juce::Path track;
        track.addRoundedRectangle (0.0f, t, juce::jmax (0.0f, W), th, W * 0.01f);
        g.reduceClipRegion (track);

        g.setColour (VLColours::selectedControl);
        g.fillRect (juce::Rectangle<float> (cx, t, juce::jmax (0.0f, W - cx), th));
        g.setGradientFill (VLLookDrawing::accentGradient (W));
        g.fillRect (juce::Rectangle<float> (0.0f, t, juce::jmax (0.0f, cx), th));
    }

    g.setColour (VLColours::tempoSliderThumb);
    g.fillEllipse (cx - r / 2.0f, h / 2.0f - r / 2.0f, r, r);
}
