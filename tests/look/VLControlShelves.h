#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The controls that have looks of their own, each drawn in its states (at rest, pressed,
// toggled, open) at about its size in a 1024 x 768 editor, on the colour it sits on there:
// shelves of the contact sheet, for a person to judge.
namespace VLControlShelves
{
    // The height the shelves take at the given width.
    int height();

    // Draws them into area (its height as height() gives). Opens menus, so it needs a display.
    void draw (juce::Graphics&, juce::Rectangle<int> area);
}
