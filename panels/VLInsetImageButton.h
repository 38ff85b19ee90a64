#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "look/VLImages.h"

// An image button whose icon sits well inside its bounds: the panels' close and back buttons.
class VLInsetImageButton : public juce::DrawableButton
{
public:
    // insetShare: the share of the button's height left free on every side of the icon.
    VLInsetImageButton (const juce::String& name, float insetShare, const VLImages::Ptr& normal, const VLImages::Ptr& down);

    juce::Rectangle<float> getImageBounds() const override;

private:
    const float insetShare;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLInsetImageButton)
};
