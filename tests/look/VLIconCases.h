/*
 * A table of every icon in VLImages: each entry names a member, the view-box size its drawable's
 * shapes must fill, and the colours its opaque pixels may show. The image test walks the table,
 * reads each member from the shared VLImages instance through the stored pointer-to-member, and
 * checks both the geometry and the rendered colours. The table holds 63 entries, and the test
 * asserts that count, so adding an entry means updating the test as well.
 */
#pragma once

#include "look/VLImages.h"

#include <utility>
#include <vector>

// Every icon with the proportions and fill colours its role asks for.
struct VLIconCase
{
    // Passed to SCOPED_TRACE, so a failure names the icon it came from.
    const char* name;
    // Pointer to a VLImages member of type Ptr, applied with .* to the shared instance. The test
    // requires the result to be non-null and different from every other entry's drawable.
    const VLImages::Ptr VLImages::*member;
    // Width and height in the drawable's own units. The shapes must lie inside this box, with 0.5
    // % slack, and span at least 40 % of one side. The renderer scales the larger side to 160 px.
    // For example, 33.5 by 23.2 gives a scale of about 4.776 and an image of 160 by 111 pixels.
    juce::Point<float> viewBox;
    // Each colour must appear in at least one opaque pixel, within 3 per channel. The comparison
    // reads red, green and blue only, so the alpha byte plays no part.
    std::vector<juce::uint32> solids;                              // ARGB
    // Both ends of each gradient must appear, within 10 per channel. An empty list and an empty
    // solids list simply add nothing to the palette.
    std::vector<std::pair<juce::uint32, juce::uint32>> gradients;   // first and last stop
};

// The function-local static is built once, on the first call, and every call returns the same
// vector.
inline const std::vector<VLIconCase>& vlIconCases()
{
    // A few entries mix kinds of fill. For example, "play" lists one solid and one gradient, and
    // "importSampleArrow" lists two solids, so its strokes may blend between them.
    static const std::vector<VLIconCase> cases {
        { "erase", &VLImages::erase, { 64.0f, 64.0f }, { 0xfff55464u }, {} },
        { "eraseDown", &VLImages::eraseDown, { 64.0f, 64.0f }, { 0xff4f5970u }, {} },
        { "drag", &VLImages::drag, { 1024.0f, 1024.0f }, { 0xffeeeeeeu }, {} },
        { "sample", &VLImages::sample, { 33.5f, 23.2f }, { 0xffeeeeeeu }, {} },
        { "dice", &VLImages::dice, { 112.3f, 111.1f }, {}, { { 0xfff55464u, 0xfff87d62u } } },
        { "diceDown", &VLImages::diceDown, { 112.3f, 111.1f }, { 0xff6d6e76u }, {} },
        { "diceMiniActive", &VLImages::diceMiniActive, { 50.0f, 50.0f }, { 0xfff55464u }, {} },
        { "diceMiniInactive", &VLImages::diceMiniInactive, { 50.0f, 50.0f }, { 0xff4f5970u }, {} },
        { "diceMiniBlink", &VLImages::diceMiniBlink, { 50.0f, 50.0f }, { 0xffeeeeeeu }, {} },
        { "diceDecInactive", &VLImages::diceDecInactive, { 8.9f, 15.6f }, { 0xffeeeeeeu }, {} },
        { "diceDecActive", &VLImages::diceDecActive, { 8.9f, 15.6f }, { 0xff292b2eu }, {} },
        { "diceIncInactive", &VLImages::diceIncInactive, { 8.9f, 15.6f }, { 0xffeeeeeeu }, {} },
        { "diceIncActive", &VLImages::diceIncActive, { 8.9f, 15.6f }, { 0xff292b2eu }, {} },
        { "infinityActive", &VLImages::infinityActive, { 100.0f, 100.0f }, {}, { { 0xfff54b65u, 0xfff88360u } } },
        { "infinityInactive", &VLImages::infinityInactive, { 100.0f, 100.0f }, { 0xff4f5970u }, {} },
        { "lockDiceActive", &VLImages::lockDiceActive, { 36.0f, 36.0f }, { 0xfff55464u }, {} },
        { "lockDiceInactive", &VLImages::lockDiceInactive, { 36.0f, 36.0f }, { 0xff4f5970u }, {} },
        { "logo", &VLImages::logo, { 812.0f, 196.0f }, {}, { { 0xfff55464u, 0xfff87d61u } } },
        { "metronome", &VLImages::metronome, { 42.3f, 40.1f }, { 0xffdce1e5u }, {} },
        { "play", &VLImages::play, { 62.8f, 62.8f }, { 0xffeeeeeeu }, { { 0xfff55464u, 0xfff87d61u } } },
        { "resetDice", &VLImages::resetDice, { 100.0f, 100.0f }, { 0xff4f5970u }, {} },
        { "resetDiceDown", &VLImages::resetDiceDown, { 100.0f, 100.0f }, { 0xffeeeeeeu }, {} },
        { "stepperDec", &VLImages::stepperDec, { 16.6f, 10.6f }, { 0xff646a75u }, {} },
        { "stepperDecDown", &VLImages::stepperDecDown, { 16.6f, 10.6f }, { 0xffeeeeeeu }, {} },
        { "stepperInc", &VLImages::stepperInc, { 16.6f, 10.6f }, { 0xff646a75u }, {} },
        { "stepperIncDown", &VLImages::stepperIncDown, { 16.6f, 10.6f }, { 0xffeeeeeeu }, {} },
        { "steps", &VLImages::steps, { 39.1f, 51.3f }, { 0xfff1f1f1u }, {} },
        { "save", &VLImages::save, { 100.0f, 100.0f }, { 0xff4f5970u }, {} },
        { "saveDown", &VLImages::saveDown, { 100.0f, 100.0f }, { 0xffeeeeeeu }, {} },
        { "settings", &VLImages::settings, { 100.0f, 100.0f }, { 0xff4f5970u }, {} },
        { "settingsDown", &VLImages::settingsDown, { 100.0f, 100.0f }, { 0xffeeeeeeu }, {} },
        { "close", &VLImages::close, { 29.5f, 29.4f }, { 0xff888888u }, {} },
        { "closeDown", &VLImages::closeDown, { 29.5f, 29.4f }, { 0xffeeeeeeu }, {} },
        { "collapseActive", &VLImages::collapseActive, { 100.0f, 100.0f }, { 0xffeeeeeeu }, {} },
        { "collapseInactive", &VLImages::collapseInactive, { 100.0f, 100.0f }, { 0xff4f5970u }, {} },
        { "sequencerStepperInc", &VLImages::sequencerStepperInc, { 15.7f, 8.9f }, { 0xffeeeeeeu }, {} },
        { "sequencerStepperDec", &VLImages::sequencerStepperDec, { 15.7f, 8.9f }, { 0xffeeeeeeu }, {} },
        { "remove", &VLImages::remove, { 512.0f, 512.0f }, { 0xff4f5970u }, {} },
        { "removeDown", &VLImages::removeDown, { 512.0f, 512.0f }, { 0xffeeeeeeu }, {} },
        { "listArrow", &VLImages::listArrow, { 10.6f, 16.6f }, { 0xff303238u }, {} },
        { "samplesPanel", &VLImages::samplesPanel, { 100.0f, 100.0f }, { 0xff282f3eu }, {} },
        { "back", &VLImages::back, { 8.9f, 15.6f }, { 0xff888888u }, {} },
        { "backDown", &VLImages::backDown, { 8.9f, 15.6f }, { 0xffeeeeeeu }, {} },
        { "samplePlay", &VLImages::samplePlay, { 62.8f, 62.8f }, { 0xffeeeeeeu }, {} },
        { "samplePlayDown", &VLImages::samplePlayDown, { 62.8f, 62.8f }, { 0xff888888u }, {} },
        { "leftActive", &VLImages::leftActive, { 100.0f, 100.0f }, { 0xff66728fu }, {} },
        { "leftInactive", &VLImages::leftInactive, { 100.0f, 100.0f }, { 0xff4f5970u }, {} },
        { "rightActive", &VLImages::rightActive, { 0.543f, 0.689f }, { 0xff66728fu }, {} },
        { "rightInactive", &VLImages::rightInactive, { 0.543f, 0.689f }, { 0xff4f5970u }, {} },
        { "dragMidiInactive", &VLImages::dragMidiInactive, { 968.0f, 586.7f }, { 0xff656b76u }, {} },
        { "dragMidiDefault", &VLImages::dragMidiDefault, { 968.0f, 586.7f }, { 0xffeeeeeeu }, {} },
        { "diceGlobalBG", &VLImages::diceGlobalBG, { 200.0f, 200.0f }, { 0xff20242fu }, {} },
        { "diceMiniBG", &VLImages::diceMiniBG, { 200.0f, 200.0f }, { 0xff20242fu }, {} },
        { "undoOff", &VLImages::undoOff, { 333.0f, 333.0f }, { 0xff4f5970u }, {} },
        { "undoOn", &VLImages::undoOn, { 333.0f, 333.0f }, { 0xfff55464u }, {} },
        { "midiExport", &VLImages::midiExport, { 100.0f, 100.0f }, { 0xffeeeeeeu }, {} },
        { "midiExportDown", &VLImages::midiExportDown, { 100.0f, 100.0f }, { 0xff4f5970u }, {} },
        { "shiftPatternLeft", &VLImages::shiftPatternLeft, { 100.0f, 100.0f }, { 0xffeeeeeeu }, {} },
        { "shiftPatternLeftPressed", &VLImages::shiftPatternLeftPressed, { 100.0f, 100.0f }, { 0xff4f5970u }, {} },
        { "shiftPatternRight", &VLImages::shiftPatternRight, { 100.0f, 100.0f }, { 0xffeeeeeeu }, {} },
        { "shiftPatternRightPressed", &VLImages::shiftPatternRightPressed, { 100.0f, 100.0f }, { 0xff4f5970u }, {} },
        { "importSampleArrow", &VLImages::importSampleArrow, { 0.543f, 0.689f }, { 0xff4f5970u, 0xffeeeeeeu }, {} },
        { "closeKitPanel", &VLImages::closeKitPanel, { 27.0f, 27.0f }, { 0xff6c7892u }, {} },    };
    // The reference stays valid for the rest of the program, since it points at the static.
    return cases;
}
