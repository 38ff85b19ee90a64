#pragma once

#include <functional>

#include <juce_gui_basics/juce_gui_basics.h>

// What the panels' layouts have in common.
namespace VLPanelLayout
{
    // The title of the presets and settings panels: white, centred, and passing clicks on, since
    // it spans the header, close button included.
    void setUpTitle (juce::Label& title, const juce::String& text);

    // The name field of the presets and save-as-kit panels: one line over the given
    // background, white text and caret, no outline; the return key calls onReturn (their save).
    void setUpNameField (juce::TextEditor& field, juce::Colour background, std::function<void()> onReturn);

    // Sets the name field's text, typed and shown, at 53 % of its height; returns that font.
    juce::Font fitNameFieldFont (juce::TextEditor& field);

    // Places the title across the top tenth of a panel of size w x h and the close button at
    // the header's right end; returns the header's height.
    int layOutHeader (juce::Label& title, juce::Component& closeButton, int w, int h);

    // The rounded body the samples and kit panels cast their shadow from, for a panel at bounds
    // in its parent: set in from the left by 4 % of the width, corners of 2 % of the width.
    juce::Path outline (juce::Rectangle<int> bounds);
}
