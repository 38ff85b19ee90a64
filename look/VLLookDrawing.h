#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Drawing steps that several looks share, so alike controls stay alike.
namespace VLLookDrawing
{
    // The accent gradient, from the left stop at x = 0 to the right stop at x = width.
    juce::ColourGradient accentGradient (float width);

    // The button's text on one line, squeezed into area down to minimumHorizontalScale (0: the
    // framework's default), in the font the look gives the button at its own height.
    void drawButtonText (juce::Graphics&, juce::LookAndFeel&, juce::TextButton&, juce::Colour,
                         juce::Rectangle<int> area, float minimumHorizontalScale);

    // The same within a 2-pixel margin, starting `left` pixels in, squeezed to at most 80 %.
    void drawInsetButtonText (juce::Graphics&, juce::LookAndFeel&, juce::TextButton&, juce::Colour, int left = 0);

    // A drawable scaled to fit area with its proportions kept, fully opaque.
    void drawImage (juce::Graphics&, const juce::Drawable&, juce::Rectangle<float> area,
                    juce::RectanglePlacement placement = juce::RectanglePlacement::centred);

    // Clips to a pill over bounds and fills it with the dark control colour: the track of the
    // panel's bar sliders, whose fill the clip then rounds.
    void fillSliderTrack (juce::Graphics&, juce::Rectangle<float> bounds);

    // How far a bar slider of 0 to 100 is filled: its value's share of its width.
    float sliderFillWidth (const juce::Slider&);

    // Negative: neighbouring tabs stand a fifth of the depth apart instead of overlapping.
    int tabOverlap (int tabDepth);

    // A tab with rounded top corners and square bottom ones, and its text centred over it.
    void drawTab (juce::Graphics&, juce::TabBarButton&, juce::Colour fill);
}
