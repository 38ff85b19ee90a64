/*
 * Checks every icon in the case table. For each one, it looks up the drawable, compares its shape
 * bounds with the view box, and renders it so the larger side is 160 px. It then scans the opaque
 * pixels: each listed colour must appear, and no pixel may fall outside a colour box spanned by a
 * pair of listed colours. A second test checks that VLImages is built once and handed out shared.
 */
#include "VLIconCases.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
    // Per-channel tolerance for solid fills.
    constexpr int solidTolerance = 3;
    // Looser tolerance for gradient ends, which a pixel may only approach.
    constexpr int gradientEndTolerance = 10;
    // How far each channel range in between is widened.
    constexpr int blendTolerance = 4;

    // Compares red, green and blue only. Every caller in this file passes a pixel already known to
    // be opaque.
    bool near (juce::Colour a, juce::Colour b, int tolerance)
    {
        return std::abs (a.getRed() - b.getRed()) <= tolerance
            && std::abs (a.getGreen() - b.getGreen()) <= tolerance
            && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
    }

    // Inside the colour box two of the icon's colours span, so edges where two fills meet pass.
    bool between (juce::Colour c, juce::Colour a, juce::Colour b)
    {
        // For example, with a = 0xf55464 and b = 0x4f5970, red must fall in 0x4f to 0xf5 widened
        // by 4, which gives 0x4b to 0xf9.
        auto within = [] (int v, int x, int y)
        { return v >= std::min (x, y) - blendTolerance && v <= std::max (x, y) + blendTolerance; };

        // The test checks a box, not the straight blend line. A pixel passes if each channel on
        // its own is in range.
        return within (c.getRed(), a.getRed(), b.getRed())
            && within (c.getGreen(), a.getGreen(), b.getGreen())
            && within (c.getBlue(), a.getBlue(), b.getBlue());
    }

    juce::Image render (const juce::Drawable& drawable, juce::Point<float> viewBox)
    {
        // Fits the larger side to 160 px. For a 1024 by 1024 view box the scale is 0.15625, giving
        // a 160 by 160 image.
        const auto scale = 160.0f / std::max (viewBox.x, viewBox.y);
        // Each side is at least 16 px, so a very flat view box still yields rows to scan. The
        // final true clears the image to transparent.
        juce::Image image (juce::Image::ARGB, std::max (16, juce::roundToInt (viewBox.x * scale)),
                           std::max (16, juce::roundToInt (viewBox.y * scale)), true);
        juce::Graphics g (image);
        // drawWithin fits the drawable by its shape bounds, centred. That is why those bounds must
        // fill the view box for the proportions to hold.
        drawable.drawWithin (g, image.getBounds().toFloat(), juce::RectanglePlacement::centred, 1.0f);
        return image;
    }
}

TEST (VLImages, everyIconParsesToItsProportionsAndFillColours)
{
    auto& images = VLImages::images();
    // Catches the same member listed twice, or two members sharing one drawable.
    std::set<const juce::Drawable*> seen;

    // Stops here if the table's length has changed, before any per-icon checks run.
    ASSERT_EQ (vlIconCases().size(), 63u);

    for (const auto& icon : vlIconCases())
    {
        SCOPED_TRACE (icon.name);
        // Applies the pointer-to-member to the shared instance and takes the raw drawable pointer.
        const auto* drawable = (images.*(icon.member)).get();
        ASSERT_NE (drawable, nullptr);
        // insert returns false as its second value when the pointer was already seen.
        EXPECT_TRUE (seen.insert (drawable).second) << "listed twice";

        // The framework fits a drawable by its shapes: they must lie in the view box and fill it.
        const auto bounds = drawable->getDrawableBounds();
        // Half a percent of the larger side. For a 1024-unit box that is 5.12 units either way.
        const auto slack = 0.005f * std::max (icon.viewBox.x, icon.viewBox.y);
        ASSERT_FALSE (bounds.isEmpty());
        EXPECT_GE (bounds.getX(), -slack);
        EXPECT_GE (bounds.getY(), -slack);
        EXPECT_LE (bounds.getRight(), icon.viewBox.x + slack);
        EXPECT_LE (bounds.getBottom(), icon.viewBox.y + slack);
        // At least one axis must be 40 % covered, so a thin icon still passes on its long side.
        EXPECT_GE (std::max (bounds.getWidth() / icon.viewBox.x, bounds.getHeight() / icon.viewBox.y), 0.4f);

        // Flattens solids and both ends of each gradient into one list for the stray-pixel check.
        std::vector<juce::Colour> palette;
        for (auto argb : icon.solids)
            palette.emplace_back (argb);
        for (const auto& [first, last] : icon.gradients)
        {
            palette.emplace_back (first);
            palette.emplace_back (last);
        }

        const auto image = render (*drawable, icon.viewBox);
        // One flag per colour. Each flag starts false and stays true once any pixel matches.
        std::vector<bool> solidShown (icon.solids.size()), firstShown (icon.gradients.size()), lastShown (icon.gradients.size());
        int stray = 0;

        for (int y = 0; y < image.getHeight(); ++y)
        {
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const auto pixel = image.getPixelAt (x, y);

                // Partly transparent pixels, such as anti-aliased edges, are skipped by every
                // check below.
                if (pixel.getAlpha() < 255)
                    continue;

                for (size_t i = 0; i < icon.solids.size(); ++i)
                    solidShown[i] = solidShown[i] || near (pixel, juce::Colour (icon.solids[i]), solidTolerance);

                for (size_t i = 0; i < icon.gradients.size(); ++i)
                {
                    firstShown[i] = firstShown[i] || near (pixel, juce::Colour (icon.gradients[i].first), gradientEndTolerance);
                    lastShown[i] = lastShown[i] || near (pixel, juce::Colour (icon.gradients[i].second), gradientEndTolerance);
                }

                bool known = false;
                // b starts at a, so a single colour is tried within 4 as well as every pair. The
                // loops stop at the first match.
                for (size_t a = 0; a < palette.size() && ! known; ++a)
                    for (size_t b = a; b < palette.size() && ! known; ++b)
                        known = between (pixel, palette[a], palette[b]);

                stray += known ? 0 : 1;
            }
        }

        // Each missing colour is reported by its hex value.
        for (size_t i = 0; i < icon.solids.size(); ++i)
            EXPECT_TRUE (solidShown[i]) << "solid fill " << juce::String::toHexString ((int) icon.solids[i]);

        for (size_t i = 0; i < icon.gradients.size(); ++i)
            EXPECT_TRUE (firstShown[i] && lastShown[i]) << "gradient " << juce::String::toHexString ((int) icon.gradients[i].first);

        // Every opaque pixel must be explained by the palette or a blend of two of its colours.
        EXPECT_EQ (stray, 0) << "opaque pixels in a colour the icon does not use";
    }
}

TEST (VLImages, builtOnceAndShared)
{
    auto& images = VLImages::images();
    const auto* settings = images.settings.get();
    // The same instance is returned on every call.
    EXPECT_EQ (&VLImages::images(), &images);
    // The drawables are not rebuilt between calls either: the same settings pointer comes back.
    EXPECT_EQ (VLImages::images().settings.get(), settings);
}
