#pragma once

#include "look/VLColours.h"
#include "look/VLFonts.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// Renders looks into images and reads back what they drew: pixel colours, and every glyph
// with the font it was drawn in, so a test can tell the embedded faces from a fallback.
namespace VLLookTest
{
    inline bool near (juce::Colour a, juce::Colour b, int tolerance)
    {
        return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
            && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
    }

    inline void expectNear (juce::Colour actual, juce::Colour expected, int tolerance, const char* where)
    {
        EXPECT_TRUE (near (actual, expected, tolerance)) << where << ": " << actual.toDisplayString (true)
                                                         << " expected " << expected.toDisplayString (true);
        EXPECT_EQ (actual.getAlpha(), expected.getAlpha()) << where;
    }

    inline juce::Colour accentAt (float x, float width)
    {
        return VLColours::gradientLeft.interpolatedWith (VLColours::gradientRight, x / width);
    }

    // Opaque pixels of a colour inside area (the whole image by default).
    inline int countNear (const juce::Image& image, juce::Colour colour, int tolerance,
                          juce::Rectangle<int> area = { 0, 0, 1 << 16, 1 << 16 })
    {
        area = area.getIntersection (image.getBounds());
        int count = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto p = image.getPixelAt (x, y);
                if (p.getAlpha() == 255 && near (p, colour, tolerance))
                    ++count;
            }
        return count;
    }

    // The smallest rectangle holding every opaque pixel of a colour; empty when there is none.
    inline juce::Rectangle<int> boundsOf (const juce::Image& image, juce::Colour colour, int tolerance)
    {
        juce::Rectangle<int> bounds;
        bool any = false;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const auto p = image.getPixelAt (x, y);
                if (p.getAlpha() == 255 && near (p, colour, tolerance))
                {
                    const juce::Rectangle<int> pixel (x, y, 1, 1);
                    bounds = any ? bounds.getUnion (pixel) : pixel;
                    any = true;
                }
            }
        return bounds;
    }

    struct Glyph
    {
        int number;
        juce::Font font;
    };

    // A software renderer that notes every glyph it draws.
    class GlyphRecorder : public juce::LowLevelGraphicsSoftwareRenderer
    {
    public:
        using juce::LowLevelGraphicsSoftwareRenderer::LowLevelGraphicsSoftwareRenderer;

        void drawGlyph (int glyphNumber, const juce::AffineTransform& transform) override
        {
            glyphs.push_back ({ glyphNumber, getFont() });
            juce::LowLevelGraphicsSoftwareRenderer::drawGlyph (glyphNumber, transform);
        }

        std::vector<Glyph> glyphs;
    };

    struct Drawing
    {
        juce::Image image;
        std::vector<Glyph> glyphs;
    };

    // Draws with `paint` into a transparent image of the given size.
    template <typename Paint>
    Drawing draw (int width, int height, Paint&& paint)
    {
        Drawing drawing { juce::Image (juce::Image::ARGB, width, height, true), {} };
        GlyphRecorder context (drawing.image);
        {
            juce::Graphics g (context);
            paint (g);
        }
        drawing.glyphs = std::move (context.glyphs);
        return drawing;
    }

    // The component with its children, as the screen would show it.
    inline Drawing draw (juce::Component& component)
    {
        return draw (component.getWidth(), component.getHeight(),
                     [&] (juce::Graphics& g) { component.paintEntireComponent (g, true); });
    }

    // Every glyph was drawn in the embedded extra-bold face at this height, and the face has an
    // outline for each (a character it lacks would draw as nothing).
    inline void expectAllInBold (const Drawing& drawing, float height, const char* where)
    {
        const auto bold = VLFonts::wavehausBold (height, 0.1f);
        EXPECT_FALSE (drawing.glyphs.empty()) << where;

        for (const auto& glyph : drawing.glyphs)
        {
            EXPECT_EQ (glyph.font.getTypefacePtr(), bold.getTypefacePtr()) << where << ": " << glyph.font.getTypefaceName();
            EXPECT_NEAR (glyph.font.getHeight(), height, 0.01f) << where;
            juce::Path outline;
            if (glyph.number != ' ')
                EXPECT_TRUE (glyph.font.getTypefacePtr()->getOutlineForGlyph (glyph.number, outline) && ! outline.isEmpty())
                    << where << ": no outline for glyph " << glyph.number;
        }
    }

    // A text button drawn by a look in a state.
    inline Drawing drawButton (juce::LookAndFeel& look, const juce::String& text, int width, int height,
                               juce::Button::ButtonState mouse = juce::Button::buttonNormal, bool toggled = false,
                               const juce::String& componentID = {}, bool clickingTogglesState = false)
    {
        juce::TextButton button (text);
        button.setLookAndFeel (&look);
        button.setComponentID (componentID);
        button.setSize (width, height);
        button.setClickingTogglesState (clickingTogglesState);
        button.setToggleState (toggled, juce::dontSendNotification);
        button.setState (mouse);
        auto drawing = draw (button);
        button.setLookAndFeel (nullptr);
        return drawing;
    }

    // Sets a look on a component for a scope and takes it off again before either goes.
    struct ScopedLook
    {
        ScopedLook (juce::Component& c, juce::LookAndFeel& look) : component (c) { component.setLookAndFeel (&look); }
        ~ScopedLook() { component.setLookAndFeel (nullptr); }
        juce::Component& component;
    };
}
