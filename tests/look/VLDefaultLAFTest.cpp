/*
 * These tests have VLDefaultLAF draw buttons, a progress bar, a text editor background, a window
 * title bar and tabs into blank ARGB images, then sample chosen pixels against VLColours values or
 * the accent gradient. Each test builds its own look and, where needed, a JUCE component to hand
 * to it. Case tables run under SCOPED_TRACE so a failure names its case. The last test checks
 * which look stays the framework default as VLDefaultLAF objects are destroyed, and ends by
 * resetting the default to nullptr.
 */
#include "VLLookTestSupport.h"
#include "look/VLDefaultLAF.h"

using namespace VLLookTest;

TEST (VLDefaultLAF, textButtonIsFilledWithGradientWhenDownOrOn)
{
    VLDefaultLAF look;

    // accent says whether the sides should carry the gradient: only the untoggled, unpressed case
    // expects plain editor background.
    struct Case { const char* name; bool toggled; bool down; bool accent; };
    const Case cases[] { { "off", false, false, false },
                         { "on", true, false, true },
                         { "down", false, true, true },
                         { "down and on", true, true, true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Pressed and toggled are separate inputs, so "down and on" combines buttonDown with
        // toggled true.
        const auto image = drawButton (look, {}, 200, 40, c.down ? juce::Button::buttonDown : juce::Button::buttonNormal,
                                       c.toggled).image;
        // Left and right of the empty middle, and outside the pill at a corner.
        for (int x : { 30, 170 })
            expectNear (image.getPixelAt (x, 20), c.accent ? accentAt ((float) x + 0.5f, 200.0f) : VLColours::editorBackground,
                        3, c.accent ? "gradient" : "plain");
        // In every state the corner lies outside the rounded pill and stays fully transparent.
        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
    }
}

TEST (VLDefaultLAF, textButtonTextIsWhiteWhenOnAndGreyOtherwise)
{
    VLDefaultLAF look;

    for (bool on : { false, true })
    {
        const auto drawing = drawButton (look, "MMMM", 200, 40, juce::Button::buttonNormal, on);
        expectAllInBold (drawing, 18.0f, "text");
        // Both checks together: some pixels match the expected text colour within 2, and none
        // match the other colour.
        EXPECT_GT (countNear (drawing.image, on ? VLColours::whiteText : VLColours::greyText, 2), 0) << "on " << on;
        EXPECT_EQ (countNear (drawing.image, on ? VLColours::greyText : VLColours::whiteText, 2), 0) << "on " << on;
    }
}

TEST (VLDefaultLAF, progressBarFillsItsShareWithTheGradient)
{
    VLDefaultLAF look;
    // The bar keeps reading 0 here; each case passes its own progress straight to drawProgressBar.
    double progress = 0.0;
    juce::ProgressBar bar (progress);

    struct Case { double progress; int filledUpTo; };   // columns [0, filledUpTo) carry the gradient
    // Example: 0.5 of 200 columns fills [0, 100), so sample 98 is gradient and 102 is track; -1
    // and 7 expect the same result as 0 and 1.
    const Case cases[] { { 0.5, 100 }, { 0.0, 0 }, { -1.0, 0 }, { 1.0, 200 }, { 7.0, 200 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.progress);
        juce::Image image (juce::Image::ARGB, 200, 20, true);
        {
            juce::Graphics g (image);
            look.drawProgressBar (g, bar, 200, 20, c.progress, "ignored");
        }

        // Samples sit on both sides of the 0.5 boundary and near both ends.
        for (int x : { 12, 60, 98, 102, 140, 188 })
        {
            const auto expected = x < c.filledUpTo ? accentAt ((float) x + 0.5f, 200.0f) : VLColours::sliderInactive;
            expectNear (image.getPixelAt (x, 10), expected, 3, x < c.filledUpTo ? "filled" : "track");
        }

        // The rounded ends clip everything, the gradient included.
        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
        EXPECT_EQ (image.getPixelAt (199, 19).getAlpha(), 0);
    }
}

TEST (VLDefaultLAF, textEditorBackgroundIsItsOwnColourRounded)
{
    VLDefaultLAF look;
    juce::TextEditor editor;
    editor.setColour (juce::TextEditor::backgroundColourId, VLColours::controlBackground);

    juce::Image image (juce::Image::ARGB, 400, 30, true);
    {
        juce::Graphics g (image);
        look.fillTextEditorBackground (g, 400, 30, editor);
    }

    expectNear (image.getPixelAt (200, 15), VLColours::controlBackground, 0, "middle");
    expectNear (image.getPixelAt (4, 1), VLColours::controlBackground, 0, "near the corner");
    // The corner radius is 1 % of 400 = 4 px, so (4, 1) is already solid while (0, 0) is only
    // partly covered.
    EXPECT_LT (image.getPixelAt (0, 0).getAlpha(), 255);   // corner of 1 % of the width: 4 px
}

TEST (VLDefaultLAF, windowTitleBarPlacesTheNameInGreyWhenInactive)
{
    VLDefaultLAF look;
    juce::DocumentWindow window ("Korvanti", VLColours::editorBackground, 0, false);

    // The expected text start comes from the name's width in the book face at 21 with 0.1 kerning.
    const auto textWidth = (int) std::ceil (VLFonts::wavehausBook (21.0f, 0.1f).getStringWidthFloat ("Korvanti"));

    struct Case { const char* name; int height; int spaceX; int spaceWidth; bool onLeft; int firstTextX; };
    // Centred means centred on the full 600 width. Space 100..300 forces the name to end at 300. A
    // 30 px space keeps the start at 40. The zero-height case checks nothing is drawn, so its -1
    // is never read.
    const Case cases[] {
        { "centred", 30, 40, 500, false, (600 - textWidth) / 2 },
        { "on the left", 30, 40, 500, true, 40 },
        { "pushed left to end with its space", 30, 100, 200, false, 300 - textWidth },
        { "cut to a space narrower than the name", 30, 40, 30, false, 40 },
        { "zero height", 0, 40, 500, false, -1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::Image image (juce::Image::ARGB, 600, 30, true);
        {
            juce::Graphics g (image);
            look.drawDocumentWindowTitleBar (window, g, 600, c.height, c.spaceX, c.spaceWidth, nullptr, c.onLeft);
        }

        if (c.height == 0)
        {
            EXPECT_EQ (image.getPixelAt (300, 15).getAlpha(), 0);
            continue;
        }

        expectNear (image.getPixelAt (2, 2), VLColours::editorBackground, 0, "bar");
        // Passing false leaves the window inactive, so no white text may appear.
        EXPECT_EQ (countNear (image, VLColours::whiteText, 8), 0);
        // The first grey text column may be up to 4 px from the predicted start.
        EXPECT_NEAR (boundsOf (image, VLColours::greyText, 20).getX(), c.firstTextX, 4);

        // Nothing of the name falls outside the title space.
        const auto right = image.getClippedImage ({ c.spaceX + c.spaceWidth, 0, 600 - c.spaceX - c.spaceWidth, 30 });
        EXPECT_EQ (countNear (right, VLColours::greyText, 60), 0);
    }
}

TEST (VLDefaultLAF, tabsAreThreeDepthsWideAndAFifthApart)
{
    VLDefaultLAF look;
    juce::TabbedButtonBar bar (juce::TabbedButtonBar::TabsAtTop);
    bar.addTab ("ONE", VLColours::editorBackground, -1);
    bar.addTab ("TWO", VLColours::editorBackground, -1);
    bar.setCurrentTabIndex (0, false);

    // For depth 10, the overlap of -2 (a gap of 10 / 5) and the width of 30 (3 × 10) match the
    // test's name.
    EXPECT_EQ (look.getTabButtonOverlap (10), -2);
    EXPECT_EQ (look.getTabButtonBestWidth (*bar.getTabButton (0), 10), 30);

    for (int index : { 0, 1 })
    {
        auto& tab = *bar.getTabButton (index);
        // The tab's size must match the image, because drawTabButton draws to the tab's bounds.
        tab.setSize (90, 30);
        juce::Image image (juce::Image::ARGB, 90, 30, true);
        {
            juce::Graphics g (image);
            look.drawTabButton (tab, g, false, false);
        }

        // Tab 0 is current and filled with its own colour; the other uses inactiveTab.
        const auto fill = index == 0 ? VLColours::editorBackground : VLColours::inactiveTab;
        expectNear (image.getPixelAt (2, 28), fill, 0, "square bottom corner");
        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0) << "rounded top corner";
        EXPECT_GT (countNear (image, VLColours::whiteText, 2), 0);
    }
}

TEST (VLDefaultLAF, closingALookLeavesOtherEditorsTheirs)
{
    // True when the default look is not any VLDefaultLAF.
    auto isFrameworkDefault = [] { return dynamic_cast<VLDefaultLAF*> (&juce::LookAndFeel::getDefaultLookAndFeel()) == nullptr; };

    auto first = std::make_unique<VLDefaultLAF>();
    juce::LookAndFeel::setDefaultLookAndFeel (first.get());

    // A second editor opens, installs its look and closes again: the first look comes back.
    auto second = std::make_unique<VLDefaultLAF>();
    juce::LookAndFeel::setDefaultLookAndFeel (second.get());
    // Destroying the second look is expected to bring back the first as default, not the
    // framework's own.
    second.reset();
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), first.get());

    // A look that is not the default goes without touching the default.
    auto third = std::make_unique<VLDefaultLAF>();
    third.reset();
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), first.get());

    // Some other code's default stays when our look goes.
    juce::LookAndFeel_V4 foreign;
    juce::LookAndFeel::setDefaultLookAndFeel (&foreign);
    auto fourth = std::make_unique<VLDefaultLAF>();
    fourth.reset();
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &foreign);

    // The first look is reinstalled and then destroyed to check that the framework default
    // returns. Resetting to nullptr afterwards leaves later tests with the framework look.
    juce::LookAndFeel::setDefaultLookAndFeel (first.get());
    first.reset();
    EXPECT_TRUE (isFrameworkDefault());
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}
