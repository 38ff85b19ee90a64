// The extra-panel state machine, driven by real clicks.
#include "gui/support/VLGuiBench.h"

#include <optional>
#include <set>

using namespace VLTest;
using Panel = VLEditor::ExtraPanel;

namespace
{
    // A place to click, found on the editor of the moment.
    struct Target
    {
        const char* name;
        std::function<juce::Component& (VLEditor&)> find;
        // Where in the component (its centre when empty).
        std::optional<juce::Point<float>> at = {};
        // Pressed by the panel itself rather than clicked, when set.
        std::function<void (VLEditor&)> press = {};
    };

    const Target settings { "settings", [] (VLEditor& e) -> juce::Component& { return *e.headerPanel->settingsButton; } };
    const Target presets { "presets", [] (VLEditor& e) -> juce::Component& { return *e.headerPanel->presetsButton; } };
    const Target tempo { "tempo", [] (VLEditor& e) -> juce::Component& { return *e.headerPanel->tempoLabel; } };
    const Target logo { "logo", [] (VLEditor& e) -> juce::Component& { return *e.headerPanel->logoButton; } };
    const Target mask { "mask", [] (VLEditor& e) -> juce::Component& { return *e.panelMask; }, juce::Point<float> (40.0f, 500.0f) };
    const Target settingsClose { "settings close", [] (VLEditor& e) -> juce::Component& { return e.settingsPanel->closeButton; } };
    const Target presetsClose { "presets close", [] (VLEditor& e) -> juce::Component& { return *e.presetsPanel->closeButton; } };
    // On its start view the samples panel closes through "CLOSE", which clicks the close button.
    const Target samplesClose { "samples close", [] (VLEditor& e) -> juce::Component& { return *e.samplesPanel->closeButton; },
                                {}, [] (VLEditor& e) { e.samplesPanel->closeButton->triggerClick(); } };
    const Target infoBody { "info panel", [] (VLEditor& e) -> juce::Component& { return *e.infoPanel; }, juce::Point<float> (60.0f, 60.0f) };

    Target sampleButton (int i)
    {
        static const char* names[] = { "s1", "s2", "s3", "s4" };
        return { names[i], [i] (VLEditor& e) -> juce::Component& { return e.controlPanel->sampleButtons[(size_t) i]; } };
    }

    void clickOn (VLEditor& editor, const Target& target)
    {
        auto& c = target.find (editor);

        if (target.press)
        {
            const auto before = editor.currentExtraPanel;
            target.press (editor);
            pumpUntil ([&] { return editor.currentExtraPanel != before; });
        }
        else
        {
            click (c, target.at.value_or (centreOf (c)));
        }

        finishAnimations();
    }

    struct SequenceCase
    {
        std::vector<Target> clicks;
        Panel state;
        bool maskShown;
        int samplesTrack = -1;   // checked when 0..3
    };

    // Where every extra panel must be for the state, once the slides have ended.
    void expectPanelsWhereTheStateSays (VLEditor& e)
    {
        const int W = e.getWidth();
        const auto state = e.currentExtraPanel;
        const auto behind = [&] (juce::Rectangle<int> open) { return open.withY (e.headerPanel->getBottom() - open.getHeight()); };

        EXPECT_EQ (e.settingsPanel->getBounds(), state == Panel::settings ? e.sidePanelBounds : e.sidePanelBounds.withX (W));
        EXPECT_EQ (e.presetsPanel->getBounds(), state == Panel::presets ? e.sidePanelBounds : e.sidePanelBounds.withX (W));
        EXPECT_EQ (e.tempoPanel->getBounds(), state == Panel::tempo ? e.tempoPanelBounds : behind (e.tempoPanelBounds));
        EXPECT_EQ (e.infoPanel->getBounds(), state == Panel::info ? e.infoPanelBounds : behind (e.infoPanelBounds));
        EXPECT_EQ (e.samplesPanel->isVisible(), state == Panel::samples);
        EXPECT_EQ (e.samplesShadow->isVisible(), state == Panel::samples);

        // Slid panels are shown again once their slide (as a picture of them) has ended.
        for (auto* slider : std::initializer_list<juce::Component*> { e.settingsPanel.get(), e.presetsPanel.get(),
                              e.tempoPanel.get(), e.infoPanel.get() })
            EXPECT_TRUE (slider->isVisible());
    }
}

class VLExtraPanels : public EditorFixture
{
};

namespace
{
    // The components inside panel that Tab may give the focus to as it lies now.
    std::set<juce::Component*> focusableIn (juce::Component& panel)
    {
        std::set<juce::Component*> found;
        for (auto* child : panel.getChildren())
        {
            if (child->isShowing() && child->getWantsKeyboardFocus() && child->isEnabled())
                found.insert (child);
            found.merge (focusableIn (*child));
        }
        return found;
    }
}

TEST_F (VLExtraPanels, clickSequencesEndInTheirStates)
{
    const SequenceCase cases[] = {
        { { settings }, Panel::settings, true },
        { { settings, settings }, Panel::settings, true },
        { { settings, presets }, Panel::presets, true },
        { { settings, mask }, Panel::none, false },
        { { settings, settingsClose }, Panel::none, false },
        { { presets, presetsClose }, Panel::none, false },
        { { presets, tempo }, Panel::tempo, true },
        { { tempo, mask }, Panel::none, false },
        { { logo }, Panel::info, true },
        { { logo, infoBody }, Panel::none, false },
        { { logo, settings }, Panel::settings, true },
        { { sampleButton (0) }, Panel::samples, false, 0 },
        { { sampleButton (1), sampleButton (3) }, Panel::samples, false, 3 },
        { { sampleButton (2), samplesClose }, Panel::none, false, 2 },
        { { sampleButton (0), settings }, Panel::settings, true },
        // With a panel open the mask lies over the control panel: the click closes the panel.
        { { settings, sampleButton (2) }, Panel::none, false },
    };

    for (const auto& c : cases)
    {
        juce::String trace;
        for (const auto& target : c.clicks)
            trace << target.name << " > ";
        SCOPED_TRACE (trace);

        harness().closeEditor();
        harness().openEditor();
        auto& e = editor();

        for (const auto& target : c.clicks)
            clickOn (e, target);

        EXPECT_EQ (e.currentExtraPanel, c.state);
        EXPECT_EQ (e.panelMask->isVisible(), c.maskShown);
        expectPanelsWhereTheStateSays (e);

        if (c.samplesTrack >= 0)
        {
            EXPECT_EQ (e.samplesPanel->trackIndex, c.samplesTrack);
        }
    }
}

TEST_F (VLExtraPanels, theSamplesPanelOpensOnItsStartViewUnlessItIsOpen)
{
    auto& e = editor();
    auto& samples = *e.samplesPanel;

    // Left on the browser view and closed: the next opening shows the start view.
    click (e.controlPanel->sampleButtons[0]);
    samples.tabs->setVisible (true);
    samples.backButton->setVisible (true);
    samples.closeButton->setVisible (true);
    clickOn (e, samplesClose);
    click (e.controlPanel->sampleButtons[2]);
    EXPECT_EQ (samples.trackIndex, 2);
    EXPECT_FALSE (samples.tabs->isVisible());
    EXPECT_FALSE (samples.backButton->isVisible());
    EXPECT_FALSE (samples.closeButton->isVisible());

    // Open on the browser view: another sample button only retargets it.
    samples.tabs->setVisible (true);
    samples.backButton->setVisible (true);
    samples.closeButton->setVisible (true);
    click (e.controlPanel->sampleButtons[0]);
    EXPECT_EQ (samples.trackIndex, 0);
    EXPECT_TRUE (samples.tabs->isVisible());
    EXPECT_TRUE (samples.closeButton->isVisible());
}

TEST_F (VLExtraPanels, theTempoPanelShowsTheEngineTempoWithAllTextSelected)
{
    for (const auto& [bpm, text] : { std::pair { 120.0, "120.00" }, std::pair { 97.5, "97.50" } })
    {
        harness().closeEditor();
        harness().setHostTempo (bpm);
        harness().openEditor();
        auto& e = editor();

        clickOn (e, tempo);
        auto& field = *e.tempoPanel->tempoEditor;
        EXPECT_EQ (field.getText(), juce::String (text));
        EXPECT_EQ (field.getHighlightedRegion(), juce::Range<int> (0, field.getTotalNumChars()));
        EXPECT_TRUE (field.hasKeyboardFocus (false));
        EXPECT_EQ (e.tempoPanel->getBounds(), e.tempoPanelBounds);
    }
}

TEST_F (VLExtraPanels, thePresetsPanelOpensWithTheLoadedPresetNameAndNoRowSelected)
{
    manager().setLoadedPreset ("Dusty Break");
    auto& e = editor();
    clickOn (e, presets);

    EXPECT_EQ (e.presetsPanel->nameEditor->getText(), "Dusty Break");
    EXPECT_EQ (e.presetsPanel->presetsList->getNumSelectedRows(), 0);
    EXPECT_TRUE (e.presetsPanel->nameEditor->hasKeyboardFocus (false));
}

TEST_F (VLExtraPanels, aClickDuringASlideLeavesEveryPanelWhereItsStateSays)
{
    // The same header button twice, the second time while the panel is still sliding in (both
    // clicks are taken before the slide's first step): the slide must end with the panel in
    // place and shown (it slides as a hidden panel's picture).
    for (const auto& target : { settings, presets, logo, tempo })
    {
        SCOPED_TRACE (target.name);
        harness().closeEditor();
        harness().openEditor();
        auto& button = target.find (editor());

        clicksAtOnce ({ { &button, centreOf (button) }, { &button, centreOf (button) } });
        finishAnimations();
        expectPanelsWhereTheStateSays (editor());
    }

    // Switching panels mid-slide: the first slides back out, the second in.
    harness().closeEditor();
    harness().openEditor();
    auto& switcher = editor();
    click (*switcher.headerPanel->settingsButton);
    click (*switcher.headerPanel->presetsButton);
    finishAnimations();
    EXPECT_EQ (switcher.currentExtraPanel, Panel::presets);
    expectPanelsWhereTheStateSays (switcher);
}

TEST_F (VLExtraPanels, kitPanelsToggleAndCloseTheOpenExtraPanel)
{
    auto& e = editor();
    auto& kitBox = e.controlPanel->saveLoadKit;
    manager().loadedKit = "Tape Kit";

    click (*e.headerPanel->presetsButton);
    finishAnimations();

    // "Save Kit" lies under the mask while a panel is open, so the kit buttons are pressed by
    // their own actions here (as the control panel's click would).
    kitBox.saveKitButton->triggerClick();
    pumpUntil ([&] { return e.saveAsKitPanel->isVisible(); });
    finishAnimations();
    EXPECT_EQ (e.currentExtraPanel, Panel::none);
    EXPECT_FALSE (e.panelMask->isVisible());
    EXPECT_TRUE (e.saveAsKitShadow->isVisible());
    EXPECT_EQ (e.saveAsKitPanel->nameEditor->getText(), "Tape Kit");
    expectPanelsWhereTheStateSays (e);

    // "Load Kit" swaps the kit panels; pressed again it hides the list.
    click (*kitBox.loadKitButton);
    EXPECT_TRUE (e.savedKitsPanel->isVisible());
    EXPECT_TRUE (e.savedKitsShadow->isVisible());
    EXPECT_FALSE (e.saveAsKitPanel->isVisible());
    EXPECT_FALSE (e.saveAsKitShadow->isVisible());
    click (*kitBox.loadKitButton);
    EXPECT_FALSE (e.savedKitsPanel->isVisible());
    EXPECT_FALSE (e.savedKitsShadow->isVisible());

    // Any click the editor handles hides the kit panels.
    click (*kitBox.loadKitButton);
    click (e.controlPanel->sampleButtons[1]);
    EXPECT_FALSE (e.savedKitsPanel->isVisible());
    EXPECT_FALSE (e.savedKitsShadow->isVisible());

    // "SAVE" stores the kit under the typed name.
    click (*kitBox.saveKitButton);
    ASSERT_TRUE (e.saveAsKitPanel->isVisible());
    e.saveAsKitPanel->nameEditor->setText ("Night Kit", false);
    click (*e.saveAsKitPanel->saveButton);
    EXPECT_FALSE (e.saveAsKitPanel->isVisible());
    EXPECT_EQ (manager().loadedKit, "Night Kit");
    EXPECT_EQ (manager().getKitName (0), "Night Kit");
}

TEST_F (VLExtraPanels, theInfoPanelsAddressBandKeepsItOpen)
{
    auto& e = editor();
    auto& link = *e.infoPanel->linkButton;
    EXPECT_EQ (link.getURL().toString (false), "https://velmorashen.example/");
    EXPECT_GT (e.infoPanel->getIndexOfChildComponent (&link),
               e.infoPanel->getIndexOfChildComponent (e.infoPanel->transparentButton.get()));

    // Tests never open the address: the band's button gets none to open.
    link.setURL (juce::URL());
    clickOn (e, logo);
    click (link);
    finishAnimations();
    EXPECT_EQ (e.currentExtraPanel, Panel::info);
    EXPECT_TRUE (e.panelMask->isVisible());
}

TEST_F (VLExtraPanels, tabMovesTheFocusRoundTheOpenPanelOnly)
{
    struct Case
    {
        const char* name;
        std::function<void (VLEditor&)> open;
        std::function<juce::Component& (VLEditor&)> panel;
    };

    const Case cases[] = {
        { "tempo", [] (VLEditor& e) { clickOn (e, tempo); }, [] (VLEditor& e) -> juce::Component& { return *e.tempoPanel; } },
        { "presets", [] (VLEditor& e) { clickOn (e, presets); }, [] (VLEditor& e) -> juce::Component& { return *e.presetsPanel; } },
        // "Reset" takes the focus as it is clicked; the mappings are the defaults already.
        { "settings", [] (VLEditor& e) { clickOn (e, settings); click (e.settingsPanel->resetButton); },
          [] (VLEditor& e) -> juce::Component& { return *e.settingsPanel; } },
        { "samples", [] (VLEditor& e) { click (e.controlPanel->sampleButtons[0]); click (*e.samplesPanel->loadSampleButton); },
          [] (VLEditor& e) -> juce::Component& { return *e.samplesPanel; } },
        { "saved kits", [] (VLEditor& e) { click (*e.controlPanel->saveLoadKit.loadKitButton); },
          [] (VLEditor& e) -> juce::Component& { return *e.savedKitsPanel; } },
        { "save as kit", [] (VLEditor& e) { click (*e.controlPanel->saveLoadKit.saveKitButton); },
          [] (VLEditor& e) -> juce::Component& { return *e.saveAsKitPanel; } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        harness().closeEditor();
        harness().openEditor();
        auto& e = editor();
        c.open (e);
        finishAnimations();
        auto& panel = c.panel (e);
        ASSERT_TRUE (panel.hasKeyboardFocus (true));

        // Forwards and backwards, each key stroke lands in the open panel, and the round reaches
        // every control of it.
        const auto focusable = focusableIn (panel);
        std::set<juce::Component*> reached;

        for (const auto& key : { juce::KeyPress (juce::KeyPress::tabKey), juce::KeyPress (juce::KeyPress::tabKey, juce::ModifierKeys::shiftModifier, 0) })
        {
            for (size_t i = 0; i <= focusable.size(); ++i)
            {
                pressKey (key);
                auto* focused = juce::Component::getCurrentlyFocusedComponent();
                ASSERT_TRUE (focused != nullptr && panel.isParentOf (focused))
                    << "step " << i << " left the panel for " << (focused != nullptr ? focused->getName() : juce::String ("nothing"));
                reached.insert (focused);
            }
        }

        EXPECT_EQ (reached, focusable);
    }
}

namespace
{
    // The place under an open panel that its slide away (towards away) uncovers first: the step
    // cell nearest that edge if it covers one, else a point just inside the edge.
    juce::Point<int> firstUncovered (VLEditor& e, juce::Rectangle<int> open, juce::Point<int> away)
    {
        const auto along = [away] (juce::Point<int> p) { return p.x * away.x + p.y * away.y; };
        std::optional<juce::Point<int>> first;

        for (auto& row : e.sequencerPanel->rows)
            for (auto& cell : row->cells)
                if (const auto centre = e.getLocalPoint (cell.get(), centreOf (*cell)).roundToInt();
                    cell->isShowing() && open.contains (centre) && (! first || along (centre) < along (*first)))
                    first = centre;

        if (first)
            return *first;

        return away.y < 0 ? juce::Point<int> (open.getCentreX(), open.getBottom() - 4)
                          : juce::Point<int> (open.getX() + 4, open.getCentreY());
    }

    bool inMainView (VLEditor& e, juce::Component* c)
    {
        for (auto* view : std::initializer_list<juce::Component*> { e.controlPanel.get(), e.sequencerPanel.get(),
                                                                    e.bottomPanel.get() })
            if (c == view || view->isParentOf (c))
                return true;

        return false;
    }
}

TEST_F (VLExtraPanels, aClickWhereAPanelSlidesAwayReachesNothingBeneathIt)
{
    struct Case
    {
        Target open, close;
        std::function<juce::Component& (VLEditor&)> panel;
        // The way it slides out of sight.
        juce::Point<int> away;
    };

    const juce::Point<int> up { 0, -1 }, right { 1, 0 };
    const Case cases[] = {
        { logo, infoBody, [] (VLEditor& e) -> juce::Component& { return *e.infoPanel; }, up },
        { settings, settingsClose, [] (VLEditor& e) -> juce::Component& { return *e.settingsPanel; }, right },
        { presets, presetsClose, [] (VLEditor& e) -> juce::Component& { return *e.presetsPanel; }, right },
        { tempo, mask, [] (VLEditor& e) -> juce::Component& { return *e.tempoPanel; }, up },
    };

    // What each press in the editor reached, and whether the panel was still sliding then.
    struct PressWatcher : juce::MouseListener
    {
        PressWatcher (VLEditor& e, juce::Component& p) : editor (e), panel (p) { editor.addMouseListener (this, true); }
        ~PressWatcher() override { editor.removeMouseListener (this); }

        VLEditor& editor;
        juce::Component& panel;
        std::vector<std::pair<juce::Component*, bool>> presses;

        void mouseDown (const juce::MouseEvent& m) override
        {
            presses.push_back ({ m.eventComponent, juce::Desktop::getInstance().getAnimator().isAnimating (&panel) });
        }
    };

    const auto activeSteps = [&]
    {
        int n = 0;
        for (int t = 0; t < VLManager::numTracks; ++t)
            for (const auto& step : manager().getTrack (t).steps)
                n += step.active ? 1 : 0;
        return n;
    };

    // 0: both clicks are taken before the slide's first step. Else the hand clicks again that
    // many milliseconds after closing, on the place the panel leaves first, while it slides.
    for (const int gapMs : { 0, 20, 50, 100 })
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (c.open.name) + ", " + juce::String (gapMs) + " ms apart");
            bool duringTheSlide = false;

            // A machine too busy to take the second press before the slide ends tells nothing.
            for (int attempt = 0; attempt < 3 && ! duringTheSlide; ++attempt)
            {
                harness().closeEditor();
                harness().openEditor();
                auto& e = editor();
                auto& panel = c.panel (e);
                const int active = activeSteps();

                clickOn (e, c.open);
                const auto at = firstUncovered (e, panel.getBounds(), c.away);
                PressWatcher watcher (e, panel);
                auto& closer = c.close.find (e);
                const auto closeAt = c.close.at.value_or (centreOf (closer));

                if (gapMs == 0)
                {
                    clicksAtOnce ({ { &closer, closeAt }, { &e, at.toFloat() } });
                }
                else
                {
                    click (closer, closeAt);
                    clickAfter (gapMs, e, at.toFloat());
                }

                ASSERT_EQ (watcher.presses.size(), 2u);
                duringTheSlide = watcher.presses[1].second;
                if (! duringTheSlide)
                    continue;

                EXPECT_FALSE (inMainView (e, watcher.presses[1].first)) << watcher.presses[1].first->getName();
                EXPECT_EQ (e.currentExtraPanel, Panel::none);
                EXPECT_EQ (activeSteps(), active);
                EXPECT_EQ (manager().undoManager.position, 0);

                // Once the panel has slid away, the place is the control's again.
                finishAnimations();
                expectPanelsWhereTheStateSays (e);
                click (e, at.toFloat());
                ASSERT_EQ (watcher.presses.size(), 3u);
                EXPECT_TRUE (inMainView (e, watcher.presses[2].first)) << watcher.presses[2].first->getName();
            }

            // A build many times slower (the sanitizer builds) may end every slide before the
            // hand's second click is taken; there only the clicks taken at once show the guard.
            EXPECT_TRUE (duringTheSlide || waitScale() > 1) << "no second press came while the panel slid";
        }
    }
}

TEST_F (VLExtraPanels, aKitClickFinishesTheRunningSlidesFirst)
{
    auto& animator = juce::Desktop::getInstance().getAnimator();

    struct Case
    {
        const char* name;
        std::function<juce::Component& (VLEditor&)> button;
        bool startsASlide;
    };

    const Case cases[] = {
        { "load kit", [] (VLEditor& e) -> juce::Component& { return *e.controlPanel->saveLoadKit.loadKitButton; }, false },
        { "save kit", [] (VLEditor& e) -> juce::Component& { return *e.controlPanel->saveLoadKit.saveKitButton; }, false },
        // A click the editor handles, which opens the info panel.
        { "logo", [] (VLEditor& e) -> juce::Component& { return *e.headerPanel->logoButton; }, true },
    };

    for (const auto& c : cases)
    {
        for (const bool collapsing : { false, true })
        {
            SCOPED_TRACE (juce::String (c.name) + (collapsing ? " during the collapse" : ""));
            harness().closeEditor();
            manager().setCollapsed (false);
            harness().openEditor();
            auto& e = editor();
            auto& collapse = *e.headerPanel->collapseButton;
            auto& button = c.button (e);

            // The tempo panel slides up behind the header (and the editor shrinks) as the button
            // is clicked.
            clickOn (e, tempo);
            if (collapsing)
                clicksAtOnce ({ { e.panelMask.get(), *mask.at }, { &collapse, centreOf (collapse) }, { &button, centreOf (button) } });
            else
                clicksAtOnce ({ { e.panelMask.get(), *mask.at }, { &button, centreOf (button) } });

            if (! c.startsASlide)
                EXPECT_FALSE (animator.isAnimating());

            finishAnimations();
            EXPECT_EQ (e.getLocalBounds(), collapsing ? juce::Rectangle<int> (820, 615) : juce::Rectangle<int> (1024, 768));
            EXPECT_EQ (e.currentExtraPanel, c.startsASlide ? Panel::info : Panel::none);
            expectPanelsWhereTheStateSays (e);
        }
    }
}
