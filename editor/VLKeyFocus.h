#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace VLKeyFocus
{
    // The main view's controls never take the keyboard focus: a click on one must not leave it
    // to be pressed by Return or the space bar, which belong to the host (and, standalone, to
    // Play/Stop).
    inline void keepAway (juce::Component& c)
    {
        c.setWantsKeyboardFocus (false);
        c.setMouseClickGrabsKeyboardFocus (false);
        for (auto* child : c.getChildren())
            keepAway (*child);
    }

    // Tab moves the focus round the panel's own controls only, never on into a panel parked
    // out of sight, where Return would press a button nobody sees.
    inline void keepWithin (juce::Component& panel)
    {
        panel.setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);
    }
}
