/*
 * Renders a PNG for a person to look at; the test is skipped unless the environment variable names
 * the file. The sheet stacks three bands: a grid of icon tiles, each icon shown on a dark and a
 * light square with its name under it; the logo with a sample line in the bold and book faces; and
 * the control shelves drawn by VLControlShelves. A relative target is resolved against the working
 * directory.
 */
#include "VLControlShelves.h"
#include "VLIconCases.h"
#include "look/VLColours.h"
#include "look/VLFonts.h"

#include <gtest/gtest.h>

// Not a check: renders every icon, on the dark editor background and on a light one, a line
// in both faces, and the controls in their looks and states, for a person to look at. Skipped unless asked:
//   scripts/contact-sheet.sh [out.png]
//   KORVANTI_CONTACT_SHEET=out.png build/tests/KorvantiLookTests --gtest_filter='VLContactSheet.*'
TEST (VLContactSheet, writesThePngWhenAsked)
{
    const auto target = juce::SystemStats::getEnvironmentVariable ("KORVANTI_CONTACT_SHEET", {});

    if (target.isEmpty())
        GTEST_SKIP() << "set KORVANTI_CONTACT_SHEET to the PNG to write";

    constexpr int columns = 7, iconSize = 72, pad = 8, labelHeight = 18;
    // With these numbers a tile is 2 x 72 + 24 = 168 wide and 72 + 16 + 18 = 106 high.
    constexpr int tileWidth = 2 * iconSize + 3 * pad, tileHeight = iconSize + 2 * pad + labelHeight;
    const auto& icons = vlIconCases();
    // Rounds up so a part row still gets a row: 15 icons give (15 + 6) / 7 = 3 rows.
    const int rows = (static_cast<int> (icons.size()) + columns - 1) / columns;
    const int textHeight = 290;

    const int iconsAndText = rows * tileHeight + textHeight;
    // The sheet's height is the icon grid, the text band and the shelves' own height added
    // together.
    juce::Image sheet (juce::Image::ARGB, columns * tileWidth, iconsAndText + VLControlShelves::height(), true);
    juce::Graphics g (sheet);
    g.fillAll (VLColours::controlBackground);

    // Second ground for each icon, to show how it reads on a bright surface.
    const auto light = juce::Colour (0xffc9cdd6);

    for (size_t i = 0; i < icons.size(); ++i)
    {
        const auto& icon = icons[i];
        const auto tile = juce::Rectangle<int> (static_cast<int> (i % columns) * tileWidth,
                                                static_cast<int> (i / columns) * tileHeight, tileWidth, tileHeight);
        // An 80 x 80 square one pad in from the tile's top-left corner; its bright twin sits right
        // beside it.
        const auto dark = tile.withTrimmedTop (pad).withLeft (tile.getX() + pad).withSize (iconSize + pad, iconSize + pad);
        const auto bright = dark.translated (iconSize + pad, 0);

        g.setColour (VLColours::editorBackground);
        g.fillRect (dark);
        g.setColour (light);
        g.fillRect (bright);

        // Each case holds a pointer to a member of the images object, which is dereferenced to
        // reach its drawable.
        const auto& drawable = *(VLImages::images().*(icon.member));
        for (const auto& area : { dark, bright })
            drawable.drawWithin (g, area.reduced (pad / 2).toFloat(), juce::RectanglePlacement::centred, 1.0f);

        g.setColour (VLColours::whiteText);
        g.setFont (VLFonts::wavehausBook (13.0f, 0.0f));
        g.drawText (icon.name, tile.getX(), dark.getBottom() + 2, tileWidth, labelHeight, juce::Justification::centred, true);
    }

    // The wordmark large, then one line in each face.
    auto area = juce::Rectangle<int> (pad * 2, rows * tileHeight + pad, sheet.getWidth() - 4 * pad, textHeight - 2 * pad);
    VLImages::images().logo->drawWithin (g, area.removeFromTop (130).toFloat(), juce::RectanglePlacement::xLeft, 1.0f);

    const auto text = juce::String ("KORVANTI 1/16T L50 C R50 Load Kit 0123456789");
    area.removeFromTop (pad);
    g.setColour (VLColours::whiteText);
    g.setFont (VLFonts::wavehausBold (34.0f, 0.1f));
    // The bold line takes the upper half of what is left; the book line gets the rest.
    g.drawText (text, area.removeFromTop (area.getHeight() / 2), juce::Justification::centredLeft, true);
    g.setColour (VLColours::greyText);
    g.setFont (VLFonts::wavehausBook (34.0f, 0.1f));
    g.drawText (text, area, juce::Justification::centredLeft, true);

    VLControlShelves::draw (g, { 0, iconsAndText, sheet.getWidth(), VLControlShelves::height() });

    auto file = juce::File::getCurrentWorkingDirectory().getChildFile (target);
    // The old file is removed first because a FileOutputStream on an existing file writes at its
    // end.
    file.deleteFile();
    juce::FileOutputStream out (file);
    ASSERT_TRUE (out.openedOk()) << file.getFullPathName();
    ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (sheet, out));
}
