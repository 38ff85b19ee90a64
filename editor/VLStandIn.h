#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "look/VLColours.h"
#include "look/VLFonts.h"

// The plain drawing of a panel whose contents are not built yet: its area and its name, so a
// picture of the editor shows where it sits. Goes away with the last such panel.
namespace VLStandIn
{
    inline void paint (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& name,
                       juce::Colour fill = VLColours::controlBackground)
    {
        const auto corner = juce::jmin (area.getWidth(), area.getHeight()) * 0.04f;
        g.setColour (fill);
        g.fillRoundedRectangle (area, corner);
        g.setColour (VLColours::creditsGrayText);
        g.drawRoundedRectangle (area.reduced (0.5f), corner, 1.0f);
        // In the top band, clear of the children a stand-in already has.
        const auto fontHeight = juce::jlimit (8.0f, 22.0f, area.getHeight() * 0.18f);
        g.setFont (VLFonts::wavehausBold (fontHeight, 0.1f));
        g.drawText (name, area.withHeight (fontHeight * 2.5f).toNearestInt(), juce::Justification::centred, true);
    }
}
