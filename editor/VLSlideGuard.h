#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Takes the clicks where a panel slides away. The panel slides as the framework's picture of it,
// which takes no clicks, while the panel itself is hidden: without a guard a click there would
// reach the controls beneath while the panel is still drawn over them. The picture moves by
// steps of up to a hundred pixels, and a hand aims at where it was drawn, so the guard does not
// follow it: it lies over the whole way from the panel's place to where it parks until the panel
// shows again at the slide's end. Draws nothing; lies just in front of its panel.
class VLSlideGuard : public juce::Component,
                     private juce::ComponentListener
{
public:
    explicit VLSlideGuard (juce::Component& panel);
    ~VLSlideGuard() override;

    // Slides the panel (as a picture) to parked, the guard lying over its way meanwhile.
    void slideAway (juce::ComponentAnimator& animator, juce::Rectangle<int> parked, int milliseconds);

    juce::Component& panel;

private:
    // The panel shows again where its slide ends (or where a finished slide put it).
    void componentVisibilityChanged (juce::Component& component) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLSlideGuard)
};
