#pragma once

#include <juce_core/juce_core.h>

#include "VLColours.h"
#include "VLFonts.h"
#include "VLImages.h"

// The shared look header: palette, typefaces, icons and the fixed texts of the interface.
namespace VLLook
{
    // Note-length names, indexed by VLNoteLength.
    extern const juce::StringArray quantizationStrings;

    // "L12", "C", "R50": the side letter and the magnitude, never a sign.
    juce::String getStringForPan (juce::int8 pan);

    // A share of k percent of a length x, as every layout takes it: single precision,
    // truncated toward zero.
    inline int share (int x, float k) noexcept { return (int) (((float) x * k) * 0.01f); }
}
