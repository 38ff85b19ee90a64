#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The soft drop shadow of a panel outline. It covers the editor; its image holds only the part
// the shadow reaches and is drawn again at the view's size whenever that changes, scaled from
// the size the outline was given at, so the shadow grows and shrinks with the editor.
class VLShadowView : public juce::Component
{
public:
    VLShadowView();
    ~VLShadowView() override;

    void resized() override;
    void visibilityChanged() override;

    // Renders the shadow of path (in this view's coordinates); set radius and offset first.
    void setPath (const juce::Path& path);

    juce::DropShadow shadow;
    juce::Image shadowImage;
    std::unique_ptr<juce::ImageComponent> imageView;

private:
    void render();

    juce::Path outline;
    // The view's size when the outline was given: the scale of outline, radius and offset.
    juce::Rectangle<int> basis;
    // The size the image was last drawn for; hidden views draw when they are shown.
    juce::Rectangle<int> renderedFor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLShadowView)
};
