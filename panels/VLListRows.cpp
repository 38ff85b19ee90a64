/*
 * Shared helpers for the panels' list boxes: the background and scroll-bar thumb colours, the
 * name-label setup, and the remove button with its normal and pressed icons.
 */
#include "VLListRows.h"

#include "look/VLColours.h"
#include "look/VLImages.h"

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
        // With no border, the text starts at the label's own left edge.
        label.setBorderSize ({});
    }

    std::unique_ptr<juce::DrawableButton> makeRemoveButton (std::function<void()> onClick)
    {
        auto button = std::make_unique<juce::DrawableButton> ("remove", juce::DrawableButton::ImageFitted);
        // Both icons come from the shared image set. The hover image is null.
        button->setImages (VLImages::images().remove.get(), nullptr, VLImages::images().removeDown.get());
        button->setWantsKeyboardFocus (false);
        // The caller's action runs on click; the button is handed back to be placed in a row.
        button->onClick = std::move (onClick);
        return button;
    }
}
