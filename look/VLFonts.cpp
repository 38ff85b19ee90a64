#include "VLFonts.h"

#include "VLBinaryData.h"

JUCE_IMPLEMENT_SINGLETON (VLFonts)

namespace
{
    juce::Font makeFont (const char* data, int size)
    {
        return juce::Font (juce::Typeface::createSystemTypefaceFor (data, static_cast<size_t> (size)));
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
