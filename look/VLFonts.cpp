#include "VLFonts.h"

#include "VLBinaryData.h"
#include "VLFallbackTypeface.h"

JUCE_IMPLEMENT_SINGLETON (VLFonts)

namespace
{
    // Characters the face lacks are drawn from an installed face, in its bold where it has one
    // (both embedded weights are heavy).
    juce::Font makeFont (const char* data, int size)
    {
        auto embedded = juce::Typeface::createSystemTypefaceFor (data, static_cast<size_t> (size));
        return juce::Font (juce::Typeface::Ptr (new VLFallbackTypeface (embedded, "Bold")));
    }
}

VLFonts::VLFonts()
    : bold (makeFont (VLBinaryData::LeagueSpartanExtraBold_otf, VLBinaryData::LeagueSpartanExtraBold_otfSize)),
      book (makeFont (VLBinaryData::LeagueSpartanSemiBold_otf, VLBinaryData::LeagueSpartanSemiBold_otfSize))
{
}

VLFonts::~VLFonts()
{
    clearSingletonInstance();
}

VLFonts& VLFonts::fonts()
{
    return *getInstance();
}

juce::Font VLFonts::wavehausBold (float height, float kerning)
{
    return sized (fonts().bold, height, kerning);
}

juce::Font VLFonts::wavehausBook (float height, float kerning)
{
    return sized (fonts().book, height, kerning);
}

juce::Font VLFonts::sized (const juce::Font& font, float height, float kerning)
{
    // NaN would pass a plain clamp unchanged.
    const auto safeHeight = std::isnan (height) ? 0.1f : juce::jlimit (0.1f, 10000.0f, height);
    return font.withHeight (safeHeight).withExtraKerningFactor (kerning);
}
