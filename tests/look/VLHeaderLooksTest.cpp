/*
 * These tests draw the header's tempo slider, tempo label and undo button looks into images. They
 * check where the tempo knob sits for a given value, which rows the track band fills, and which
 * colour text and arrows take in each button state. TempoSlider pairs a slider set up as the
 * header does with a VLTempoSliderLAF. ScopedLook attaches that look to the slider around each
 * draw.
 */
#include "VLLookTestSupport.h"
#include "look/VLTempoLabelLAF.h"
#include "look/VLTempoSliderLAF.h"
#include "look/VLundoButtonLAF.h"

using namespace VLLookTest;

namespace
{
    // The tempo slider as the header sets it up: 0..999 with 200 at mid-travel.
    struct TempoSlider
    {
        // The 200 × 30 defaults are the size the tests' pixel numbers assume; the value is set
        // without notifying anyone.
        explicit TempoSlider (double value, int width = 200, int height = 30)
        {
            slider.setRange (0.0, 999.0, 0.0);
            slider.setSkewFactorFromMidPoint (200.0);
            slider.setValue (value, juce::dontSendNotification);
            slider.setSize (width, height);
        }

        // The knob's centre: the middle of the tempoSliderThumb pixels on the middle row.
        float knobCentre()
        {
            ScopedLook scoped (slider, look);
            const auto image = draw (slider).image;
            // The knob is located by its thumb colour within 2.
            const auto knob = boundsOf (image, VLColours::tempoSliderThumb, 2);
            return (float) knob.getX() + (float) knob.getWidth() * 0.5f;
        }

        VLTempoSliderLAF look;
        juce::Slider slider { juce::Slider::LinearHorizontal, juce::Slider::NoTextBox };
    };
}

TEST (VLHeaderLooks, theTempoKnobTravelsFromHalfAKnobInToHalfAKnobFromTheEnd)
{
    // Knob diameter: 30 % of 30 = 9.
    EXPECT_NEAR (TempoSlider (0.0).knobCentre(), 4.5f, 1.0f);
    // At 999 the centre is 200 − 4.5 = 195.5.
    EXPECT_NEAR (TempoSlider (999.0).knobCentre(), 200.0f - 4.5f, 1.0f);
    // The midpoint skew maps 200 to proportion 0.5, which is 100 of 200 px.
    EXPECT_NEAR (TempoSlider (200.0).knobCentre(), 100.0f, 1.0f) << "the skew puts 200 in the middle";
}

TEST (VLHeaderLooks, theTrackIsAThinBandWithTheGradientLeftOfTheKnob)
{
    TempoSlider tempo (500.0);
    ScopedLook scoped (tempo.slider, tempo.look);
    const auto image = draw (tempo.slider).image;

    // 10 % of the height, centred: 13.5 to 16.5 of 30 (the edge rows only half covered).
    const auto band = boundsOf (image, VLColours::selectedControl, 2);
    // Only rows 14 and 15 are fully covered, so they alone match the colour.
    EXPECT_EQ (band.getY(), 14);
    EXPECT_EQ (band.getHeight(), 2);
    // Row 13 is half covered, so its alpha falls strictly between 0 and 255.
    const auto edge = image.getPixelAt (195, 13).getAlpha();
    EXPECT_TRUE (edge > 0 && edge < 255) << (int) edge;
    // Column 2 is at the track's left end, where the gradient starts.
    expectNear (image.getPixelAt (2, 14), VLColours::gradientLeft, 8, "gradient start");
    EXPECT_EQ (image.getPixelAt (2, 5).getAlpha(), 0) << "nothing above the band";
    expectNear (image.getPixelAt (195, 14), VLColours::selectedControl, 2, "right of the knob");

    // The knob stands out above and below the band.
    const auto knob = boundsOf (image, VLColours::tempoSliderThumb, 2);
    EXPECT_LT (knob.getY(), band.getY());
    EXPECT_GT (knob.getBottom(), band.getBottom());
}

TEST (VLHeaderLooks, theTempoLabelIsBareTextGreyOnlyWhilePressed)
{
    VLTempoLabelLAF look;

    for (const auto& [state, colour] : { std::pair { juce::Button::buttonNormal, VLColours::whiteText },
                                         std::pair { juce::Button::buttonOver, VLColours::whiteText },
                                         std::pair { juce::Button::buttonDown, VLColours::greyText } })
    {
        const auto drawing = drawButton (look, "120.50", 70, 36, state);
        // The text is expected in bold at 40 % of the 36 px height, 14.4.
        expectAllInBold (drawing, 36 * 0.4f, "tempo");
        EXPECT_GT (countNear (drawing.image, colour, 2), 10);
        // No background is drawn behind the text, so the corner stays clear.
        EXPECT_EQ (drawing.image.getPixelAt (1, 1).getAlpha(), 0);
    }
}

TEST (VLHeaderLooks, theUndoArrowTurnsRedOnlyWhilePressed)
{
    VLundoButtonLAF look;

    for (const auto state : { juce::Button::buttonNormal, juce::Button::buttonOver, juce::Button::buttonDown })
    {
        const auto image = drawButton (look, {}, 61, 28, state).image;
        const bool down = state == juce::Button::buttonDown;
        expectNear (image.getPixelAt (30, 2), VLColours::editorBackground, 0, "pill");
        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0) << "rounded end";
        // More than 5 pixels near gradientLeft mark a red arrow, which should appear only while
        // pressed; selectedControl marks the grey arrow for the other states.
        EXPECT_EQ (countNear (image, VLColours::gradientLeft, 8) > 5, down) << "red arrow";
        EXPECT_EQ (countNear (image, VLColours::selectedControl, 8) > 5, ! down) << "grey arrow";
    }
}
