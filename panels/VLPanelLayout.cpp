/*
 * Styles a panel's title label and name field, sizes the field's font to its height, lays out the
 * header with its close button, and builds the rounded outline the panel's shadow is cast from.
 * Sizes are taken from VLLook::share as percentages of the panel or of its header.
 */
#include "VLPanelLayout.h"

#include "look/VLColours.h"
#include "look/VLFonts.h"
#include "look/VLLook.h"

namespace VLPanelLayout
{
    using VLLook::share;

    void setUpTitle (juce::Label& title, const juce::String& text)
    {
        title.setText (text, juce::dontSendNotification);
        title.setColour (juce::Label::textColourId, VLColours::whiteText);
        title.setJustificationType (juce::Justification::centred);
        title.setInterceptsMouseClicks (false, false);
    }

    void setUpNameField (juce::TextEditor& field, juce::Colour background, std::function<void()> onReturn)
    {
        field.setMultiLine (false);
        field.setColour (juce::TextEditor::backgroundColourId, background);
        // Both outline colours are transparent, so no outline shows whether or not the field has
        // focus.
        field.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
        field.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
        field.setColour (juce::TextEditor::textColourId, VLColours::whiteText);
        field.setColour (juce::CaretComponent::caretColourId, VLColours::whiteText);
        field.onReturnKey = std::move (onReturn);
    }

    juce::Font fitNameFieldFont (juce::TextEditor& field)
    {
        const auto font = VLFonts::wavehausBold ((float) field.getHeight() * 0.53f, 0.1f);
        field.setFont (font);
        // setFont affects only text added afterwards, so the text already in the field is restyled
        // too.
        field.applyFontToAllText (font);
        return font;
    }

    int layOutHeader (juce::Label& title, juce::Component& closeButton, int w, int h)
    {
        const int hh = juce::jmin (share (h, 10.0f), h);
        title.setBounds (0, 0, w, hh);
        // The title's font is 27 % of the header's height.
        title.setFont (VLFonts::wavehausBold ((float) hh * 0.27f, 0.1f));

        // m is a margin on each side of the width, and v is a gap above and below the close
        // button. The button is s high, and its width is s capped to the space a between the
        // margins. It sits flush against the right margin.
        const int m = share (w, 3.0f), a = juce::jmax (0, w - 2 * m), v = share (hh, 30.0f);
        const int s = juce::jmax (0, hh - 2 * v), side = juce::jmin (s, a);
        closeButton.setBounds (m + a - side, v, side, s);

        return hh;
    }

    juce::Path outline (juce::Rectangle<int> bounds)
    {
        const auto w = bounds.getWidth();
        const int left = share (w, 4.0f);

        juce::Path path;
        // The body starts `left` pixels in from bounds' x and ends at the same right edge. Its
        // corner radius is 2 % of the full width, e.g. 10 for w = 500.
        path.addRoundedRectangle ((float) (bounds.getX() + left), (float) bounds.getY(), (float) juce::jmax (0, w - left),
                                  (float) bounds.getHeight(), (float) w * 0.02f);
        return path;
    }
}
