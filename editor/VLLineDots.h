#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A dotted vertical line between two step groups of the sequencer rows.
class VLLineDots : public juce::Component
{
public:
    VLLineDots();
    ~VLLineDots() override;

    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLLineDots)
};
