/*
 * Paints a disc in the rightmost square with a stop square while toggled on and a play triangle
 * otherwise, and writes the label to its left, shrinking it when it does not fit.
 */
#include "VLTransportToggleLAF.h"

#include "VLColours.h"
#include "VLFonts.h"

VLTransportToggleLAF::VLTransportToggleLAF() = default;
VLTransportToggleLAF::~VLTransportToggleLAF() = default;

void VLTransportToggleLAF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    const auto w = static_cast<float> (button.getWidth());
    const auto h = static_cast<float> (button.getHeight());
    // Inset by 7 % of the height: a 120 by 40 button gives s 40, inset 2.8 and a 34.4 px circle
    // from x 82.8; on a button narrower than tall it becomes an upright ellipse.
    const auto s = juce::jmin (w, h);
    const auto i = h * 0.07f;
    const auto circle = juce::Rectangle<float> (w - s + i, i, juce::jmax (0.0f, s - 2.0f * i), juce::jmax (0.0f, h - 2.0f * i));

    // The button's state, not the down flag, selects the down colour.
    g.setColour (button.getState() == juce::Button::buttonDown ? VLColours::transportDown : VLColours::controlBackground);
    g.fillEllipse (circle);

    const auto playing = button.getToggleState();
    // Shrunk by 30 % of the height per side: 10.4 px in the example above.
    const auto symbol = circle.reduced (h * 0.3f);
    const auto corner = h * 0.02f;

    g.setColour (playing ? VLColours::transportStop : VLColours::transportPlay);

    if (playing)
    {
        g.fillRoundedRectangle (symbol, corner);
        return;
    }

    const auto x = symbol.getX() + w * 0.01f;
    juce::Path arrow;
    arrow.addTriangle (x, symbol.getBottom(), x, symbol.getY(), x + symbol.getWidth(), symbol.getCentreY());
    g.fillPath (arrow.createPathWithRoundedCorners (corner));
}

juce::Font VLTransportToggleLAF::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    return VLFonts::wavehausBold (static_cast<float> (buttonHeight) * 0.48f, 0.1f);
}

void VLTransportToggleLAF::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // Left of the disc; nothing when the button is no wider than tall.
    const auto area = juce::Rectangle<int> (2, 2, juce::jmax (0, button.getWidth() - button.getHeight() - 4),
                                            juce::jmax (0, button.getHeight() - 4));

    if (area.isEmpty())
        return;

    // A word wider than its place (the fixed margins leave too little of a collapsed or small
    // toggle) is drawn smaller rather than cut short.
    auto font = getTextButtonFont (button, button.getHeight());
    const auto width = font.getStringWidthFloat (button.getButtonText());

    // A 95 px word with 76 px free on a 120 by 40 button shrinks the 19.2 px font by 76/95 to
    // 15.36.
    if (width > (float) area.getWidth())
        font.setHeight (font.getHeight() * (float) area.getWidth() / width);

    g.setFont (font);
    g.setColour (VLColours::whiteText);
    g.drawText (button.getButtonText(), area, juce::Justification::centred, true);
}

