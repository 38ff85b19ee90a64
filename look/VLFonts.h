#pragma once

#include <juce_graphics/juce_graphics.h>

// The two embedded faces of the interface's one typeface family. Built on first use and
// released with the framework's GUI (DeletedAtShutdown), so unloading never frees a
// typeface after the framework's font machinery is gone; a restarted framework builds it again.
class VLFonts final : private juce::DeletedAtShutdown
{
public:
    ~VLFonts() override;

    static VLFonts& fonts();

    // The extra-bold face at the given height (clamped to 0.1 .. 10000) and extra kerning.
    static juce::Font wavehausBold (float height, float kerning);

    // The semi-bold face, likewise.
    static juce::Font wavehausBook (float height, float kerning);

    JUCE_DECLARE_SINGLETON (VLFonts, false)

private:
    VLFonts();

    static juce::Font sized (const juce::Font& font, float height, float kerning);

    const juce::Font bold;
    const juce::Font book;

    JUCE_DECLARE_NON_COPYABLE (VLFonts)
};
