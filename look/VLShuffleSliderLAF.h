#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The control panel's shuffle slider (0 to 100): a dark pill captioned "Shuffle", filled from
// the left with the accent gradient up to the shuffle amount, its leading edge square.
class VLShuffleSliderLAF : public juce::LookAndFeel_V4
{
public:
    VLShuffleSliderLAF();
    ~VLShuffleSliderLAF() override;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLShuffleSliderLAF)
};
