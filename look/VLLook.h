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
}
