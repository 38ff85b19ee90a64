#pragma once

// The GUI test bench: a real processor with its real editor on the (virtual) desktop, real
// mouse gestures, typed keys, pumping, finished animations and PNG snapshots.
//
//   EditorFixture            gtest fixture: harness() / editor() / manager() / processor();
//                            override options() for a collapsed or standalone editor.
//   EditorHarness            the same outside a fixture (screens, several editors at once).
//   click (c), click (c, at, mods), doubleClick, mouseDown/mouseDrag/mouseUp, drag (c, from, to),
//   wheel (c, at, notches)
//                            real X pointer events (XTEST) at a point in c's own coordinates;
//                            c must be showing. mods may hold shift, ctrl (command), alt and
//                            the right or middle button (default: left).
//                            Each returns once the program has taken its events; a gesture on
//                            a component that is not showing, or one the program does not take
//                            within the build's wait, ends the test case (endTest).
//   clicksAtOnce ({ { &c, at }, ... })
//                            clicks the program takes in one go, before any timer runs.
//   sendClickUnread (c, at)  a left click the server has taken and the program not yet read.
//   clickAfter (gapMs, c, at)
//                            a click sent gapMs after the last release, timers running between.
//   pressKey (KeyPress), typeText (text), pasteText (field, text)
//                            real key strokes (XTEST) to the window with the keyboard focus,
//                            and within it to the focused component; shortcuts work.
//   pumpFor (ms), pumpUntil (cond, timeoutMs), pumpUntilOrEnd (cond, what), endTest (why),
//   scaledMs (ms)            from VLTestHelpers.h: waits for the program last scaledMs of
//                            their plain-build time (longer in the sanitizer builds).
//   resizeFromOutside (window, w, h, taken)
//                            a window resized through the X server, as a window manager does.
//   finishAnimations()       pumps until every slide and resize animation has ended.
//   writeSnapshot (c, file)  c as drawn now, to a PNG file.
//   inkOf (c, colour)        pixels of that colour in c as drawn now (a text's ink).
//
// Screens for scripts/screens.sh are registered per area with VL_SCREEN_STATE (VLScreens.h).
//
// The pointer is the X server's own, so every test case runs on a display of its own (ctest
// does it; by hand: tests/gui/support/with-own-display.sh build/tests/KorvantiGuiTests ...).

#include "support/VLTestHelpers.h"

#include "editor/VLControlPanel.h"
#include "editor/VLEditor.h"
#include "editor/VLHeaderPanel.h"
#include "editor/VLInfoPanel.h"
#include "editor/VLSequencerPanel.h"
#include "editor/VLShadowView.h"
#include "editor/VLTempoPanel.h"
#include "engine/VLProcessor.h"
#include "panels/VLBottomPanel.h"
#include "panels/VLPresetsPanel.h"
#include "panels/VLSamplesPanel.h"
#include "panels/VLSaveAsKitPanel.h"
#include "panels/VLSavedKitsPanel.h"
#include "panels/VLSettingsPanel.h"
#include "standalone/VLStandalonePlayhead.h"

namespace VLTest
{
    struct EditorOptions
    {
        // The editor opens at 820 x 615 (the manager's collapsed flag is set first).
        bool collapsed = false;
        // The processor is made as the standalone application makes it, and plays from a
        // standalone play head of the harness (instead of the test play head of Rig).
        bool standalone = false;
    };

    // A prepared processor (with the test play head of Rig) and its real editor, shown on the
    // desktop at the top-left corner with the keyboard focus.
    class EditorHarness
    {
    public:
        explicit EditorHarness (EditorOptions options = {});
        ~EditorHarness();

        // Creates the editor the way a host does (createEditorIfNeeded) and shows it.
        void openEditor();
        // Deletes the editor the way a host does; the processor stays.
        void closeEditor();

        Rig& rig() { return *rigPtr; }
        VLProcessor& processor() { return *rigPtr->processor; }
        VLManager& manager() { return rigPtr->processor->manager; }
        VLEditor& editor();
        bool hasEditor() const { return editorPtr != nullptr; }

        // Gives the host tempo to the engine as a host would: through one rendered block.
        void setHostTempo (double bpm);

        // The standalone play head (standalone harnesses only).
        VLStandalonePlayhead& standalonePlayhead() { return *standaloneHead; }

    private:
        std::unique_ptr<VLStandalonePlayhead> standaloneHead;
        std::unique_ptr<Rig> rigPtr;
        std::unique_ptr<VLEditor> editorPtr;
    };

    class EditorFixture : public ::testing::Test
    {
    protected:
        void SetUp() override;
        void TearDown() override;
        virtual EditorOptions options() const { return {}; }

        EditorHarness& harness() { return *harnessPtr; }
        VLEditor& editor() { return harnessPtr->editor(); }
        VLManager& manager() { return harnessPtr->manager(); }
        VLProcessor& processor() { return harnessPtr->processor(); }

        std::unique_ptr<EditorHarness> harnessPtr;
    };

    //==============================================================================
    juce::Point<float> centreOf (const juce::Component& c);

    void mouseMove (juce::Component& c, juce::Point<float> at);
    void mouseDown (juce::Component& c, juce::Point<float> at, juce::ModifierKeys mods = {});
    // Moves with the button still held (after mouseDown).
    void mouseDrag (juce::Component& c, juce::Point<float> at);
    void mouseUp (juce::Component& c, juce::Point<float> at);

    void click (juce::Component& c);
    void click (juce::Component& c, juce::Point<float> at, juce::ModifierKeys mods = {});
    void doubleClick (juce::Component& c);
    void doubleClick (juce::Component& c, juce::Point<float> at, juce::ModifierKeys mods = {});
    // Down at from, steps moves to to, up there.
    void drag (juce::Component& c, juce::Point<float> from, juce::Point<float> to, juce::ModifierKeys mods = {},
               int steps = 8);
    // Turns the wheel by notches at a point of c (positive: away from the user), one notch every
    // gapMs; returns once the program has taken each.
    void wheel (juce::Component& c, juce::Point<float> at, int notches, int gapMs = 30);

    // Left clicks at each place in turn (points in each component's coordinates as it lies now),
    // every event sent before the program reads any: it takes them in one go, with no timer (no
    // step of a slide or a resize) in between.
    void clicksAtOnce (std::initializer_list<std::pair<juce::Component*, juce::Point<float>>> places);
    // A left click as a hand gives it right after another: the pointer comes and the button is
    // pressed gapMs after the bench last released it (at once when that is longer ago), while the
    // program runs its timers (a slide, a resize) in between; returns once it has taken the
    // click. The point is read in c as it lies when the click is sent.
    void clickAfter (int gapMs, juce::Component& c, juce::Point<float> at);
    // A left click at a point of c, sent to the server; returns once the server has it and
    // before the program reads any of it, so the caller chooses what the program does first.
    void sendClickUnread (juce::Component& c, juce::Point<float> at);

    // A real key stroke (press and release), modifiers of the key press held around it.
    void pressKey (const juce::KeyPress& key);
    // Each character (printable ASCII) as one key stroke, shifted where the keyboard needs it.
    void typeText (const juce::String& text);
    // Text no key gives: through the clipboard, a click on the field, select-all and paste keys.
    void pasteText (juce::Component& field, const juce::String& text);

    // Resizes a window on the desktop from outside the program, as a window manager does, and
    // pumps until taken() holds; false if it never did. A new window's own geometry requests
    // may still reach the server after the resize and undo it, so it is sent again a few times.
    bool resizeFromOutside (juce::Component& window, int width, int height, const std::function<bool()>& taken);

    // Pumps until the desktop's animator is idle; false if it never was within the timeout.
    bool finishAnimations (int timeoutMs = 5000);

    // The component as drawn now (children included) to a PNG file.
    bool writeSnapshot (juce::Component& c, const juce::File& png);

    // Opaque pixels close to colour in the component as drawn now: the ink of a text drawn in
    // that colour (none where its characters draw as blanks).
    int inkOf (juce::Component& c, juce::Colour colour, bool withChildren = true);

    // Number of the component's direct children with this component ID.
    int countChildrenWithId (const juce::Component& parent, const juce::String& id);
}
