#include "VLLookTestSupport.h"
#include "look/VLSoloMuteButtonLAF.h"
#include "look/VLTransportToggleLAF.h"

using namespace VLLookTest;

TEST (VLSequencerLooks, soloAndMuteDiscsLightInTheirLookColourAndSitByTheirText)
{
    // A row's solo and mute buttons in a 1024 x 768 editor are squares of 30.
    constexpr int side = 30;
    VLSoloMuteButtonLAF soloLook (true), muteLook (false);

    struct Case { const char* name; VLSoloMuteButtonLAF* look; const char* text; bool on; juce::Colour disc; int shift; };
    const Case cases[] {
        { "solo off", &soloLook, "S", false, VLColours::controlBackground, +1 },
        { "solo on", &soloLook, "S", true, VLColours::gradientLeft, +1 },
        { "mute off", &muteLook, "M", false, VLColours::controlBackground, -1 },
        { "mute on", &muteLook, "M", true, VLColours::gradientRight, -1 },
        // The colour comes from the look, the offset from the text.
        { "S drawn by the mute look", &muteLook, "S", true, VLColours::gradientRight, +1 },
        { "M drawn by the solo look", &soloLook, "M", true, VLColours::gradientLeft, -1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto drawing = drawButton (*c.look, c.text, side, side, juce::Button::buttonNormal, c.on, {}, true);

        // A disc of 76 % of the width, 5 % of the height off centre.
        const auto disc = boundsOf (drawing.image, c.disc, 2);
        EXPECT_NEAR (disc.getWidth(), side * 0.76f, 1.5f);
        EXPECT_NEAR (disc.toFloat().getCentreY(), side / 2.0f + c.shift * side * 0.05f, 0.75f);
        EXPECT_NEAR (disc.toFloat().getCentreX(), side / 2.0f, 0.75f);

        // The letter, white, on the disc's band.
        const auto text = boundsOf (drawing.image, VLColours::whiteText, 2);
        ASSERT_FALSE (text.isEmpty());
        EXPECT_TRUE (disc.contains (text));
        EXPECT_NEAR (text.toFloat().getCentreY(), disc.toFloat().getCentreY(), 1.5f);
        expectAllInBold (drawing, side * 0.35f, "letter");
    }
}

TEST (VLSequencerLooks, transportShowsPlayWhileStoppedAndStopWhilePlaying)
{
    // The bottom bar's toggle in a standalone editor of 1024 x 768 is about 90 x 38.
    constexpr int width = 90, height = 38;
    VLTransportToggleLAF look;

    struct Case { const char* name; bool playing; bool pressed; };
    const Case cases[] { { "stopped", false, false }, { "playing", true, false },
                         { "stopped, pressed", false, true }, { "playing, pressed", true, true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto drawing = drawButton (look, c.playing ? "Stop" : "Play", width, height,
                                         c.pressed ? juce::Button::buttonDown : juce::Button::buttonNormal, c.playing, {}, true);
        const auto& image = drawing.image;

        // The disc at the right end, inset by 7 % of the height.
        const auto i = height * 0.07f;
        const auto circle = juce::Rectangle<float> (width - height + i, i, height - 2 * i, height - 2 * i);
        const auto discColour = c.pressed ? VLColours::transportDown : VLColours::controlBackground;
        expectNear (image.getPixelAt ((int) circle.getCentreX(), (int) circle.getY() + 2), discColour, 2, "disc");

        // The symbol inside it, inset by 30 % of the height.
        const auto symbol = circle.reduced (height * 0.3f);
        const auto symbolColour = c.playing ? VLColours::transportStop : VLColours::transportPlay;
        const auto ink = boundsOf (image, symbolColour, 3);
        ASSERT_FALSE (ink.isEmpty());
        EXPECT_EQ (countNear (image, c.playing ? VLColours::transportPlay : VLColours::transportStop, 3), 0);
        EXPECT_NEAR (ink.getHeight(), symbol.getHeight(), 2.0f);

        // A stop square fills its corners; a play arrow pointing right leaves its top right corner empty.
        const auto topRight = image.getPixelAt ((int) symbol.getRight() - 1, (int) symbol.getY() + 1);
        if (c.playing)
        {
            expectNear (topRight, symbolColour, 3, "square corner");
            EXPECT_NEAR (ink.getX(), symbol.getX(), 1.5f);
        }
        else
        {
            expectNear (topRight, discColour, 3, "beside the arrow's tip");
            EXPECT_NEAR (ink.getX(), symbol.getX() + width * 0.01f, 1.5f);
        }

        // The text left of the disc.
        const auto text = boundsOf (image, VLColours::whiteText, 2);
        ASSERT_FALSE (text.isEmpty());
        EXPECT_LT (text.getRight(), circle.getX());
        EXPECT_NEAR (text.getCentreX(), (width - height) / 2, 2);
        expectAllInBold (drawing, height * 0.48f, "text");
    }
}

TEST (VLSequencerLooks, aNarrowTransportToggleIsAnUprightDiscWithoutText)
{
    VLTransportToggleLAF look;
    const auto drawing = drawButton (look, "Play", 30, 50);
    const auto disc = boundsOf (drawing.image, VLColours::controlBackground, 2);

    EXPECT_NEAR (disc.getWidth(), 30 - 2 * 3.5f, 1.5f);
    EXPECT_NEAR (disc.getHeight(), 50 - 2 * 3.5f, 1.5f);
    EXPECT_TRUE (drawing.glyphs.empty());
    EXPECT_EQ (countNear (drawing.image, VLColours::whiteText, 10), 0);
}
