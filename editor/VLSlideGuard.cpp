#include "VLSlideGuard.h"

VLSlideGuard::VLSlideGuard (juce::Component& p) : panel (p)
{
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);

    if (auto* parent = panel.getParentComponent())
    {
        parent->addChildComponent (*this);
        toBehind (&panel);
        panel.toBehind (this);
    }
}

VLSlideGuard::~VLSlideGuard() = default;

void VLSlideGuard::slideAway (juce::ComponentAnimator& animator, juce::Rectangle<int> parked, int milliseconds)
{
    end = parked;
    setBounds (panel.getBounds());
    setVisible (getBounds() != end);

    // Both slides take the same steps of the one animator, so the guard stays on the picture.
    animator.animateComponent (&panel, parked, 1.0f, milliseconds, true, 0.0, 0.0);
    animator.animateComponent (this, parked, 1.0f, milliseconds, false, 0.0, 0.0);
}

void VLSlideGuard::moved()
{
    if (getBounds() == end)
        setVisible (false);
}
