#include "engine/VLNoteLength.h"
#include "look/VLLook.h"

#include <gtest/gtest.h>

TEST (VLLookTables, panTextsHaveSideLetterAndMagnitude)
{
    const std::pair<int, const char*> cases[] {
        { 0, "C" },     { -1, "L1" },   { 1, "R1" },    { -50, "L50" }, { 50, "R50" },
        { -9, "L9" },   { 10, "R10" },  { 127, "R127" }, { -128, "L128" },
    };

    for (const auto& [pan, text] : cases)
        EXPECT_EQ (VLLook::getStringForPan (static_cast<juce::int8> (pan)), juce::String (text)) << "pan " << pan;
}

TEST (VLLookTables, quantizationTextsFollowNoteLengthOrder)
{
    const juce::StringArray expected { "1/1",  "1/2",  "1/2T",  "1/4",  "1/4T",  "1/8",
                                       "1/8T", "1/16", "1/16T", "1/32", "1/32T", "1/64" };

    EXPECT_EQ (VLLook::quantizationStrings, expected);
    ASSERT_EQ (VLLook::quantizationStrings.size(), numNoteLengths);
    EXPECT_EQ (VLLook::quantizationStrings[toIndex (VLNoteLength::sixteenth)], "1/16");
    EXPECT_EQ (VLLook::quantizationStrings[toIndex (VLNoteLength::sixtyFourth)], "1/64");
}
