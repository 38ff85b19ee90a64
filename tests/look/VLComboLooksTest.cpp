/*
 * Checks each of the four combo-box looks against a table of the traits that set them apart: label
 * placement and font, the pill-shaped fill, where the chevron sits, when the accent gradient
 * shows, the open state with its menu, how menu entries are marked and sized, and the popup
 * options of the mapping box. Each Family row pairs a factory for a fresh look with its expected
 * traits. Most tests loop over families(), build a 100 x 30 Box, render it and probe single pixels
 * or count pixels of a colour. Tests that open a menu first put the box in a window on the
 * desktop. They then pump the message loop until the menu's own desktop window shows, and after
 * hiding it they pump until it is gone, so the next family never finds a stale menu.
 */
#include "VLLookTestSupport.h"
#include "look/VLComboBoxLAF.h"
#include "look/VLFastPresetComboLAF.h"
#include "look/VLMidiMappingComboLAF.h"
#include "look/VLQuantizationComboLAF.h"

#include "support/VLTestHelpers.h"

using namespace VLLookTest;

namespace
{
    // The four combo looks with what sets them apart.
    struct Family
    {
        // Passed to SCOPED_TRACE so a failure names the look.
        const char* name;
        // A factory rather than a shared instance, so each test gets its own look; the look must
        // outlive every Box that uses it.
        std::function<std::unique_ptr<juce::LookAndFeel>()> make;
        // Expected colour of the closed box's plain fill and of the menu background.
        juce::Colour background;
        // Menu entry font height as a share of the entry height less 2; for the quantization look
        // on a 30 high entry, 28 x 0.4 = 11.2.
        float itemFontShare;
        // True when menu entry text starts near the left edge; otherwise it is expected centred.
        bool itemsOnTheLeft;
        // True when the box's bottom-left corner turns opaque while its menu is open, so the box
        // squares off where the menu joins it.
        bool squareWhenOpen;
        float arrowCentre;          // share of the width; 0: no chevron
        juce::Rectangle<int> label; // for a box of 100 x 30
        // Label font height as a share of the box height 30; for quantization 30 x 0.39 = 11.7.
        float labelFontShare;
        // Only checked when true; false rows make no claim about justification.
        bool centredLabel;
    };

    // Built once on first call as a function-local static; row order only decides the order of
    // traces.
    const std::vector<Family>& families()
    {
        static const std::vector<Family> all {
            { "quantization", [] { return std::make_unique<VLQuantizationComboLAF>(); }, VLColours::controlBackground,
              0.4f, false, true, 0.8f, { 16, 0, 51, 30 }, 0.39f, false },
            { "fast preset", [] { return std::make_unique<VLFastPresetComboLAF>(); }, VLColours::controlBackground,
              0.9f, false, true, 0.0f, { 0, 0, 100, 30 }, 0.85f, true },
            { "MIDI mapping", [] { return std::make_unique<VLMidiMappingComboLAF>(); }, VLColours::controlBackground,
              0.9f, false, false, 0.0f, { 0, 0, 100, 30 }, 0.85f, true },
            { "settings", [] { return std::make_unique<VLComboBoxLAF>(); }, VLColours::editorBackground,
              0.5f, true, true, 0.95f, { 10, 0, 81, 30 }, 0.45f, false },
        };
        return all;
    }

    // A combo box that holds its look for its whole life, with "-" as ID 1 and "1" to "16" as IDs
    // 2 to 17, so ID n + 1 selects "n".
    struct Box : juce::ComboBox
    {
        explicit Box (juce::LookAndFeel& look)
        {
            setLookAndFeel (&look);
            addItem ("-", 1);
            for (int i = 1; i <= 16; ++i)
                addItem (juce::String (i), i + 1);
            setSize (100, 30);
        }

        // The popup is closed first, then the look is cleared, so the box keeps no pointer to a
        // look that tests destroy right after the box.
        ~Box() override
        {
            hidePopup();
            setLookAndFeel (nullptr);
        }
    };

    // The chevron's strokes around its centre.
    juce::Rectangle<int> arrowArea (float centreShare, int width, int height)
    {
        // Worked for the quantization look: 0.8 x 100 gives cx 80, and with height 30 the area is
        // { 73, 12, 15, 7 }, since 30 / 4 = 7, 30 / 8 = 3 and 30 / 2 = 15 in integer division.
        const auto cx = (int) (centreShare * (float) width);
        return { cx - height / 4, height / 2 - height / 8, height / 2, height / 4 };
    }

    // The lightest pixel of an area: a thin chevron is drawn mostly in blended pixels.
    float lightest (const juce::Image& image, juce::Rectangle<int> area)
    {
        // Starts at 0, so an empty area reports 0; perceived brightness runs from 0 to 1.
        float best = 0.0f;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                best = std::max (best, image.getPixelAt (x, y).getPerceivedBrightness());
        return best;
    }

    // A box's menu is a window of its own on the desktop; the newest one other than `except`.
    juce::Component* newestDesktopComponent (const juce::Component* except)
    {
        auto& desktop = juce::Desktop::getInstance();
        // Walks from the top of the desktop's list down and takes the first component that is not
        // `except`; nullptr when nothing else is on the desktop.
        for (int i = desktop.getNumComponents(); --i >= 0;)
            if (auto* c = desktop.getComponent (i); c != except)
                return c;
        return nullptr;
    }
}

// Each look's closed box must place its label, fill with its background and show its chevron only
// where the table says.
TEST (VLComboLooks, boxesPlaceTheirLabelAndChevronAndFillByTheirRule)
{
    for (const auto& family : families())
    {
        SCOPED_TRACE (family.name);
        auto look = family.make();
        Box box (*look);
        // ID 1 is "-", the state drawn with the plain fill.
        box.setSelectedId (1, juce::dontSendNotification);   // "-"

        // The box's text label is taken as its first child; if it is not a Label the assert ends
        // this test.
        auto* label = dynamic_cast<juce::Label*> (box.getChildComponent (0));
        ASSERT_NE (label, nullptr);
        EXPECT_EQ (label->getBounds(), family.label);
        EXPECT_FLOAT_EQ (label->getFont().getHeight(), 30 * family.labelFontShare);
        // Only typeface pointers are compared, so the size given to this throwaway font does not
        // matter.
        EXPECT_EQ (label->getFont().getTypefacePtr(), VLFonts::wavehausBold (10.0f, 0.1f).getTypefacePtr());
        EXPECT_FLOAT_EQ (label->getFont().getExtraKerningFactor(), 0.1f);
        if (family.centredLabel)
            EXPECT_EQ (label->getJustificationType(), juce::Justification::centred);

        const auto drawing = draw (box);
        const auto& image = drawing.image;
        expectAllInBold (drawing, 30 * family.labelFontShare, "label");

        // Plain fill ("-" selected), pill-shaped.
        expectNear (image.getPixelAt (15, 2), family.background, 2, "fill");
        // Both left corners stay fully transparent because the pill rounds them off.
        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
        EXPECT_EQ (image.getPixelAt (0, 29).getAlpha(), 0);

        // A white chevron where the look has one, and nothing there where it has none.
        const auto plain = family.background.getPerceivedBrightness() + 0.02f;
        if (family.arrowCentre > 0)
        {
            const auto area = arrowArea (family.arrowCentre, 100, 30);
            // A chevron pixel must reach 0.7 brightness to count as white.
            EXPECT_GT (lightest (image, area), 0.7f);
            // The same area moved 16 px left must stay plain; for the quantization look it spans x
            // 57 to 71.
            EXPECT_LT (lightest (image, area.translated (-16, 0)), plain) << "chevron off its place";
        }
        else
        {
            // Probes where the quantization look's chevron would be, x 73 to 87, to prove the
            // looks without one draw nothing there.
            EXPECT_LT (lightest (image, arrowArea (0.8f, 100, 30)), plain);
        }
    }
}

// Which looks and selections fill the closed box with the accent gradient.
TEST (VLComboLooks, whichBoxesShowTheGradient)
{
    VLFastPresetComboLAF fastPreset;
    VLMidiMappingComboLAF mapping;
    VLQuantizationComboLAF quantization;
    VLComboBoxLAF settings;

    // selectedId 0 leaves nothing selected and the box text empty; 1 is "-"; 8 is "7"; 5 is "4".
    struct Case { const char* name; juce::LookAndFeel* look; int selectedId; bool gradient; };
    const Case cases[] {
        { "slot box without slot", &fastPreset, 1, false },
        { "slot box on slot 7", &fastPreset, 8, true },
        { "slot box with nothing selected", &fastPreset, 0, false },
        { "mapping box unmapped", &mapping, 1, false },
        { "mapping box on a controller", &mapping, 5, true },
        { "mapping box with nothing selected", &mapping, 0, true },   // "" is not "-"
        { "quantization box", &quantization, 8, false },
        { "settings box", &settings, 8, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Box box (*c.look);
        box.setSelectedId (c.selectedId, juce::dontSendNotification);

        const auto image = draw (box).image;
        // x 8 on the middle row sits at the box's left end, inside the fill.
        const auto pixel = image.getPixelAt (8, 15);
        if (c.gradient)
            expectNear (pixel, accentAt (8.5f, 100.0f), 3, "gradient");
        else
            EXPECT_FALSE (near (pixel, VLColours::gradientLeft, 40)) << pixel.toDisplayString (true);
    }
}

// An open box must match its menu, draw the menu in the look's colours and font, and dim its
// chevron.
TEST (VLComboLooks, anOpenBoxJoinsItsMenuAndDimsItsChevron)
{
    juce::Component window;
    window.setBounds (100, 100, 300, 200);
    // The box goes into a desktop window so that it is showing when it opens its popup.
    window.addToDesktop (0);
    window.setVisible (true);

    for (const auto& family : families())
    {
        SCOPED_TRACE (family.name);
        auto look = family.make();
        Box box (*look);
        window.addAndMakeVisible (box);
        box.setTopLeftPosition (20, 20);
        // ID 8 is "7", so the menu has a ticked entry besides plain ones.
        box.setSelectedId (8, juce::dontSendNotification);   // "7"

        box.showPopup();
        ASSERT_TRUE (box.isPopupActive());

        // The menu shows as a window of its own, drawn by the box's look.
        juce::Component* menu = nullptr;
        // The menu comes up asynchronously, so the loop is pumped until the newest desktop
        // component other than the window exists and shows.
        ASSERT_TRUE (VLTest::pumpUntil ([&] { menu = newestDesktopComponent (&window); return menu != nullptr && menu->isShowing(); }));
        const auto menuDrawing = draw (*menu);
        // x 1 at half height lies on the menu's left edge, clear of entry text.
        expectNear (menuDrawing.image.getPixelAt (1, menu->getHeight() / 2), family.background, 2, "menu background");
        // The ticked entry is drawn in the gradient's right colour; more than 5 such pixels are
        // required, and more than 20 white ones for the rest.
        EXPECT_GT (countNear (menuDrawing.image, VLColours::gradientRight, 3), 5) << "the ticked entry";
        EXPECT_GT (countNear (menuDrawing.image, VLColours::whiteText, 3), 20) << "the other entries";
        for (const auto& glyph : menuDrawing.glyphs)
            EXPECT_EQ (glyph.font.getTypefacePtr(), VLFonts::wavehausBold (10.0f, 0.1f).getTypefacePtr());

        const auto image = draw (box).image;
        // Rendered again with the popup still active: only looks marked squareWhenOpen fill the
        // bottom-left corner.
        EXPECT_EQ (image.getPixelAt (0, 29).getAlpha(), family.squareWhenOpen ? 255 : 0) << "bottom corner";
        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0) << "top corner";

        if (family.arrowCentre > 0)
        {
            // Only as light as the dim control colour, and lighter than the box.
            const auto area = arrowArea (family.arrowCentre, 100, 30);
            // While open, the chevron is no brighter than the selected-control colour plus 0.02,
            // yet at least 0.05 brighter than the box fill.
            EXPECT_LT (lightest (image, area), VLColours::selectedControl.getPerceivedBrightness() + 0.02f);
            EXPECT_GT (lightest (image, area), family.background.getPerceivedBrightness() + 0.05f);
        }

        box.hidePopup();
        // Waiting until the menu window is gone keeps it from being taken for the next family's
        // menu.
        ASSERT_TRUE (VLTest::pumpUntil ([&] { return newestDesktopComponent (&window) == nullptr; }));
    }
}

// A menu shown with a parent component lives inside that component and not on the desktop.
TEST (VLComboLooks, aMenuGivenAParentShowsInsideIt)
{
    // A host's plug-in window is a component like any other: the menu lives inside it.
    VLQuantizationComboLAF look;
    juce::Component window;
    window.setBounds (100, 100, 400, 400);
    window.addToDesktop (0);
    window.setVisible (true);

    juce::PopupMenu menu;
    menu.setLookAndFeel (&look);
    menu.addItem (1, "1/16");
    // The target area is in screen coordinates; the parent option makes the menu a child of
    // window.
    menu.showMenuAsync (juce::PopupMenu::Options().withParentComponent (&window).withTargetScreenArea ({ 120, 120, 50, 20 }));

    // The menu must appear as the window's only child and be visible.
    ASSERT_TRUE (VLTest::pumpUntil ([&] { return window.getNumChildComponents() == 1 && window.getChildComponent (0)->isVisible(); }));
    // The window alone on the desktop proves the menu added no window of its own.
    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), 1);
    // The look returns the options' parent component when one is given and null when none is.
    EXPECT_EQ (look.getParentComponentForMenuOptions (juce::PopupMenu::Options().withParentComponent (&window)), &window);
    EXPECT_EQ (look.getParentComponentForMenuOptions (juce::PopupMenu::Options()), nullptr);

    juce::PopupMenu::dismissAllActiveMenus();
    // Pumps until the dismissed menu leaves the window; the result is not asserted.
    VLTest::pumpUntil ([&] { return window.getNumChildComponents() == 0; });
}

// A menu entry is marked by a dark plate when active under the mouse and by the gradient colour
// when ticked.
TEST (VLComboLooks, menuEntriesMarkTheChoiceAndTheEntryUnderTheMouse)
{
    // The size of the entry drawn directly, without a menu.
    constexpr int width = 120, height = 30;

    for (const auto& family : families())
    {
        auto look = family.make();

        struct Case { const char* name; bool active; bool highlighted; bool ticked; };
        const Case cases[] { { "plain", true, false, false },
                             { "under the mouse", true, true, false },
                             { "current choice", true, false, true },
                             { "inactive under the mouse", false, true, false } };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (family.name) + ", " + c.name);
            const auto drawing = draw (width, height, [&] (juce::Graphics& g)
            {
                // Drawn as an ordinary entry: not a separator, no submenu, no shortcut text, icon
                // or text colour.
                look->drawPopupMenuItem (g, { 0, 0, width, height }, false, c.active, c.highlighted, c.ticked, false,
                                         "1/16T", {}, nullptr, nullptr);
            });
            const auto& image = drawing.image;

            // The mark one pixel inside the entry.
            const auto marked = c.active && c.highlighted;
            // The corner stays empty while (1, 1) already holds the mark, so it sits one pixel in.
            EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
            if (marked)
                expectNear (image.getPixelAt (1, 1), VLColours::darkText, 0, "mark");
            else
                EXPECT_EQ (image.getPixelAt (1, 1).getAlpha(), 0);

            // The entry font is (30 - 2) x the look's share; for the settings look 28 x 0.5 = 14.
            expectAllInBold (drawing, (height - 2) * family.itemFontShare, "entry");

            // Bounds of the text's ink: the gradient's right colour for the ticked entry, white
            // otherwise.
            const auto ink = boundsOf (image, c.ticked ? VLColours::gradientRight : VLColours::whiteText, 3);
            ASSERT_FALSE (ink.isEmpty());
            if (family.itemsOnTheLeft)
                EXPECT_NEAR (ink.getX(), 1 + 11, 2);   // inset 10 % of the entry, at least 5
            else
                EXPECT_NEAR (ink.getCentreX(), width / 2, 2);
        }
    }
}

// Every look paints menus in its background and shares one popup font and the same item size
// rules.
TEST (VLComboLooks, menusHaveTheLookBackgroundAndStandardItemSizes)
{
    for (const auto& family : families())
    {
        SCOPED_TRACE (family.name);
        auto look = family.make();

        const auto background = draw (50, 50, [&] (juce::Graphics& g) { look->drawPopupMenuBackground (g, 50, 50); }).image;
        expectNear (background.getPixelAt (25, 25), family.background, 0, "background");

        const auto font = look->getPopupMenuFont();
        // The popup font is 22 px high for every look.
        EXPECT_FLOAT_EQ (font.getHeight(), 22.0f);
        EXPECT_EQ (font.getTypefacePtr(), VLFonts::wavehausBold (22.0f, 0.1f).getTypefacePtr());

        // A standard height of 26 keeps the height and cuts the font to 20; none gives 22 x 1.3, rounded.
        struct Case { int standard; int height; float fontHeight; };
        for (const auto& c : { Case { 26, 26, 20.0f }, Case { 0, 29, 22.0f }, Case { 40, 40, 22.0f } })
        {
            int w = 0, h = 0;
            look->getIdealPopupMenuItemSize ("1/16T", false, c.standard, w, h);
            EXPECT_EQ (h, c.height);
            // The width is the label's width in the font actually used, rounded up, plus the item
            // height; for standard 26, the width of "1/16T" at 20 px rounded up plus 26.
            EXPECT_EQ (w, (int) std::ceil (VLFonts::wavehausBold (c.fontHeight, 0.1f).getStringWidthFloat ("1/16T")) + c.height)
                << "standard " << c.standard;
        }
    }
}

// Settings menu section headings are drawn in grey, centred, without white text.
TEST (VLComboLooks, settingsMenuHeadingsAreGreyAndCentred)
{
    VLComboBoxLAF look;
    const auto drawing = draw (200, 32, [&] (juce::Graphics& g) { look.drawPopupMenuSectionHeader (g, { 0, 0, 200, 32 }, "ALSA"); });

    // Heading font height 30 x 0.4 = 12.
    expectAllInBold (drawing, 30 * 0.4f, "heading");
    const auto ink = boundsOf (drawing.image, VLColours::greyText, 3);
    ASSERT_FALSE (ink.isEmpty());
    // Centred in the 200 px row means an ink centre within 2 px of 100.
    EXPECT_NEAR (ink.getCentreX(), 100, 2);
    // Even with a loose tolerance of 20, no pixel comes close to the entry white.
    EXPECT_EQ (countNear (drawing.image, VLColours::whiteText, 20), 0);
}

// The mapping look's popup options for its box.
TEST (VLComboLooks, mappingMenusSpreadOverFourColumnsAndForceNoEntryIntoView)
{
    VLMidiMappingComboLAF look;
    Box box (look);
    // ID 9 selects "8", so a chosen entry exists that could be forced into view.
    box.setSelectedId (9, juce::dontSendNotification);

    auto* label = dynamic_cast<juce::Label*> (box.getChildComponent (0));
    ASSERT_NE (label, nullptr);
    const auto options = look.getOptionsForComboBoxPopupMenu (box, *label);

    EXPECT_EQ (options.getTargetComponent(), &box);
    // The menu is at least as wide as the 100 px box.
    EXPECT_EQ (options.getMinimumWidth(), 100);
    EXPECT_EQ (options.getMaximumNumColumns(), 4);
    // Items are as tall as the box's label, 30 px here.
    EXPECT_EQ (options.getStandardItemHeight(), label->getHeight());
    // 0 asks for no entry to be scrolled into view, though one is selected.
    EXPECT_EQ (options.getItemThatMustBeVisible(), 0);
    // No parent, so the menu opens as a window of its own.
    EXPECT_EQ (options.getParentComponent(), nullptr);
}
