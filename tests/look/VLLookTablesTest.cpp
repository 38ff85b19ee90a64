/*
 * Checks the fixed tables the look provides against written-out values: pan texts, quantization
 * texts in note-length order, and the twenty-nine palette colours with their ARGB values.
 */
#include "engine/VLNoteLength.h"
#include "look/VLLook.h"

#include <gtest/gtest.h>

TEST (VLLookTables, panTextsHaveSideLetterAndMagnitude)
{
    // Covers the centre, one step each way, two and three digits, and the int8 extremes. -128 must
    // read L128 even though +128 does not fit an int8.
    const std::pair<int, const char*> cases[] {
        { 0, "C" },     { -1, "L1" },   { 1, "R1" },    { -50, "L50" }, { 50, "R50" },
        { -9, "L9" },   { 10, "R10" },  { 127, "R127" }, { -128, "L128" },
    };

    // Every value fits an int8, so the cast keeps it as written.
    for (const auto& [pan, text] : cases)
        EXPECT_EQ (VLLook::getStringForPan (static_cast<juce::int8> (pan)), juce::String (text)) << "pan " << pan;
}

TEST (VLLookTables, quantizationTextsFollowNoteLengthOrder)
{
    // Each straight length halves the one before. A triplet follows each straight length from 1/2
    // to 1/32, while 1/1 and 1/64 have none.
    const juce::StringArray expected { "1/1",  "1/2",  "1/2T",  "1/4",  "1/4T",  "1/8",
                                       "1/8T", "1/16", "1/16T", "1/32", "1/32T", "1/64" };

    EXPECT_EQ (VLLook::quantizationStrings, expected);
    // One text per note length. ASSERT stops the test before the indexing below can run past the
    // end.
    ASSERT_EQ (VLLook::quantizationStrings.size(), numNoteLengths);
    // toIndex gives the position matching the enum value, which checks that the two orders line
    // up.
    EXPECT_EQ (VLLook::quantizationStrings[toIndex (VLNoteLength::sixteenth)], "1/16");
    EXPECT_EQ (VLLook::quantizationStrings[toIndex (VLNoteLength::sixtyFourth)], "1/64");
}

TEST (VLLookTables, paletteHoldsTheTwentyNineColours)
{
    // The values as the palette was designed, written out here so that a changed constant shows.
    const std::pair<const juce::Colour*, juce::uint32> palette[] {
        { &VLColours::editorBackground, 0xff282f3e },           { &VLColours::controlBackground, 0xff20242f },
        { &VLColours::saveLoadKitTextNoraml, 0xff5a647c },      { &VLColours::saveLoadKitTextHover, 0xff848da2 },
        { &VLColours::creditsGrayText, 0xff4f5970 },            { &VLColours::whiteText, 0xffeeeeee },
        { &VLColours::greyText, 0xff888888 },                   { &VLColours::darkText, 0xff222327 },
        { &VLColours::selectedControl, 0xff4f5970 },            { &VLColours::orangeControl, 0xffff5d3a },
        { &VLColours::samplesPanelBG, 0xff343a4c },             { &VLColours::samplesPanelButtonsPressed, 0xff242a38 },
        { &VLColours::panelsPresetArea, 0xff282f3f },           { &VLColours::timeDotSelected, 0xffcfd5e5 },
        { &VLColours::gradientLeft, 0xfff55464 },               { &VLColours::gradientRight, 0xfff87d61 },
        { &VLColours::dotsOff, 0xff343a4c },                    { &VLColours::sequencerInactiveStep, 0xff222327 },
        { &VLColours::sequencerDragging, 0xfffe774a },          { &VLColours::sequencerTextPitch, 0xfffe2f4c },
        { &VLColours::sequencerTextVolume, 0xffff794a },        { &VLColours::tempoSliderThumb, 0xffeeeeee },
        { &VLColours::transportDown, 0xff484c55 },              { &VLColours::transportPlay, 0xff276ce1 },
        { &VLColours::transportStop, 0xffff5a50 },              { &VLColours::sliderInactive, 0xff484c55 },
        { &VLColours::infinityInactive, 0xff646a76 },           { &VLColours::presetsListSelected, 0xff20242f },
        { &VLColours::inactiveTab, 0xff32353c },
    };

    // Adding or removing a colour fails here until the table is updated.
    ASSERT_EQ (std::size (palette), 29u);

    // Besides checking each value, the inner loop compares each entry's address with those of
    // earlier entries, so listing one constant twice fails.
    for (size_t i = 0; i < std::size (palette); ++i)
    {
        // Compares the full ARGB value, alpha included.
        EXPECT_EQ (palette[i].first->getARGB(), palette[i].second) << "colour " << i;

        // Names that share a value are still constants of their own.
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE (palette[i].first, palette[j].first);
    }
}
