/*
 * Sizes and draws a pill-shaped label for its text. place measures the text with the same font
 * that paint uses, adds one height for the rounded ends, and keeps the pill inside the given area.
 */
#include "VLSampleHoverPopUp.h"

#include "look/VLLook.h"

VLSampleHoverPopUp::VLSampleHoverPopUp() = default;

VLSampleHoverPopUp::~VLSampleHoverPopUp() = default;

juce::Font VLSampleHoverPopUp::fontFor (float height)
{
    return VLFonts::wavehausBold (height * 0.45f, 0.1f);
}

void VLSampleHoverPopUp::place (juce::Point<int> topLeft, int height, juce::Rectangle<int> area)
{
    // The rounded ends take half the height each.
    const auto needed = (int) std::ceil (fontFor ((float) height).getStringWidthFloat (text)) + height;
    const int width = juce::jmin (needed, area.getWidth());
    // The pill is pushed left so that its right end stays inside the area. Example: area 0–400,
    // width 120, topLeft x 350 gives x 280.
    const int x = juce::jlimit (area.getX(), area.getRight() - width, topLeft.x);
    setBounds (x, topLeft.y, width, height);
}

void VLSampleHoverPopUp::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();

    g.setColour (VLColours::creditsGrayText);
    g.fillRoundedRectangle (bounds, bounds.getHeight() * 0.5f);

    g.setColour (VLColours::whiteText);
    g.setFont (fontFor (bounds.getHeight()));
    // The text is inset by half the height on each side, the room that place reserved.
    g.drawText (text, getLocalBounds().reduced (getHeight() / 2, 0), juce::Justification::centred, true);
}
