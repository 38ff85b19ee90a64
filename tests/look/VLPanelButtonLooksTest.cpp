/*
 * Draws panel, header and mode button looks through drawButton across mouse and toggle states. It
 * checks each look's face colour, text colour and bold font, its corner rounding, that labels are
 * squeezed rather than cut, and that very small sizes still draw.
 */
#include "VLLookTestSupport.h"
#include "look/VLHeaderButtonLAF.h"
#include "look/VLImages.h"
#include "look/VLSaveKitPanelButtonLAF.h"
#include "look/VLSequencerModeLAF.h"
#include "look/VLTextButtonLAF.h"

using namespace VLLookTest;

// Filled buttons: the accent colour only while pressed; a toggle state plays no part.
TEST (VLPanelButtonLooks, filledButtonsLightUpOnlyWhilePressed)
{
    struct Case
    {
        const char* name;
        // A factory, so one loop can build looks of different types. The unique_ptr owns each look
        // for the length of its case.
        std::function<std::unique_ptr<juce::LookAndFeel>()> make;
        // The expected face colour in every state except pressed.
        juce::Colour rest;
        // Sets how far in from the corner a pixel must be opaque: half of height times share. For
        // the text button that is 40 × 0.5 × 0.5 = 10, so pixel (16, 16) is checked. For the
        // save-kit button it is 4, so pixel (10, 10) is checked.
        float cornerShare;
    };

    const Case cases[] {
        { "text button", [] { return std::make_unique<VLTextButtonLAF>(); }, VLColours::samplesPanelBG, 0.5f },
        { "save-kit button", [] { return std::make_unique<VLSaveKitPanelButtonLAF>(); }, VLColours::selectedControl, 0.2f },
    };

    constexpr int width = 120, height = 40;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto look = c.make();

        // At rest, toggled at rest and hovered all keep the rest face. Only pressed switches to
        // gradientLeft.
        for (const auto& [state, toggled, face] : { std::tuple { juce::Button::buttonNormal, false, c.rest },
                                                    std::tuple { juce::Button::buttonNormal, true, c.rest },
                                                    std::tuple { juce::Button::buttonOver, false, c.rest },
                                                    std::tuple { juce::Button::buttonDown, false, VLColours::gradientLeft } })
        {
            const auto drawing = drawButton (*look, "SAVE", width, height, state, toggled);
            // Pixel (4, 20) is on the face at the left edge's middle and must match exactly.
            expectNear (drawing.image.getPixelAt (4, height / 2), face, 0, "face");
            // Text height is 43 % of 40, which is 17.2.
            expectAllInBold (drawing, height * 0.43f, "text");
            EXPECT_GT (countNear (drawing.image, VLColours::whiteText, 2), 10) << "white text";

            // The corner is cut by its rounding: a pill, or a softly rounded block.
            const int inside = (int) (height * c.cornerShare * 0.5f);
            // The top-left corner pixel is cut away by the rounding.
            EXPECT_EQ (drawing.image.getPixelAt (0, 0).getAlpha(), 0);
            EXPECT_EQ (drawing.image.getPixelAt (inside + 6, inside + 6).getAlpha(), 255);
        }
    }
}

TEST (VLPanelButtonLooks, headerButtonsShowTextOnlyGreyAtRestWhiteWhenLit)
{
    VLHeaderButtonLAF look;

    // Grey at rest and when hovered. White when pressed or toggled on.
    for (const auto& [state, toggled, colour] : { std::tuple { juce::Button::buttonNormal, false, VLColours::greyText },
                                                  std::tuple { juce::Button::buttonOver, false, VLColours::greyText },
                                                  std::tuple { juce::Button::buttonDown, false, VLColours::whiteText },
                                                  std::tuple { juce::Button::buttonNormal, true, VLColours::whiteText } })
    {
        const auto drawing = drawButton (look, "F", 30, 30, state, toggled);
        // Text height is 53 % of 30, which is 15.9.
        expectAllInBold (drawing, 30 * 0.53f, "F");
        EXPECT_GT (countNear (drawing.image, colour, 2), 10);
        // The other text colour must be absent altogether, so grey and white never mix.
        EXPECT_EQ (countNear (drawing.image, colour == VLColours::greyText ? VLColours::whiteText : VLColours::greyText, 2), 0);
        EXPECT_EQ (drawing.image.getPixelAt (1, 1).getAlpha(), 0) << "no background";
    }

    // An image button shows its image and nothing of the look.
    juce::DrawableButton button ("settings", juce::DrawableButton::ImageFitted);
    // The settingsDown drawable becomes the button's only image.
    button.setImages (VLImages::images().settingsDown.get());
    // Declared after the button, so it is destroyed first and clears the look before the button
    // goes.
    ScopedLook scoped (button, look);
    button.setSize (40, 40);
    const auto image = draw (button).image;
    // The cog's pixels come out near text-white, the same value the icon table lists for
    // settingsDown.
    EXPECT_GT (countNear (image, VLColours::whiteText, 2), 20) << "the cog";
    EXPECT_EQ (image.getPixelAt (1, 1).getAlpha(), 0);
}

TEST (VLPanelButtonLooks, modeLabelsAreSqueezedBeforeTheyAreCut)
{
    VLSequencerModeLAF look;

    // Wide enough: the whole word at 38 % of the height, white, no background.
    const auto wide = drawButton (look, "DENSITY", 140, 30);
    // Label height is 38 % of 30, which is 11.4.
    expectAllInBold (wide, 30 * 0.38f, "label");
    // Seven glyphs, one for each letter of DENSITY.
    EXPECT_EQ (wide.glyphs.size(), 7u);
    EXPECT_EQ (countNear (wide.image, VLColours::whiteText, 2) > 10, true);
    EXPECT_EQ (wide.image.getPixelAt (1, 1).getAlpha(), 0);

    // A little too narrow: squeezed, still every letter.
    const auto width = (int) std::ceil (VLFonts::wavehausBold (30 * 0.38f, 0.1f).getStringWidthFloat ("DENSITY") * 0.85f);
    // The width is 85 % of the word's natural width in that font, rounded up. Every letter must
    // still be drawn.
    EXPECT_EQ (drawButton (look, "DENSITY", width, 30).glyphs.size(), 7u);
}

TEST (VLPanelButtonLooks, tinyButtonsStillDraw)
{
    VLTextButtonLAF text;
    VLSaveKitPanelButtonLAF saveKit;
    VLHeaderButtonLAF header;
    VLSequencerModeLAF mode;

    // Each look is drawn pressed at 3 by 20, 1 by 1, and 1 by 10, since jmax lifts the zero width
    // to 1. The check only requires that drawing ends with no fatal test failure.
    for (juce::LookAndFeel* look : std::initializer_list<juce::LookAndFeel*> { &text, &saveKit, &header, &mode })
        for (const auto& [w, h] : { std::pair { 3, 20 }, std::pair { 1, 1 }, std::pair { 0, 10 } })
            EXPECT_NO_FATAL_FAILURE (drawButton (*look, "Reset", juce::jmax (1, w), h, juce::Button::buttonDown));
}
