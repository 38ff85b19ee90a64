#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A pill that shows a cut sample name in full while the pointer is over its sample button.
// The control panel places, fills and shows it; it never takes a click.
class VLSampleHoverPopUp : public juce::Component
{
public:
    VLSampleHoverPopUp();
    ~VLSampleHoverPopUp() override;

    void paint (juce::Graphics& g) override;

    juce::String text;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLSampleHoverPopUp)
};
