// The editor's proportional layout, its size limits and its shadows.
#include "gui/support/VLGuiBench.h"
#include "look/VLLookTestSupport.h"
#include "standalone/VLStandaloneHolder.h"
#include "standalone/VLStandaloneWindow.h"
#include "support/VLTestDevices.h"

using namespace VLTest;
using R = juce::Rectangle<int>;

namespace
{
    // One editor size, with the collapsed option passed to EditorHarness and every panel's
    // expected bounds in editor coordinates.
    struct LayoutCase
    {
        bool collapsed;
        int width, height;
        R header, control, sequencer, bottom, side, samples, tempo, info, saveAsKit, savedKits;
    };

    // Both rows are 4:3 and scale together: 820 / 1024 ≈ 0.8, so the header's 70 becomes 56 and
    // the control panel's 324 becomes 260.
    const LayoutCase layoutCases[] = {
        { false, 1024, 768, { 0, 0, 1024, 70 }, { 0, 70, 1024, 324 }, { 0, 394, 1024, 300 }, { 0, 694, 1024, 74 },
          { 615, 76, 402, 685 }, { 317, 88, 390, 381 }, { 384, 76, 256, 115 }, { 273, 88, 478, 452 },
          { 317, 85, 389, 199 }, { 317, 85, 389, 522 } },
        { true, 820, 615, { 0, 0, 820, 56 }, { 0, 56, 820, 260 }, { 0, 316, 820, 240 }, { 0, 556, 820, 59 },
          { 492, 61, 322, 548 }, { 254, 70, 312, 306 }, { 308, 61, 205, 92 }, { 218, 70, 384, 362 },
          { 254, 69, 311, 159 }, { 254, 69, 311, 418 } },
    };

    // Whether text was drawn whole, as one run of glyphs in one face.
    bool drew (const VLLookTest::Drawing& drawing, const juce::String& text)
    {
        // Every glyph index is tried as the start of a run, shaping the text in that glyph's font.
        // A match needs the same glyph numbers in order, all in the start glyph's typeface. "Save
        // Kit" is shaped as "SaveKit", seven glyphs. With no glyphs drawn the answer is false.
        const auto& glyphs = drawing.glyphs;

        for (size_t start = 0; start < glyphs.size(); ++start)
        {
            // Spaces draw nothing.
            juce::Array<int> numbers;
            juce::Array<float> offsets;
            glyphs[start].font.getGlyphPositions (text.removeCharacters (" "), numbers, offsets);

            // The run must fit in the drawn glyphs before any of them is indexed.
            bool same = start + (size_t) numbers.size() <= glyphs.size();
            for (int i = 0; same && i < numbers.size(); ++i)
                same = glyphs[start + (size_t) i].number == numbers[i]
                    && glyphs[start + (size_t) i].font.getTypefacePtr() == glyphs[start].font.getTypefacePtr();

            if (same)
                return true;
        }

        return false;
    }

    // This walks every descendant, not just direct children, and reports each offender's name and
    // ID.
    void expectNoNegativeSize (juce::Component& parent)
    {
        for (auto* child : parent.getChildren())
        {
            EXPECT_GE (child->getWidth(), 0) << child->getName() << " " << child->getComponentID();
            EXPECT_GE (child->getHeight(), 0) << child->getName() << " " << child->getComponentID();
            expectNoNegativeSize (*child);
        }
    }
}

TEST (VLEditorLayout, placesEveryPanelByTheTablesAtBothSizes)
{
    for (const auto& c : layoutCases)
    {
        SCOPED_TRACE (c.width);
        // The harness option alone decides which of the two sizes the editor opens at, as the
        // width and height checks show.
        EditorHarness harness ({ c.collapsed });
        auto& e = harness.editor();

        EXPECT_EQ (e.getWidth(), c.width);
        EXPECT_EQ (e.getHeight(), c.height);
        EXPECT_EQ (e.headerPanel->getBounds(), c.header);
        EXPECT_EQ (e.controlPanel->getBounds(), c.control);
        EXPECT_EQ (e.sequencerPanel->getBounds(), c.sequencer);
        EXPECT_EQ (e.bottomPanel->getBounds(), c.bottom);

        // These four are the editor's stored open positions. The panels themselves sit closed, and
        // their bounds are checked against these below.
        EXPECT_EQ (e.sidePanelBounds, c.side);
        EXPECT_EQ (e.samplesPanelBounds, c.samples);
        EXPECT_EQ (e.tempoPanelBounds, c.tempo);
        EXPECT_EQ (e.infoPanelBounds, c.info);
        EXPECT_EQ (e.saveAsKitPanel->getBounds(), c.saveAsKit);
        EXPECT_EQ (e.savedKitsPanel->getBounds(), c.savedKits);

        // Closed: side panels parked beyond the right edge, tempo and info tucked behind the
        // header with their bottom edge on its bottom edge, the samples panel in place but hidden.
        EXPECT_EQ (e.settingsPanel->getBounds(), c.side.withX (c.width));
        EXPECT_EQ (e.presetsPanel->getBounds(), c.side.withX (c.width));
        // At 1024 x 768 the tempo panel goes to y = 70 - 115 = -45, above the editor's top, with
        // its bottom on the header's bottom.
        EXPECT_EQ (e.tempoPanel->getBounds(), c.tempo.withY (c.header.getBottom() - c.tempo.getHeight()));
        EXPECT_EQ (e.infoPanel->getBounds(), c.info.withY (c.header.getBottom() - c.info.getHeight()));
        EXPECT_EQ (e.samplesPanel->getBounds(), c.samples);
        EXPECT_FALSE (e.samplesPanel->isVisible());

        // Masks and shadows all span the whole editor at both sizes.
        for (auto* cover : std::initializer_list<juce::Component*> { e.panelMask.get(), e.popupMask.get(), e.headerShadow.get(),
                             e.samplesShadow.get(), e.saveAsKitShadow.get(), e.savedKitsShadow.get() })
            EXPECT_EQ (cover->getBounds(), R (0, 0, c.width, c.height));

        // The samples panel points at each sample button's vertical centre.
        for (size_t i = 0; i < 4; ++i)
        {
            // Centres are in the samples panel's coordinates. A button's y is in control-panel
            // coordinates, so adding control.y and subtracting samples.y moves it into the samples
            // panel. For example, a button at y 100 and height 40 at 1024 gives 100 + 70 - 88 + 20
            // = 102.
            const auto& button = e.controlPanel->sampleButtons[i];
            EXPECT_EQ (e.samplesPanel->sampleButtonCentres[i],
                       button.getY() + c.control.getY() - c.samples.getY() + button.getHeight() / 2);
        }
    }
}

TEST (VLEditorLayout, backToFrontOrderKeepsTheHeaderUsableOverTheMask)
{
    EditorHarness harness;
    auto& e = harness.editor();

    const std::vector<juce::Component*> order {
        e.controlPanel.get(),  e.sequencerPanel.get(), e.bottomPanel.get(),  e.panelMask.get(),
        e.tempoPanel.get(),    e.infoPanel.get(),      e.headerShadow.get(), e.headerPanel.get(),
        e.presetsPanel.get(),  e.settingsPanel.get(),  e.samplesShadow.get(), e.samplesPanel.get(),
        e.popupMask.get(),     e.saveAsKitShadow.get(), e.savedKitsShadow.get(), e.savedKitsPanel.get(),
        e.saveAsKitPanel.get()
    };

    // Each neighbour pair must rise in child index, so the list reads back to front. The header
    // sits above panelMask, and both kit panels sit above popupMask.
    for (size_t i = 1; i < order.size(); ++i)
        EXPECT_LT (e.getIndexOfChildComponent (order[i - 1]), e.getIndexOfChildComponent (order[i])) << i;
}

TEST (VLEditorLayout, sizesRunFromTheSmallestToTheLargestFourByThree)
{
    EditorHarness harness;
    auto& e = harness.editor();

    struct SizeCase
    {
        // The requested size and the size the constrainer must settle on.
        int askedWidth, askedHeight, width, height;
    };

    // The limits 256 x 144 .. 4096 x 2304 with a fixed 4:3 ratio reach 256 x 192 .. 3072 x 2304.
    const SizeCase cases[] = {
        { 100, 50, 256, 192 },     { 5000, 5000, 3072, 2304 }, { 4096, 2304, 3072, 2304 },
        { 256, 144, 256, 192 },    { 1200, 900, 1200, 900 },  { 800, 900, 800, 600 },
    };

    for (const auto& c : cases)
    {
        // 800 x 900 keeps its width and takes 600 high. 100 x 50 is raised to the 256 x 192
        // minimum. 5000 x 5000 is capped by the 2304 height, which at 4:3 gives 3072 wide.
        e.setBoundsConstrained (R (0, 0, c.askedWidth, c.askedHeight));
        EXPECT_EQ (e.getWidth(), c.width) << c.askedWidth << " x " << c.askedHeight;
        EXPECT_EQ (e.getHeight(), c.height) << c.askedWidth << " x " << c.askedHeight;
        expectNoNegativeSize (e);
    }

    // Off-ratio requests always come back at 4:3 within the limits.
    for (int w = 200; w <= 4400; w += 700)
        for (int h = 100; h <= 2600; h += 500)
        {
            // The grid makes 7 widths times 6 heights, 42 requests in all. The 0.01 tolerance
            // allows for integer rounding.
            e.setBoundsConstrained (R (0, 0, w, h));
            EXPECT_NEAR ((double) e.getWidth() / e.getHeight(), 4.0 / 3.0, 0.01) << w << " x " << h;
            EXPECT_TRUE (e.getWidth() >= 256 && e.getWidth() <= 3072 && e.getHeight() >= 192 && e.getHeight() <= 2304)
                << e.getWidth() << " x " << e.getHeight();
        }

    // Even below the limits (a host that ignores them) nothing gets a negative size.
    for (const auto size : { R (0, 0, 1, 1), R (0, 0, 40, 30), R (0, 0, 256, 192), R (0, 0, 3072, 2304) })
    {
        // setBounds skips the constrainer, as a host ignoring the limits would, down to a single
        // pixel.
        e.setBounds (size);
        expectNoNegativeSize (e);
    }
}

TEST (VLEditorLayout, shadowsTakeTheirRadiusAndOffsetFromTheFirstSize)
{
    EditorHarness harness;
    auto& e = harness.editor();

    EXPECT_EQ (e.headerShadow->shadow.colour, juce::Colour (0x4c000000));
    EXPECT_EQ (e.headerShadow->shadow.radius, 30);
    EXPECT_EQ (e.headerShadow->shadow.offset, juce::Point<int> (4, 6));
    EXPECT_EQ (e.samplesShadow->shadow.colour, juce::Colour (0x66000000));
    EXPECT_EQ (e.samplesShadow->shadow.radius, 76);
    EXPECT_EQ (e.samplesShadow->shadow.offset, juce::Point<int> (1, 0));

    for (auto* kitShadow : { e.saveAsKitShadow.get(), e.savedKitsShadow.get() })
    {
        EXPECT_EQ (kitShadow->shadow.radius, 76);
        EXPECT_EQ (kitShadow->shadow.offset, juce::Point<int> (0, 5));
    }

    // Resizing keeps them.
    e.setBoundsConstrained (R (0, 0, 2048, 1536));
    // 2048 x 1536 is twice the first size, yet radius and offset stay unscaled.
    EXPECT_EQ (e.headerShadow->shadow.radius, 30);
    EXPECT_EQ (e.samplesShadow->shadow.offset, juce::Point<int> (1, 0));
}

TEST (VLEditorLayout, shadowImagesCoverOnlyWhatTheShadowReachesAtEverySize)
{
    EditorHarness harness;
    auto& e = harness.editor();

    const auto pixelsOf = [] (const VLShadowView& view)
    {
        // Widened before multiplying, so the pixel count is taken in 64 bits.
        return (juce::int64) view.shadowImage.getWidth() * view.shadowImage.getHeight();
    };

    // The header's shadow: a band along the top, not a whole editor's worth of pixels.
    const auto& header = *e.headerShadow;
    EXPECT_EQ (header.shadowImage.getWidth(), 1024);
    // The header shadow is a band shorter than the header's 70 plus twice its 30 radius plus 8,
    // and smaller than a quarter of 1024 * 768 = 196608 pixels.
    EXPECT_LT (header.shadowImage.getHeight(), 70 + 2 * 30 + 8);
    EXPECT_LT (pixelsOf (header), 1024 * 768 / 4);

    // Larger than any fixed image would be: the shadow still reaches the right edge.
    e.setBoundsConstrained (R (0, 0, 3072, 2304));
    // At the largest size, the image and its view follow the editor's full width.
    EXPECT_EQ (header.shadowImage.getWidth(), 3072);
    EXPECT_EQ (header.imageView->getRight(), 3072);

    // Hidden shadows are drawn when shown, at the size they are shown at.
    click (e.controlPanel->sampleButtons[0]);
    // Clicking the first sample button opens the samples panel, and its shadow becomes visible.
    ASSERT_TRUE (e.samplesShadow->isVisible());
    const auto& samples = *e.samplesShadow;
    EXPECT_TRUE (samples.shadowImage.isValid());
    EXPECT_GT (samples.imageView->getBounds().getIntersection (e.samplesPanel->getBounds()).getWidth(),
               e.samplesPanel->getWidth() / 2);
    // The shadow stays under half of 3072 * 2304, about 3.5 million pixels.
    EXPECT_LT (pixelsOf (samples), (juce::int64) 3072 * 2304 / 2);
}

// The standalone's transport toggle shows "Play" and "Stop" whole, in the bold face and left
// of its disc, at every size the editor takes.
TEST (VLEditorLayout, transportToggleShowsBothWordsWholeAtEverySize)
{
    EditorHarness harness ({ false, true });
    auto& e = harness.editor();
    auto& toggle = *e.bottomPanel->transportToggle;
    // Only the typeface is compared, so this font's size and other arguments do not affect the
    // check.
    const auto bold = VLFonts::wavehausBold (10.0f, 0.1f);

    for (const auto size : { R (0, 0, 256, 192), R (0, 0, 400, 300), R (0, 0, 640, 480), R (0, 0, 820, 615),
                             R (0, 0, 1024, 768), R (0, 0, 1600, 1200), R (0, 0, 3072, 2304) })
    {
        // setBounds is used directly. Every size here is 4:3, from the smallest limit to the
        // largest.
        e.setBounds (size);

        for (const bool playing : { false, true })
        {
            {
                // The play state changes under the processor's callback lock, the lock JUCE holds
                // around audio processing.
                const juce::ScopedLock lock (e.processor.getCallbackLock());
                harness.standalonePlayhead().setPlaying (playing);
            }

            // The word is read straight after the change. ASSERT stops this size if it is wrong,
            // so later checks know which word to expect.
            const auto word = toggle.getButtonText();
            ASSERT_EQ (word, playing ? "Stop" : "Play");
            SCOPED_TRACE (word + " at " + juce::String (size.getWidth()) + " x " + juce::String (size.getHeight()));

            // Drawn four times larger, so that even the smallest toggle's letters leave solid ink.
            constexpr int zoom = 4;
            // The toggle is drawn four times larger through a scale transform. A 256 x 192
            // editor's toggle is painted at quadruple resolution.
            const auto drawing = VLLookTest::draw (toggle.getWidth() * zoom, toggle.getHeight() * zoom, [&] (juce::Graphics& g)
            {
                g.addTransform (juce::AffineTransform::scale ((float) zoom));
                toggle.paintEntireComponent (g, true);
            });

            EXPECT_TRUE (drew (drawing, word)) << "cut short";
            // Exactly as many glyphs as letters, so "Play" draws 4 and no extra glyph, such as an
            // ellipsis, slips in.
            EXPECT_EQ ((int) drawing.glyphs.size(), word.length());
            for (const auto& glyph : drawing.glyphs)
                EXPECT_EQ (glyph.font.getTypefacePtr(), bold.getTypefacePtr()) << glyph.font.getTypefaceName();

            const auto disc = VLLookTest::boundsOf (drawing.image, VLColours::controlBackground, 2);
            const auto text = VLLookTest::boundsOf (drawing.image, VLColours::whiteText, 2);
            ASSERT_FALSE (disc.isEmpty());
            ASSERT_FALSE (text.isEmpty());
            // The text's right edge must lie left of the disc's left edge, so the text ends before
            // the disc begins.
            EXPECT_LT (text.getRight(), disc.getX());
        }
    }
}

// A window manager may give the standalone window any shape (snapping it beside another, tiling):
// the editor stays 4:3, as large as fits, its texts whole; a 4:3 window it fills as always.
TEST (VLEditorLayout, aStandaloneWindowGivenAnotherShapeKeepsTheEditorFourByThree)
{
    // A test audio device type and test MIDI inputs replace real hardware for the standalone
    // holder.
    VLStandaloneHolder::Devices devices;
    devices.audioTypes.push_back (makeTestDeviceType ("Test", { "Device" }));
    devices.midiInputs = std::make_unique<TestMidiInputs>();

    VLStandaloneWindow window;
    window.holder = std::make_unique<VLStandaloneHolder> (std::move (devices));
    auto& editor = *window.holder->editor;
    // A loaded sample puts "Kick" on screen, which is checked at the end of each case.
    ASSERT_TRUE (loadSample (*window.holder->manager, 0, writeDcWav ("Kick.wav")));
    window.showEditor (editor);
    window.setTopLeftPosition (0, 0);
    window.setVisible (true);
    ASSERT_TRUE (pumpUntil ([&] { return window.isShowing() && window.getPeer() != nullptr; }));
    // The border is read only once the window is showing with a peer.
    const auto border = window.getContentComponentBorder();

    struct Case
    {
        const char* shape;
        int width, height;
        bool fourByThree;
    };

    // The 4:3 cases add the border so the content area is exactly 1024 x 768 or 800 x 600.
    const Case cases[] = {
        { "tall, as a window manager snaps it", 600, 900, false },
        { "wide", 1600, 700, false },
        { "narrow", 640, 1000, false },
        { "4:3 at the default size", 1024 + border.getLeftAndRight(), 768 + border.getTopAndBottom(), true },
        { "low", 1000, 400, false },
        { "4:3 at another size", 800 + border.getLeftAndRight(), 600 + border.getTopAndBottom(), true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.shape);
        const auto before = editor.getBounds();
        // This is the area left for the editor inside the window's border.
        const auto given = border.subtractedFrom (juce::Rectangle<int> (c.width, c.height));

        // Taken once the window has the new shape and wraps the editor again.
        ASSERT_TRUE (resizeFromOutside (window, c.width, c.height, [&] {
            // Done only when the editor has moved off its old bounds and the window wraps it
            // exactly. Every case differs from the one before, so the editor always has to change.
            return editor.getBounds() != before && window.getWidth() == editor.getWidth() + border.getLeftAndRight()
                && window.getHeight() == editor.getHeight() + border.getTopAndBottom();
        })) << window.getBounds().toString() << ", editor " << editor.getBounds().toString();
        // Messages are pumped a little longer so any follow-up layout settles before bounds are
        // measured.
        pumpFor (50);

        const auto e = editor.getBounds();
        // |3w - 4h| < 4 allows for rounding. For example, 600 x 450 gives 1800 - 1800 = 0.
        EXPECT_LT (std::abs (e.getWidth() * 3 - e.getHeight() * 4), 4) << e.toString();

        if (c.fourByThree)
        {
            EXPECT_EQ (e, given);
        }
        else
        {
            // The largest that fits: within what the window was given, and as wide or as high.
            EXPECT_TRUE (e.getWidth() <= given.getWidth() && e.getHeight() <= given.getHeight()) << e.toString();
            // Largest that fits means one side meets the given size exactly. A tall window fixes
            // the width, and a wide or low one fixes the height.
            EXPECT_TRUE (e.getWidth() == given.getWidth() || e.getHeight() == given.getHeight()) << e.toString();
        }

        const auto drawing = VLLookTest::draw (editor);
        // ".." finds two full stops drawn in a row in one face, as an ellipsis on a cut text would
        // be.
        EXPECT_FALSE (drew (drawing, "..")) << "a text cut short";
        // Each label must appear whole at every window shape.
        for (const auto* text : { "Kick", "DENSITY", "VOLUME", "Save Kit", "Load Kit", "Shuffle", "1/16", "PRESETS", "Play" })
            EXPECT_TRUE (drew (drawing, text)) << text;
    }
}
