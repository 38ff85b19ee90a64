/*
 * Renders four library looks through the shared helpers and checks what they drew: the save-preset
 * buttons' side-dependent shapes, the close text's fade, the sample-panel buttons' face and arrow,
 * and the MIDI-device tabs' geometry. Every drawing also records its glyphs, so each test can
 * require the embedded bold face at a given height.
 */
#include "VLLookTestSupport.h"
#include "look/VLCloseButtonTextLAF.h"
#include "look/VLMidiDevicesTabsLAF.h"
#include "look/VLSamplePanelButtonLAF.h"
#include "look/VLSavePresetsButtonLAF.h"

using namespace VLLookTest;

TEST (VLLibraryLooks, aPressedSaveButtonIsSquareOnTheSideFacingTheOther)
{
    constexpr int width = 130, height = 39;

    struct Case { const char* text; bool left; bool down; };
    // The constructor flag says which of the two buttons is being drawn. Each text is tried at
    // rest and pressed.
    const Case cases[] { { "Save", true, false }, { "Save", true, true },
                         { "Save + Samples", false, false }, { "Save + Samples", false, true } };

    for (const auto& c : cases)
    {
        // Labels each case in failure output with its text and state.
        SCOPED_TRACE (juce::String (c.text) + (c.down ? " pressed" : " at rest"));
        VLSavePresetsButtonLAF look (c.left);
        const auto drawing = drawButton (look, c.text, width, height, c.down ? juce::Button::buttonDown : juce::Button::buttonNormal);
        const auto& image = drawing.image;
        // The text is 43 % of the height, 16.77 px here.
        expectAllInBold (drawing, height * 0.43f, "text");
        // More than 20 opaque pixels must be near white text, within 2.
        EXPECT_GT (countNear (image, VLColours::whiteText, 2), 20);

        // The inner column faces the other button: x 129 for the left button, x 0 for the right
        // one. The outer column is the opposite edge.
        const auto inner = c.left ? width - 1 : 0, outer = c.left ? 0 : width - 1;
        if (! c.down)
        {
            // Only the text: the pill behind both buttons belongs to the panel.
            EXPECT_EQ (image.getPixelAt (inner, 1).getAlpha(), 0);
            // The face's middle is transparent too.
            EXPECT_EQ (image.getPixelAt (width / 2, 2).getAlpha(), 0);
            // Skips the corner checks, which apply only while pressed.
            continue;
        }

        // Checks both the top row and the bottom row.
        for (int y : { 0, height - 1 })
        {
            // Tolerance 0 and an exact alpha mean the face fully covers the inner corner pixel.
            expectNear (image.getPixelAt (inner, y), VLColours::gradientLeft, 0, "square inner corner");
            // Transparent at the outer corner.
            EXPECT_EQ (image.getPixelAt (outer, y).getAlpha(), 0) << "rounded outer corner";
        }
        // The face at mid-width is exactly gradientLeft, so a fill that ran toward gradientRight
        // would fail here.
        expectNear (image.getPixelAt (width / 2, 2), VLColours::gradientLeft, 0, "face");
    }
}

TEST (VLLibraryLooks, closeTextFadesWhilePressed)
{
    VLCloseButtonTextLAF look;

    for (bool down : { false, true })
    {
        SCOPED_TRACE (down ? "pressed" : "at rest");
        const auto drawing = drawButton (look, "CLOSE", 80, 30, down ? juce::Button::buttonDown : juce::Button::buttonNormal);
        // Text height is 46 % of 30, which is 13.8.
        expectAllInBold (drawing, 30 * 0.46f, "text");

        // Nothing but text, over nothing: the strongest pixel shows the text's own alpha.
        int strongest = 0;
        // Scans every pixel of the 80 by 30 image.
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 80; ++x)
            {
                const auto p = drawing.image.getPixelAt (x, y);
                strongest = std::max (strongest, (int) p.getAlpha());
                // Only pixels stronger than 0x60 alpha must be text-white within 5. Fainter edge
                // pixels are left out.
                if (p.getAlpha() > 0x60)
                    EXPECT_TRUE (near (p, VLColours::whiteText, 5)) << p.toDisplayString (true);
            }
        // The fade halves the alpha while pressed (about 0x80) and leaves it full at rest, within
        // 2 either way.
        EXPECT_NEAR (strongest, down ? 0x80 : 0xff, 2);
    }
}

TEST (VLLibraryLooks, samplePanelButtonsDarkenWhenPressedAndCarryTheArrowWhenAsked)
{
    constexpr int width = 200, height = 40;
    // The arrow is found by this colour alone, so the face and text must not come near it.
    const auto arrowColour = juce::Colour (0xff4f5970);

    struct Case { const char* text; bool withIcon; bool down; };
    // The flag given to the look decides whether the arrow is drawn. The text changes from case to
    // case.
    const Case cases[] { { "Import Audio", true, false }, { "Load Sample", true, true },
                         { "Clear Sample", false, false }, { "Clear Sample", false, true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.text) + (c.down ? " pressed" : " at rest"));
        VLSamplePanelButtonLAF look (c.withIcon);
        const auto drawing = drawButton (look, c.text, width, height, c.down ? juce::Button::buttonDown : juce::Button::buttonNormal);
        const auto& image = drawing.image;
        expectAllInBold (drawing, height * 0.43f, "text");

        // Pixel (20, 4) lies on the face, left of and above the text. It must be exact: the
        // background colour at rest, the pressed colour while down.
        expectNear (image.getPixelAt (20, 4), c.down ? VLColours::samplesPanelButtonsPressed : VLColours::editorBackground, 0, "face");
        // The top-left corner is rounded away.
        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);

        // The arrow: right-aligned in the area inset by 35 % of the height, vertically centred.
        const auto arrow = boundsOf (image, arrowColour, 4);
        // Without the arrow, no opaque pixel may be in its colour.
        if (! c.withIcon)
        {
            EXPECT_TRUE (arrow.isEmpty());
            continue;
        }

        ASSERT_FALSE (arrow.isEmpty());
        // The inset is 35 % of 40, so e = 14.
        const auto e = height * 0.35f;
        // The arrow's right edge is at 200 - 14 = 186, within 1.5.
        EXPECT_NEAR (arrow.getRight(), width - e, 1.5f);
        // Its centre is at y = 20, within 1.
        EXPECT_NEAR (arrow.toFloat().getCentreY(), height / 2.0f, 1.0f);
        // Its height is 40 - 28 = 12 px.
        EXPECT_NEAR (arrow.getHeight(), height - 2 * e, 2.5f);   // its edge pixels are blended
    }
}

TEST (VLLibraryLooks, tabsAreFourDepthsWideAFifthApartOverNoBackground)
{
    VLMidiDevicesTabsLAF look;
    juce::TabbedComponent tabs (juce::TabbedButtonBar::TabsAtTop);
    // Declared after the tabs, so it is destroyed first and clears the look while both the
    // component and the look still exist.
    ScopedLook scoped (tabs, look);
    // With no outline, the only pixels are the tabs' own.
    tabs.setOutline (0);
    tabs.addTab ("Factory", VLColours::editorBackground, nullptr, false);
    tabs.addTab ("User", VLColours::editorBackground, nullptr, false);
    tabs.setTabBarDepth (30);
    tabs.setBounds (0, 0, 400, 200);
    // Tab 0 becomes the front tab, without sending a change message.
    tabs.setCurrentTabIndex (0, false);

    auto& bar = tabs.getTabbedButtonBar();
    // Tab width 120 is four times the depth of 30.
    EXPECT_EQ (bar.getTabButton (0)->getBounds(), juce::Rectangle<int> (0, 0, 120, 30));
    // The second tab starts at 126: a 6 px gap, a fifth of the depth.
    EXPECT_EQ (bar.getTabButton (1)->getBounds(), juce::Rectangle<int> (126, 0, 120, 30));

    // Draws the bar alone, with its tab buttons as children.
    const auto drawing = draw (bar);
    const auto& image = drawing.image;
    // Tab text is drawn at 15, half the depth.
    expectAllInBold (drawing, 15.0f, "tab text");
    // Asked for a height of 40, the look returns a font 10 high.
    EXPECT_FLOAT_EQ (look.getTabButtonFont (*bar.getTabButton (0), 40.0f).getHeight(), 10.0f);

    // The front tab solid, the other at 60 %; rounded tops, square bottoms; nothing between or beyond.
    expectNear (image.getPixelAt (3, 28), VLColours::editorBackground, 0, "front tab");
    // A pixel inside the back tab, near its bottom.
    const auto back = image.getPixelAt (129, 28);
    // 0x99 is 153, which is 60 % of 255.
    EXPECT_NEAR (back.getAlpha(), 0x99, 2);
    EXPECT_TRUE (near (back, VLColours::editorBackground, 3)) << back.toDisplayString (true);
    // The top corners of both tabs are rounded away.
    for (auto corner : { juce::Point<int> (0, 0), juce::Point<int> (119, 0), juce::Point<int> (126, 0) })
        EXPECT_EQ (image.getPixelAt (corner.x, corner.y).getAlpha(), 0) << corner.toString();
    // The bottom-left pixel is fully opaque: a square bottom.
    EXPECT_EQ (image.getPixelAt (0, 29).getAlpha(), 255);
    // x 123 lies in the gap from 120 to 125.
    EXPECT_EQ (image.getPixelAt (123, 15).getAlpha(), 0) << "the gap";
    // x 300 lies past the second tab, which ends at 246.
    EXPECT_EQ (image.getPixelAt (300, 15).getAlpha(), 0) << "the bar's background";

    // Each tab's text, white, centred in it.
    for (auto tab : { juce::Rectangle<int> (0, 0, 120, 30), juce::Rectangle<int> (126, 0, 120, 30) })
    {
        // Clips to each tab, so bounds and centre are in that tab's own coordinates.
        const auto text = boundsOf (image.getClippedImage (tab), VLColours::whiteText, 2);
        ASSERT_FALSE (text.isEmpty());
        // The text's centre must sit at half the tab's width, 60, within 2.
        EXPECT_NEAR (text.getCentreX(), 60, 2);
    }
}
