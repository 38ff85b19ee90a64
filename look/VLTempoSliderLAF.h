#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The header's tempo slider: a thin track, filled with the accent gradient left of a round knob.
class VLTempoSliderLAF : public juce::LookAndFeel_V4
{
public:
    VLTempoSliderLAF();
    ~VLTempoSliderLAF() override;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
    int getSliderThumbRadius (juce::Slider&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLTempoSliderLAF)
};
