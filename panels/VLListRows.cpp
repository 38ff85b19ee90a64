#include "VLListRows.h"

#include "look/VLColours.h"

namespace VLListRows
{
    void styleList (juce::ListBox& list, juce::Colour background)
    {
        list.setColour (juce::ListBox::backgroundColourId, background);
        list.getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, VLColours::creditsGrayText);
    }

    void setUpNameLabel (juce::Label& label)
    {
        label.setInterceptsMouseClicks (false, false);
        label.setMinimumHorizontalScale (1.0f);
        label.setJustificationType (juce::Justification::centredLeft);
        label.setBorderSize ({});
    }
}
