#include "look/VLFonts.h"

#include <gtest/gtest.h>

#include <limits>

TEST (VLFonts, heightIsClampedAndKerningKept)
{
    const std::pair<float, float> cases[] {
        { -5.0f, 0.1f },  { 0.0f, 0.1f },        { 0.05f, 0.1f },       { 0.1f, 0.1f },
        { 17.5f, 17.5f }, { 10000.0f, 10000.0f }, { 25000.0f, 10000.0f },
        { std::numeric_limits<float>::quiet_NaN(), 0.1f },
    };

    for (const auto& [asked, expected] : cases)
    {
        for (const auto& font : { VLFonts::wavehausBold (asked, 0.1f), VLFonts::wavehausBook (asked, 0.1f) })
        {
            EXPECT_FLOAT_EQ (font.getHeight(), expected) << "asked " << asked;
            EXPECT_FLOAT_EQ (font.getExtraKerningFactor(), 0.1f);
        }
    }
}

TEST (VLFonts, bothFacesAreTheEmbeddedOnes)
{
    struct Case { juce::Font font; const char* style; };
    const Case cases[] { { VLFonts::wavehausBold (20.0f, 0.1f), "ExtraBold" },
                         { VLFonts::wavehausBook (20.0f, 0.1f), "SemiBold" } };

    for (const auto& [font, style] : cases)
    {
        auto typeface = font.getTypefacePtr();
        ASSERT_NE (typeface, nullptr);
        EXPECT_EQ (typeface->getName(), "League Spartan");
        EXPECT_EQ (typeface->getStyle(), style);

        // A face looked up among the installed fonts would be another object (or another family).
        EXPECT_NE (typeface.get(), juce::Font ("League Spartan", style, 20.0f).getTypefacePtr().get());

        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (font, "KORVANTI", 0.0f, 0.0f);
        juce::Path outline;
        glyphs.createPath (outline);
        EXPECT_GT (outline.getBounds().getWidth(), 40.0f) << style;
    }

    // The two weights really differ.
    EXPECT_GT (cases[0].font.getStringWidthFloat ("KORVANTI"), cases[1].font.getStringWidthFloat ("KORVANTI"));
}

TEST (VLFonts, builtOnceAndShared)
{
    auto* first = &VLFonts::fonts();
    VLFonts::wavehausBold (12.0f, 0.1f);
    EXPECT_EQ (first, &VLFonts::fonts());
    EXPECT_EQ (VLFonts::wavehausBold (12.0f, 0.1f).getTypefacePtr(), VLFonts::wavehausBold (30.0f, 0.0f).getTypefacePtr());
}
