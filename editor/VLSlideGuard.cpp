/*
 * Keeps a transparent sibling in front of a panel and stretches it over the panel's whole slide
 * path. It hides itself as soon as the panel becomes visible again.
 */
#include "VLSlideGuard.h"

VLSlideGuard::VLSlideGuard (juce::Component& p) : panel (p)
{
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);

    if (auto* parent = panel.getParentComponent())
    {
        parent->addChildComponent (*this);
        // The two toBehind calls leave the guard directly above the panel in the sibling order.
        toBehind (&panel);
        panel.toBehind (this);
    }

    panel.addComponentListener (this);
}

VLSlideGuard::~VLSlideGuard()
{
    panel.removeComponentListener (this);
}

void VLSlideGuard::slideAway (juce::ComponentAnimator& animator, juce::Rectangle<int> parked, int milliseconds)
{
    setBounds (panel.getBounds().getUnion (parked));
    animator.animateComponent (&panel, parked, 1.0f, milliseconds, true, 0.0, 0.0);
    // The guard shows only while the slide leaves the panel hidden.
    setVisible (! panel.isVisible());
}

void VLSlideGuard::componentVisibilityChanged (juce::Component&)
{
    if (panel.isVisible())
        setVisible (false);
}
