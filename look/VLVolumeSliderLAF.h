#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The control panel's volume slider (0 to 100): a dark pill filled from the left with the
// accent gradient up to the volume.
class VLVolumeSliderLAF : public juce::LookAndFeel_V4
{
public:
    VLVolumeSliderLAF();
    ~VLVolumeSliderLAF() override;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLVolumeSliderLAF)
};
