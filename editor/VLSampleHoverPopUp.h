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

    // Puts the pill's top-left corner at topLeft, as wide as the text drawn at this height
    // needs, moved left or narrowed where it would leave the area (the editor's width).
    void place (juce::Point<int> topLeft, int height, juce::Rectangle<int> area);

    juce::String text;

private:
    static juce::Font fontFor (float height);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLSampleHoverPopUp)
};
