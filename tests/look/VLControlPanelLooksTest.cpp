/*
 * Checks the control panel's looks by rendering real components and probing pixels: the bar
 * sliders fill to their value with the accent gradient on a pill, the shift buttons draw a plate
 * with a chevron whose colour follows pressed or toggled state, a drawable shift button renders
 * exactly like a text button, and the kit buttons draw only text in their state colour.
 */
#include "VLLookTestSupport.h"
#include "look/VLSaveLoadKitButtonLAF.h"
#include "look/VLShiftButtonLAF.h"
#include "look/VLShuffleSliderLAF.h"
#include "look/VLVolumeSliderLAF.h"

using namespace VLLookTest;

namespace
{
    // The panel's bar sliders at their size in a 1024 x 768 editor.
    constexpr int sliderWidth = 141, sliderHeight = 33;

    // A continuous 0 to 100 bar slider with no text box, at the panel's size.
    struct BarSlider : juce::Slider
    {
        BarSlider() : juce::Slider (juce::Slider::LinearBar, juce::Slider::NoTextBox)
        {
            setRange (0.0, 100.0, 0.0);
            setSize (sliderWidth, sliderHeight);
            setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);   // as the panel does
        }
    };
}

TEST (VLControlPanelLooks, barSlidersFillTheirValueWithTheGradient)
{
    VLVolumeSliderLAF volumeLook;
    VLShuffleSliderLAF shuffleLook;

    struct Case { const char* name; juce::LookAndFeel* look; double value; bool squareEnd; };
    const Case cases[] { { "volume 0", &volumeLook, 0.0, false },   { "volume 50", &volumeLook, 50.0, false },
                         { "volume 100", &volumeLook, 100.0, false }, { "shuffle 0", &shuffleLook, 0.0, true },
                         { "shuffle 50", &shuffleLook, 50.0, true },   { "shuffle 100", &shuffleLook, 100.0, true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        BarSlider slider;
        ScopedLook scoped (slider, *c.look);
        slider.setValue (c.value, juce::dontSendNotification);

        const auto drawing = draw (slider);
        const auto& image = drawing.image;
        // Where the fill should end: value 50 gives 50 x 141 / 100 = 70.5 px.
        const auto filledTo = (float) (c.value * sliderWidth / 100.0);

        // Along the middle row, either side of the caption: gradient up to the value, the track after it.
        for (int x : { 8, 30, 110, 130 })
        {
            const auto inFill = (float) x < filledTo;
            const auto expected = inFill ? accentAt ((float) x + 0.5f, (float) sliderWidth) : VLColours::controlBackground;
            expectNear (image.getPixelAt (x, sliderHeight / 2), expected, 3, inFill ? "fill" : "track");
        }

        // The pill's corners are clipped, the gradient's too.
        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
        // The bottom-right corner, the far end of the pill, is clipped as well.
        EXPECT_EQ (image.getPixelAt (sliderWidth - 1, sliderHeight - 1).getAlpha(), 0);

        // Half way, the fill ends square on the shuffle slider and rounded on the volume slider.
        if (c.value == 50.0)
        {
            // Two pixels short of the fill's end on row 1, here x 68: gradient if the end is
            // square, track if it is rounded.
            const auto top = image.getPixelAt ((int) filledTo - 2, 1);
            if (c.squareEnd)
                expectNear (top, accentAt (filledTo - 1.5f, (float) sliderWidth), 3, "square end");
            else
                expectNear (top, VLColours::controlBackground, 3, "rounded end");
        }

        if (c.look == &shuffleLook)
        {
            // The caption font is 33 x 0.37, about 12.2 px.
            expectAllInBold (drawing, sliderHeight * 0.37f, "caption");
            EXPECT_EQ (drawing.glyphs.size(), 7u);   // "Shuffle"
            EXPECT_GT (countNear (image, VLColours::whiteText, 2), 20);
        }
        else
        {
            // The volume look draws no caption.
            EXPECT_TRUE (drawing.glyphs.empty());
        }
    }
}

TEST (VLControlPanelLooks, shiftButtonsShowALightChevronAtRestAndADimOneWhilePressed)
{
    constexpr int side = 42;
    const auto dim = juce::Colour (0xff4f5970);

    // `down` is the mouse state given to the look, `toggles` whether clicking toggles, and
    // `pressed` whether the dim chevron is expected.
    struct Case { const char* name; bool left; bool down; bool toggles; bool toggled; bool pressed; };
    const Case cases[] {
        { "left at rest", true, false, false, false, false },
        { "left pressed", true, true, false, false, true },
        { "right at rest", false, false, false, false, false },
        { "right pressed", false, true, false, false, true },
        // A button that toggles on click shows its toggle state, whatever the mouse does.
        { "toggling, on", true, false, true, true, true },
        { "toggling, off and down", false, true, true, false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        VLShiftButtonLAF look (c.left);
        // Only the look, size, mouse state, toggle state and toggling flag vary; the button has no
        // text.
        const auto image = drawButton (look, {}, side, side, c.down ? juce::Button::buttonDown : juce::Button::buttonNormal,
                                       c.toggled, {}, c.toggles).image;

        // The plate: the editor colour at 60 % over nothing.
        const auto plate = image.getPixelAt (side / 2, 2);
        EXPECT_NEAR (plate.getAlpha(), 0x99, 2);
        EXPECT_TRUE (near (plate, VLColours::editorBackground, 3)) << plate.toDisplayString (true);

        // The chevron inside the square inset by 35 % of the height: light at rest, dim when pressed.
        const auto chevronColour = c.pressed ? dim : VLColours::whiteText;
        const auto chevron = boundsOf (image, chevronColour, 6);
        ASSERT_FALSE (chevron.isEmpty());
        // 35 % of 42 is 14.7, so the chevron must lie within x 14 to 28.
        EXPECT_GE (chevron.getX(), 14);
        EXPECT_LE (chevron.getRight(), side - 14);
        // The colour of the other state must not appear anywhere in the image.
        EXPECT_EQ (countNear (image, c.pressed ? VLColours::whiteText : dim, 6), 0);

        // Its tip, the pixel furthest in the pointing direction, sits on the middle row.
        const auto tipColumn = c.left ? chevron.getX() : chevron.getRight() - 1;
        // A one-pixel-wide slice at the tip column; the ink's vertical centre in it must be within
        // 2 of 21.
        const auto tip = boundsOf (image.getClippedImage ({ tipColumn, 0, 1, side }), chevronColour, 6);
        EXPECT_NEAR (tip.getCentreY(), side / 2, 2);
    }
}

// The same look must render a pressed TextButton and a pressed DrawableButton identically.
TEST (VLControlPanelLooks, aDrawableShiftButtonLooksLikeTheTextButton)
{
    VLShiftButtonLAF look (false);
    juce::TextButton textButton;
    juce::DrawableButton drawableButton ("shift", juce::DrawableButton::ImageFitted);

    for (juce::Button* button : { (juce::Button*) &textButton, (juce::Button*) &drawableButton })
    {
        button->setLookAndFeel (&look);
        button->setSize (42, 42);
        button->setState (juce::Button::buttonDown);
    }

    const auto a = draw (textButton).image;
    const auto b = draw (drawableButton).image;

    for (int y = 0; y < 42; ++y)
        for (int x = 0; x < 42; ++x)
            ASSERT_EQ (a.getPixelAt (x, y).getARGB(), b.getPixelAt (x, y).getARGB()) << x << ", " << y;

    textButton.setLookAndFeel (nullptr);
    drawableButton.setLookAndFeel (nullptr);
}

TEST (VLControlPanelLooks, kitButtonsAreTextInTheirStateColour)
{
    VLSaveLoadKitButtonLAF look;

    struct Case { juce::Button::ButtonState state; juce::Colour colour; };
    const Case cases[] { { juce::Button::buttonNormal, VLColours::saveLoadKitTextNoraml },
                         { juce::Button::buttonOver, VLColours::saveLoadKitTextHover },
                         { juce::Button::buttonDown, VLColours::gradientLeft } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ((int) c.state);
        // The kit buttons' size, 61 x 19.
        const auto drawing = drawButton (look, "Save Kit", 61, 19, c.state);
        EXPECT_GT (countNear (drawing.image, c.colour, 3), 15);
        // Text font height 19 x 0.55 = 10.45.
        expectAllInBold (drawing, 19 * 0.55f, "text");

        // No background: the corners and the band under the text stay empty.
        EXPECT_EQ (drawing.image.getPixelAt (0, 0).getAlpha(), 0);
        // The bottom-right corner, under the text, must stay empty too.
        EXPECT_EQ (drawing.image.getPixelAt (60, 18).getAlpha(), 0);
    }
}
