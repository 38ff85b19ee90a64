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
}
