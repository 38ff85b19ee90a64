#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Takes the clicks where a panel slides away. The panel slides as the framework's picture of it,
// which takes no clicks, while the panel itself is hidden: without a guard a click there would
// reach the controls beneath while the panel is still drawn over them. Draws nothing; lies just
// in front of its panel and hides itself where the slide ends.
class VLSlideGuard : public juce::Component
{
public:
    explicit VLSlideGuard (juce::Component& panel);
    ~VLSlideGuard() override;

    // Slides the panel (as a picture) to parked, with the guard moving along over the picture.
    void slideAway (juce::ComponentAnimator& animator, juce::Rectangle<int> parked, int milliseconds);

    void moved() override;

    juce::Component& panel;

private:
    juce::Rectangle<int> end;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLSlideGuard)
};
