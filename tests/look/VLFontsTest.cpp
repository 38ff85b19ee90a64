#include "look/VLFallbackTypeface.h"
#include "look/VLFonts.h"
#include "VLBinaryData.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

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


//==============================================================================
namespace
{
    // A face as the embedded file alone draws it, without any stand-in faces. It has the
    // wrapped face's name and style, which the framework's glyph caches go by.
    juce::Font embeddedAlone (const char* data, int size, float height)
    {
        return juce::Font (juce::Typeface::createSystemTypefaceFor (data, static_cast<size_t> (size)))
            .withHeight (height)
            .withExtraKerningFactor (0.1f);
    }

    // Drawn without the framework's caches of laid-out lines and glyphs, so that one face's
    // drawing can't stand in for another's of the same name.
    juce::Image drawn (const juce::Font& font, const juce::String& text, bool clearCaches = true)
    {
        if (clearCaches)
            juce::Typeface::clearTypefaceCache();

        juce::Image image (juce::Image::ARGB, 480, 48, true);
        juce::Graphics g (image);
        g.setColour (juce::Colours::white);
        juce::GlyphArrangement line;
        line.addLineOfText (font, text, 4.0f, 34.0f);
        line.draw (g);
        return image;
    }

    // Pixels of ink left of x.
    int inkOf (const juce::Image& image, int x = 1 << 16)
    {
        int ink = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int i = 0; i < juce::jmin (x, image.getWidth()); ++i)
                ink += image.getPixelAt (i, y).getAlpha() > 128 ? 1 : 0;
        return ink;
    }

    bool samePixels (const juce::Image& a, const juce::Image& b, int x = 1 << 16)
    {
        for (int y = 0; y < a.getHeight(); ++y)
            for (int i = 0; i < juce::jmin (x, a.getWidth()); ++i)
                if (a.getPixelAt (i, y) != b.getPixelAt (i, y))
                    return false;
        return true;
    }

    struct Face
    {
        juce::Font font;
        juce::Font alone;
    };

    std::vector<Face> bothFaces (float height)
    {
        using namespace VLBinaryData;
        return { { VLFonts::wavehausBold (height, 0.1f), embeddedAlone (LeagueSpartanExtraBold_otf, LeagueSpartanExtraBold_otfSize, height) },
                 { VLFonts::wavehausBook (height, 0.1f), embeddedAlone (LeagueSpartanSemiBold_otf, LeagueSpartanSemiBold_otfSize, height) } };
    }

    const juce::String greek (juce::CharPointer_UTF8 ("\xce\xa9\xce\xbc\xce\xad\xce\xb3\xce\xb1"));
}

// Fault: names in scripts the embedded faces lack (stored correctly) were drawn as blanks.
// Greek, Cyrillic and these symbols are in the DejaVu faces scripts/deps.sh installs.
TEST (VLFonts, charactersTheFacesLackAreDrawnWithAnInstalledFace)
{
    const juce::String names[] { greek,
                                 juce::CharPointer_UTF8 ("\xd0\x91\xd0\xb0\xd1\x81"),                   // Cyrillic
                                 juce::CharPointer_UTF8 ("\xe2\x99\xaa \xe2\x98\x85 \xe2\x98\x82") };  // symbols

    for (const auto& [font, alone] : bothFaces (28.0f))
        for (const auto& name : names)
        {
            EXPECT_EQ (inkOf (drawn (alone, name)), 0) << "the embedded face lacks " << name;
            EXPECT_GT (inkOf (drawn (font, name)), 60) << name;
            EXPECT_GT (font.getStringWidthFloat (name), 28.0f * 0.4f * (float) name.length()) << name;
        }

    // A character no installed face has draws as before (nothing), and leaves the rest as it was.
    const juce::String unknown (juce::CharPointer_UTF8 ("\xf3\xb0\x80\x80 Kick \xf3\xb0\x80\x81"));
    for (const auto& [font, alone] : bothFaces (28.0f))
    {
        EXPECT_TRUE (samePixels (drawn (font, unknown), drawn (alone, unknown)));
        EXPECT_FLOAT_EQ (font.getStringWidthFloat (unknown), alone.getStringWidthFloat (unknown));
    }
}

// Text the embedded faces cover looks exactly as before, also where a stand-in follows it.
TEST (VLFonts, textTheFacesCoverIsDrawnByThemAlone)
{
    const juce::String texts[] { "Kick Deep Room 01", "PRESETS", juce::CharPointer_UTF8 ("Caf\xc3\xa9 \xc3\x9cn\xc3\xaf \xe2\x80\x94 T\xc3\xa9st"), "AVAWAY", "" };

    for (const auto& [font, alone] : bothFaces (24.0f))
    {
        for (const auto& text : texts)
        {
            EXPECT_TRUE (samePixels (drawn (font, text), drawn (alone, text))) << text;
            EXPECT_FLOAT_EQ (font.getStringWidthFloat (text), alone.getStringWidthFloat (text)) << text;
        }

        const auto mixed = "Kick " + greek;
        const int kickWidth = (int) alone.getStringWidthFloat ("Kick");
        EXPECT_TRUE (samePixels (drawn (font, mixed), drawn (alone, "Kick"), kickWidth + 4));
        EXPECT_GT (inkOf (drawn (font, mixed)), inkOf (drawn (alone, "Kick")) + 60);
    }
}

// The framework caches glyphs by face name, style, height and glyph number: a face of the same
// name that takes its stand-ins in another style must not be handed the first one's glyphs.
TEST (VLFonts, standInGlyphsAreNotMixedUpBetweenFacesOfOneName)
{
    using namespace VLBinaryData;
    auto embedded = juce::Typeface::createSystemTypefaceFor (LeagueSpartanExtraBold_otf, static_cast<size_t> (LeagueSpartanExtraBold_otfSize));
    const auto bold = juce::Font (juce::Typeface::Ptr (new VLFallbackTypeface (embedded, "Bold"))).withHeight (28.0f);
    const auto book = juce::Font (juce::Typeface::Ptr (new VLFallbackTypeface (embedded, "Book"))).withHeight (28.0f);
    ASSERT_EQ (bold, book);

    const auto boldDrawn = drawn (bold, greek);
    const auto bookDrawn = drawn (book, greek, false);
    EXPECT_FALSE (samePixels (boldDrawn, bookDrawn));
    EXPECT_TRUE (samePixels (bookDrawn, drawn (book, greek)));
    EXPECT_LT (inkOf (bookDrawn), inkOf (boldDrawn));
}
