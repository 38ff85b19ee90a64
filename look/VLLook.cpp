/*
 * Holds the note-length name table and formats a pan byte as a side letter plus a magnitude.
 */
#include "VLLook.h"

namespace VLLook
{
    const juce::StringArray quantizationStrings { "1/1",  "1/2",  "1/2T",  "1/4",  "1/4T",  "1/8",
                                                  "1/8T", "1/16", "1/16T", "1/32", "1/32T", "1/64" };

    juce::String getStringForPan (juce::int8 pan)
    {
        // Widened first: the magnitude of -128 does not fit the byte.
        const int value = pan;

        if (value < 0)
            return "L" + juce::String (-value);

        if (value > 0)
            return "R" + juce::String (value);

        // -128 gives "L128", 5 gives "R5", and only 0 gives "C".
        return "C";
    }
}
