/*
 * Shared painting helpers that the looks call from their overrides. drawInsetButtonText narrows
 * the area and hands it to drawButtonText, which asks the calling look for the font. The slider
 * and tab helpers work from the component's own bounds.
 */
#include "VLLookDrawing.h"

#include "VLColours.h"
#include "VLFonts.h"

namespace VLLookDrawing
{
    juce::ColourGradient accentGradient (float width)
    {
        // Horizontal only: both stops sit at y = 0, so the colour varies with x alone and one
        // gradient serves any height.
        return juce::ColourGradient (VLColours::gradientLeft, 0.0f, 0.0f, VLColours::gradientRight, width, 0.0f, false);
    }

    void drawButtonText (juce::Graphics& g, juce::LookAndFeel& look, juce::TextButton& button, juce::Colour colour,
                         juce::Rectangle<int> area, float minimumHorizontalScale)
    {
        // Through the look's virtual call, so each look's own font share is honoured.
        g.setFont (look.getTextButtonFont (button, button.getHeight()));
        g.setColour (colour);
        g.drawFittedText (button.getButtonText(), area, juce::Justification::centred, 1, minimumHorizontalScale);
    }

    void drawInsetButtonText (juce::Graphics& g, juce::LookAndFeel& look, juce::TextButton& button,
                              juce::Colour colour, int left)
    {
        // Width 100, height 30, left 10: the text area is x 12, y 2, 86 by 26; jmax keeps a
        // too-narrow button at zero size rather than negative.
        const auto area = juce::Rectangle<int> (left + 2, 2, juce::jmax (0, button.getWidth() - left - 4),
                                                juce::jmax (0, button.getHeight() - 4));
        drawButtonText (g, look, button, colour, area, 0.8f);
    }

    void drawImage (juce::Graphics& g, const juce::Drawable& image, juce::Rectangle<float> area,
                    juce::RectanglePlacement placement)
    {
        image.drawWithin (g, area, placement, 1.0f);
    }

    void fillSliderTrack (juce::Graphics& g, juce::Rectangle<float> bounds)
    {
        juce::Path pill;
        pill.addRoundedRectangle (bounds, bounds.getHeight() * 0.5f);
        g.reduceClipRegion (pill);
        g.fillAll (VLColours::controlBackground);
    }

    float sliderFillWidth (const juce::Slider& slider)
    {
        // Value 50 on a 200-pixel slider gives 100; values below 0 give 0, and nothing caps values
        // over 100 at the width.
        return juce::jmax (0.0f, static_cast<float> (slider.getValue()) * static_cast<float> (slider.getWidth()) / 100.0f);
    }

    int tabOverlap (int tabDepth)
    {
        // Depth 30 gives -6; the cast truncates toward zero, so depth 4 gives 0.
        return static_cast<int> (static_cast<float> (tabDepth) * -0.2f);
    }

    void drawTab (juce::Graphics& g, juce::TabBarButton& button, juce::Colour fill)
    {
        const auto bounds = button.getLocalBounds().toFloat();
        const auto corner = bounds.getHeight() * 0.2f;

        juce::Path tab;
        // The four flags round the top-left and top-right corners only.
        tab.addRoundedRectangle (bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight(),
                                 corner, corner, true, true, false, false);
        g.setColour (fill);
        g.fillPath (tab);

        g.setColour (VLColours::whiteText);
        // Half the tab's height, set here directly rather than through the look's tab font.
        g.setFont (VLFonts::wavehausBold (bounds.getHeight() * 0.5f, 0.1f));
        g.drawText (button.getButtonText(), button.getLocalBounds(), juce::Justification::centred, true);
    }
}
