#include "VLLookTestSupport.h"
#include "look/VLTrackSelectorLAF.h"

using namespace VLLookTest;

TEST (VLTrackSelectorLAF, trackButtonsCarryTheIconAndAllCentresItsText)
{
    // A selector button's size in a 1024 x 768 editor.
    constexpr int width = 74, height = 30;
    VLTrackSelectorLAF look;

    struct Case { const char* text; const char* id; bool on; bool icon; };
    const Case cases[] { { "ALL", "t0", false, false }, { "ALL", "t0", true, false },
                         { "3", "t3", false, true },    { "3", "t3", true, true },
                         { "1", "t1", true, true },     { "4", "", false, false } };   // no ID: not a track button

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.text) + " " + c.id + (c.on ? " on" : " off"));
        const auto drawing = drawButton (look, c.text, width, height, juce::Button::buttonNormal, c.on, c.id, true);
        const auto& image = drawing.image;

        // A pill: accent gradient when selected, the plain control colour otherwise.
        const auto fill = image.getPixelAt (width - 12, 3);
        expectNear (fill, c.on ? accentAt (width - 11.5f, (float) width) : VLColours::selectedControl, 3, "fill");
        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);

        expectAllInBold (drawing, height * 0.43f, "text");

        // The text: white, over the whole width on "ALL", in the right half beside the icon on a track.
        const auto text = boundsOf (image.getClippedImage ({ c.icon ? width / 2 : 0, 0, width, height }), VLColours::whiteText, 2);
        ASSERT_FALSE (text.isEmpty());
        const auto textCentre = (c.icon ? width / 2 : 0) + text.getCentreX();
        EXPECT_NEAR (textCentre, c.icon ? width * 0.75f : width * 0.5f, 3.0f);

        // The icon: white strokes in (ix, iy, a - ix, H - 2 iy) with a = 45 % of W.
        const auto a = width * 0.45f, ix = (width - a) * 0.35f, iy = height * 0.3f;
        const auto iconArea = juce::Rectangle<float> (ix, iy, a - ix, height - 2 * iy).getSmallestIntegerContainer();
        if (c.icon)
        {
            EXPECT_GT (countNear (image, VLColours::whiteText, 30, iconArea), 8);
            EXPECT_EQ (countNear (image, VLColours::whiteText, 30, { 0, 0, iconArea.getX(), height }), 0);
        }
        else
        {
            // Nothing left of the centred text: no icon.
            const auto ink = boundsOf (image, VLColours::whiteText, 30);
            EXPECT_GE (ink.getX(), 20);
            EXPECT_NEAR (ink.getCentreX(), width / 2, 3);
        }
    }
}
