/*
 * Builds every panel of the window, sends most of their buttons to buttonClicked, and keeps
 * currentExtraPanel in step with the one extra panel that lies open. resized computes an open
 * rectangle for each extra panel and places a closed one either parked past the right edge or
 * tucked behind the header. Opening animates a panel to its open rectangle; closing slides it back
 * through its slide guard, and every click first ends the running slides so positions match the
 * state. Message pop-ups are modal above a mask that stays up while any pop-up remains. The two
 * kit panels are shown and hidden by showKitPanel, apart from currentExtraPanel.
 */
#include "VLEditor.h"

#include "VLControlPanel.h"
#include "VLHeaderPanel.h"
#include "VLInfoPanel.h"
#include "VLKeyFocus.h"
#include "VLSequencerPanel.h"
#include "VLShadowView.h"
#include "VLSlideGuard.h"
#include "VLTempoPanel.h"
#include "engine/VLProcessor.h"
#include "look/VLColours.h"
#include "look/VLLook.h"
#include "panels/VLBottomPanel.h"
#include "panels/VLPresetsPanel.h"
#include "panels/VLSamplesPanel.h"
#include "panels/VLSaveAsKitPanel.h"
#include "panels/VLSavedKitsPanel.h"
#include "panels/VLSettingsPanel.h"

namespace
{
    using VLLook::share;
}

//==============================================================================
VLEditor::MaskComponent::MaskComponent() : juce::Button ("mask")
{
    // The mask only takes clicks, so keys never stop at it.
    setWantsKeyboardFocus (false);
}

void VLEditor::MaskComponent::paintButton (juce::Graphics& g, bool, bool)
{
    // An alpha of 0x80 lets roughly half of what lies below show through.
    g.fillAll (VLColours::editorBackground.withAlpha ((juce::uint8) 0x80));
}

//==============================================================================
// Tells the editor each time it comes on screen or leaves it, whoever shows it: a host may show
// its window, or the standalone application its own, some time after the editor was made.
class VLEditor::ShowingWatcher : public juce::ComponentMovementWatcher
{
public:
    explicit ShowingWatcher (VLEditor& e) : juce::ComponentMovementWatcher (&e), editor (e) {}

    using juce::ComponentMovementWatcher::componentMovedOrResized;
    using juce::ComponentMovementWatcher::componentVisibilityChanged;
    void componentMovedOrResized (bool, bool) override {}
    void componentPeerChanged() override {}
    // showDamagedDocuments itself returns unless the editor is on screen, so the other watcher
    // callbacks need no work.
    void componentVisibilityChanged() override { editor.showDamagedDocuments(); }

private:
    VLEditor& editor;
};

//==============================================================================
VLEditor::VLEditor (VLProcessor& p)
    : juce::AudioProcessorEditor (p),
      processor (p),
      manager (p.manager),
      animator (juce::Desktop::getInstance().getAnimator())
{
    // Set as the process-wide default look, so each component without a look of its own draws with
    // it, using the editor background for widgets.
    defaultLook.getCurrentColourScheme().setUIColour (juce::LookAndFeel_V4::ColourScheme::widgetBackground,
                                                      VLColours::editorBackground);
    juce::LookAndFeel::setDefaultLookAndFeel (&defaultLook);

    controlPanel = std::make_unique<VLControlPanel> (manager);
    controlPanel->onSampleLoadError = [this] (juce::String fileName)
    {
        showPopup (VLPopupView::sampleLoadFailed, fileName);
    };
    addAndMakeVisible (*controlPanel);

    sequencerPanel = std::make_unique<VLSequencerPanel> (manager);
    addAndMakeVisible (*sequencerPanel);

    bottomPanel = std::make_unique<VLBottomPanel> (manager);
    bottomPanel->onSaveFailed = [this] (juce::String fileName) { showSaveFailed (fileName); };
    addAndMakeVisible (*bottomPanel);

    // The mask starts hidden and lies above the main panels but below everything added after it; a
    // click on it reaches buttonClicked and closes the open panel.
    panelMask = std::make_unique<MaskComponent>();
    panelMask->addListener (this);
    addChildComponent (*panelMask);

    // Added before the header, so the header covers the tempo panel while it is tucked up behind
    // it; the info panel is added likewise.
    tempoPanel = std::make_unique<VLTempoPanel> (manager);
    tempoPanel->closeButton->addListener (this);
    addAndMakeVisible (*tempoPanel);

    infoPanel = std::make_unique<VLInfoPanel>();
    infoPanel->transparentButton->addListener (this);
    addAndMakeVisible (*infoPanel);

    // The shadow is added just before the header, so it draws beneath it.
    headerShadow = std::make_unique<VLShadowView>();
    headerShadow->shadow.colour = juce::Colour (0x4c000000);
    addAndMakeVisible (*headerShadow);

    headerPanel = std::make_unique<VLHeaderPanel> (manager);
    headerPanel->logoButton->addListener (this);
    addAndMakeVisible (*headerPanel);

    // setTempo clamps the entry and makes it one undo step.
    tempoPanel->onTempoEntered = [this] (double bpm) { headerPanel->setTempo (bpm); };

    presetsPanel = std::make_unique<VLPresetsPanel> (manager);
    presetsPanel->onSaveFailed = [this] (juce::String fileName) { showSaveFailed (fileName); };
    presetsPanel->closeButton->addListener (this);
    addAndMakeVisible (*presetsPanel);
    headerPanel->presetsButton->addListener (this);

    settingsPanel = std::make_unique<VLSettingsPanel> (manager);
    settingsPanel->closeButton.addListener (this);
    addAndMakeVisible (*settingsPanel);
    headerPanel->settingsButton->addListener (this);
    headerPanel->tempoLabel->addListener (this);

    // buttonClicked tells the sample buttons apart by their component ID, which starts with "s".
    for (auto& button : controlPanel->sampleButtons)
        button.addListener (this);

    samplesShadow = std::make_unique<VLShadowView>();
    addChildComponent (*samplesShadow);
    samplesPanel = std::make_unique<VLSamplesPanel> (manager);
    samplesPanel->closeButton->addListener (this);
    samplesPanel->onImportError = [this] (juce::String fileName)
    {
        showPopup (VLPopupView::sampleImportFailed, fileName);
    };
    addChildComponent (*samplesPanel);

    popupMask = std::make_unique<MaskComponent>();
    addChildComponent (*popupMask);
    saveAsKitShadow = std::make_unique<VLShadowView>();
    addChildComponent (*saveAsKitShadow);
    savedKitsShadow = std::make_unique<VLShadowView>();
    addChildComponent (*savedKitsShadow);

    savedKitsPanel = std::make_unique<VLSavedKitsPanel> (manager);
    savedKitsPanel->onSaveFailed = [this] (juce::String fileName) { showSaveFailed (fileName); };
    addChildComponent (*savedKitsPanel);
    // The kit list is filled before the panel is first shown.
    savedKitsPanel->kitsList.updateContent();
    saveAsKitPanel = std::make_unique<VLSaveAsKitPanel> (manager);
    addChildComponent (*saveAsKitPanel);
    saveLoadKitsPanels();

    for (auto* panel : std::initializer_list<juce::Component*> { settingsPanel.get(), presetsPanel.get(),
                                                                 samplesPanel.get(), tempoPanel.get(), infoPanel.get(),
                                                                 saveAsKitPanel.get(), savedKitsPanel.get() })
        VLKeyFocus::keepWithin (*panel);

    // Only these four panels slide. The samples and kit panels are shown and hidden in place, so
    // slideAway finds no guard for them.
    for (auto* panel : std::initializer_list<juce::Component*> { settingsPanel.get(), presetsPanel.get(),
                                                                 tempoPanel.get(), infoPanel.get() })
        slideGuards.push_back (std::make_unique<VLSlideGuard> (*panel));

    // 4:3 cannot reach both the width and the height limits: sizes run from 256 x 192 to
    // 3072 x 2304.
    setResizable (true, true);
    // Both fixed sizes below keep 4:3 inside these limits: 1024 x 768 and 820 x 615.
    getConstrainer()->setSizeLimits (256, 144, 4096, 2304);
    getConstrainer()->setFixedAspectRatio (4.0 / 3.0);
    // The editor opens at the size that matches the manager's collapsed state.
    if (manager.collapsed)
        setSize (collapsedWidth, collapsedHeight);
    else
        setSize (defaultWidth, defaultHeight);

    // Runs after setSize: the radii and offsets come from the size set just above, and the
    // outlines come from the panels' layout that setSize set off.
    setUpShadows();

    // The listeners are registered last, once every panel they may touch exists.
    manager.addListener (this);
    showingWatcher = std::make_unique<ShowingWatcher> (*this);
}

void VLEditor::setUpShadows()
{
    // Radius and offset follow the editor's height and width at the time of the call.
    const auto W = getWidth(), H = getHeight();

    headerShadow->shadow.radius = share (H, 4.0f);
    headerShadow->shadow.offset = { share (W, 0.4f), share (H, 0.9f) };
    headerShadow->setPath (headerPanel->outline);

    samplesShadow->shadow.radius = share (H, 10.0f);
    samplesShadow->shadow.offset = { share (W, 0.1f), share (H, 0.1f) };
    samplesShadow->setPath (samplesPanel->outline);

    // The kit shadows fall straight down, with no sideways offset.
    for (auto [shadow, outline] : { std::pair { saveAsKitShadow.get(), &saveAsKitPanel->outline },
                                    std::pair { savedKitsShadow.get(), &savedKitsPanel->outline } })
    {
        shadow->shadow.radius = share (H, 10.0f);
        shadow->shadow.offset = { 0, share (H, 0.7f) };
        shadow->setPath (*outline);
    }
}

VLEditor::~VLEditor()
{
    // The watcher goes first, so no visibility change during teardown reaches
    // showDamagedDocuments.
    showingWatcher.reset();

    // Slides of this editor's panels end here, so no proxy image outlives the editor.
    for (auto* c : std::initializer_list<juce::Component*> { this, settingsPanel.get(), presetsPanel.get(),
                                                             tempoPanel.get(), infoPanel.get() })
        animator.cancelAnimation (c, false);

    // The guards go before the panels they refer to are reset.
    slideGuards.clear();

    // Pop-ups still open were made with new in showPopup and are deleted here. Walking backwards
    // keeps the indices valid as each deletion removes a child.
    for (int i = getNumChildComponents(); --i >= 0;)
        if (auto* child = getChildComponent (i); child->getComponentID() == "popup")
            delete child;

    // Each listener is removed before the component that holds the button is reset.
    panelMask->removeListener (this);
    manager.removeListener (this);

    settingsPanel->closeButton.removeListener (this);
    headerPanel->settingsButton->removeListener (this);
    headerPanel->logoButton->removeListener (this);
    headerPanel->presetsButton->removeListener (this);
    headerPanel->tempoLabel->removeListener (this);
    presetsPanel->closeButton->removeListener (this);
    presetsPanel.reset();

    samplesPanel->closeButton->removeListener (this);
    for (auto& button : controlPanel->sampleButtons)
        button.removeListener (this);

    headerPanel.reset();
    controlPanel.reset();
    sequencerPanel.reset();
    bottomPanel.reset();
    panelMask.reset();
    settingsPanel.reset();
    samplesPanel.reset();
    tempoPanel->closeButton->removeListener (this);
    tempoPanel.reset();
    infoPanel->transparentButton->removeListener (this);
    infoPanel.reset();
    saveAsKitPanel.reset();
    savedKitsPanel.reset();

    savedKitsShadow.reset();
    saveAsKitShadow.reset();
    samplesShadow.reset();
    headerShadow.reset();
    popupMask.reset();
}

//==============================================================================
void VLEditor::paint (juce::Graphics& g)
{
    g.fillAll (VLColours::editorBackground);

    const auto W = (float) getWidth(), H = (float) getHeight();
    const auto sequencer = sequencerPanel->getBounds().toFloat();
    // The band's width leaves on each side a margin as wide as the shift-left button's x: a
    // 1024-wide editor with that x at 20 gets a band 984 wide, centred on the sequencer.
    const auto w = W - 2.0f * (float) controlPanel->shiftLeftButton.getX();

    g.setColour (VLColours::controlBackground);
    // The band starts 5.8% of the height above the control panel's bottom and is 6.5% of the
    // height taller than the sequencer, so it reaches behind both; its corner radius is 0.5% of
    // the width.
    g.fillRoundedRectangle (sequencer.getX() + (sequencer.getWidth() - w) * 0.5f,
                            (float) controlPanel->getBottom() - 5.8f * H * 0.01f,
                            w,
                            sequencer.getHeight() + 6.5f * H * 0.01f,
                            0.5f * W * 0.01f);
}

void VLEditor::resized()
{
    const int W = getWidth(), H = getHeight();

    // The masks and shadows always cover the whole editor.
    for (auto* c : std::initializer_list<juce::Component*> { panelMask.get(), popupMask.get(), headerShadow.get(),
                                                             samplesShadow.get(), saveAsKitShadow.get(),
                                                             savedKitsShadow.get() })
        c->setBounds (0, 0, W, H);

    // Each band is cut to the room the bands above it left, so H - h1 - h2 - h3, the sequencer's
    // height, is never negative.
    const int h1 = juce::jmin (share (H, 9.2f), H);
    headerPanel->setBounds (0, 0, W, h1);
    const int h2 = juce::jmin (share (H, 42.3f), H - h1);
    controlPanel->setBounds (0, h1, W, h2);
    const int h3 = juce::jmin (share (H, 9.7f), H - h1 - h2);
    bottomPanel->setBounds (0, H - h3, W, h3);
    sequencerPanel->setBounds (0, h1 + h2, W, H - h1 - h2 - h3);

    {
        const int a = juce::jmin (share (W, 40.0f), W), t = share (H, 10.0f), m = share (H, 1.0f);
        // The side panel runs from W - a to m short of the right edge, and from t down to m above
        // the bottom; jmax keeps its width and height at zero or more on a tiny editor.
        sidePanelBounds = { W - a, t, juce::jmax (0, a - m), juce::jmax (0, juce::jmax (0, H - m) - t) };
        // Parked means the same rectangle moved to start just past the right edge.
        const auto parked = sidePanelBounds.withX (W);
        // Only the panel named by currentExtraPanel gets its open place, so a resize while a panel
        // is open keeps it open.
        settingsPanel->setBounds (currentExtraPanel == ExtraPanel::settings ? sidePanelBounds : parked);
        presetsPanel->setBounds (currentExtraPanel == ExtraPanel::presets ? sidePanelBounds : parked);
    }

    {
        const int c = share (W, 31.0f), s = share (H, 11.5f);
        samplesPanelBounds = { c, s, juce::jmax (0, W - 2 * c),
                               juce::jmax (0, juce::jmax (0, juce::jmax (0, H) - s) - share (H, 39.0f)) };

        for (size_t i = 0; i < controlPanel->sampleButtons.size(); ++i)
        {
            const auto& button = controlPanel->sampleButtons[i];
            // Each sample button's vertical centre, in the samples panel's coordinates: a button
            // at y 40, 20 high, in a control panel at y 70, with s at 88, gives 40 + 70 - 88 + 10
            // = 32.
            samplesPanel->sampleButtonCentres[i] = button.getY() + controlPanel->getY() - s + button.getHeight() / 2;
        }

        // The samples panel always sits at its open bounds; it opens and closes by visibility
        // alone.
        samplesPanel->setBounds (samplesPanelBounds);
    }

    {
        const int w = juce::jmax (0, share (W, 25.0f)), h = juce::jmax (0, share (H, 15.0f));
        tempoPanelBounds = { W / 2 - w / 2, share (H, 10.0f), w, h };
        tempoPanel->setBounds (currentExtraPanel == ExtraPanel::tempo ? tempoPanelBounds : behindHeader (tempoPanelBounds));
    }

    {
        const int c = share (W, 26.7f), s = share (H, 11.5f);
        infoPanelBounds = { c, s, juce::jmax (0, W - 2 * c),
                            juce::jmax (0, juce::jmax (0, juce::jmax (0, H) - s) - share (H, 29.8f)) };
        infoPanel->setBounds (currentExtraPanel == ExtraPanel::info ? infoPanelBounds : behindHeader (infoPanelBounds));
    }

    {
        const int w = share (W, 38.0f), h = share (H, 26.0f);
        // Centred sideways and raised from the vertical centre by a further 26% share of the
        // height; the saved-kits panel shares its top edge.
        saveAsKitPanel->setBounds ((W - w) / 2, (H - h) / 2 - share (H, 26.0f), w, h);
        const int kitsWidth = share (W, 38.0f);
        savedKitsPanel->setBounds ((W - kitsWidth) / 2, saveAsKitPanel->getY(), kitsWidth, share (H, 68.0f));
    }
}

juce::Rectangle<int> VLEditor::behindHeader (juce::Rectangle<int> open) const
{
    // The panel's bottom edge meets the header's bottom edge, so all of it lies behind the header.
    // A 115-high panel under a header whose bottom is at 70 gets y = -45.
    return open.withY (headerPanel->getBottom() - open.getHeight());
}

//==============================================================================
void VLEditor::animate (juce::Component& component, juce::Rectangle<int> target, bool asProxy)
{
    // The panel arrives at full opacity with no easing at either end; asProxy slides an image of
    // it instead of the panel itself.
    animator.animateComponent (&component, target, 1.0f, animationMs, asProxy, 0.0, 0.0);
}

void VLEditor::slideAway (juce::Component& panel, juce::Rectangle<int> parked)
{
    // A panel with no guard is not moved at all.
    for (auto& guard : slideGuards)
        if (&guard->panel == &panel)
            guard->slideAway (animator, parked, animationMs);
}

void VLEditor::finishAnimations()
{
    // Each animated component jumps to where its slide was going and shows again if it slid as
    // a proxy image, so no panel is left hidden or halfway.
    animator.cancelAllAnimations (true);
    // A slide goes where the panel parks at the size it started at; a collapse may have run
    // since, so the layout of the size now places every panel as the state says.
    resized();
}

void VLEditor::buttonClicked (juce::Button* button)
{
    // Never waits for an audio callback that is not coming.
    manager.samplePlayer->stopPreview();

    // Any click handled here closes both kit panels first.
    showKitPanel (nullptr);
    // Each slide has ended before any branch below reads or changes the panels' places.
    finishAnimations();

    const auto& header = *headerPanel;

    // A click on the button of the panel already open matches none of these branches, and the
    // panel stays open.
    if (button == header.settingsButton.get() && currentExtraPanel != ExtraPanel::settings)
    {
        hideCurrentExtraPanel();

        // The device list is only refreshed in the standalone application.
        if (processor.wrapperType == juce::AudioProcessor::wrapperType_Standalone)
            settingsPanel->updateAudioDevices();

        animate (*settingsPanel, sidePanelBounds, true);
        currentExtraPanel = ExtraPanel::settings;
    }
    else if (button == header.presetsButton.get() && currentExtraPanel != ExtraPanel::presets)
    {
        hideCurrentExtraPanel();
        // The list is refreshed and cleared of selection, and the name field gets the loaded
        // preset's name without a change notification.
        presetsPanel->presetsList->updateContent();
        presetsPanel->presetsList->deselectAllRows();
        presetsPanel->nameEditor->setText (manager.getLoadedPreset(), false);
        presetsPanel->nameEditor->toFront (true);
        presetsPanel->nameEditor->grabKeyboardFocus();
        animate (*presetsPanel, sidePanelBounds, false);
        presetsPanel->grabKeyboardFocus();
        currentExtraPanel = ExtraPanel::presets;
    }
    else if (button == header.tempoLabel.get() && currentExtraPanel != ExtraPanel::tempo)
    {
        hideCurrentExtraPanel();
        auto& field = *tempoPanel->tempoEditor;
        // The tempo the header shows, which a return on the offered text keeps.
        field.setText (juce::String (header.currentTempo(), 2), true);
        field.toFront (true);
        field.grabKeyboardFocus();
        field.selectAll();
        animate (*tempoPanel, tempoPanelBounds, false);
        currentExtraPanel = ExtraPanel::tempo;
    }
    else if (button == header.logoButton.get() && currentExtraPanel != ExtraPanel::info)
    {
        hideCurrentExtraPanel();
        animate (*infoPanel, infoPanelBounds, true);
        currentExtraPanel = ExtraPanel::info;
    }
    else if (button->getComponentID().startsWith ("s"))
    {
        // The ID ends in the track number counted from 1: "s3" sets trackIndex to 2.
        samplesPanel->trackIndex = (uint8_t) (button->getComponentID().getTrailingIntValue() - 1);
        samplesPanel->repaint();

        if (samplesPanel->isVisible())
        {
            // While the panel is already up, only its list is refreshed for the new track.
            samplesPanel->samplesList->updateContent();
        }
        else
        {
            samplesPanel->showBrowser (false);
        }

        // The samples panel opens in place, with no slide and no mask; a click on another sample
        // button while it is open only changes its track.
        if (currentExtraPanel != ExtraPanel::samples)
        {
            hideCurrentExtraPanel();
            panelMask->setVisible (false);
            samplesPanel->setVisible (true);
            samplesShadow->setVisible (true);
            currentExtraPanel = ExtraPanel::samples;
        }
    }

    // The mask and every panel's close button close whatever is open.
    const bool closes = button == panelMask.get() || button == presetsPanel->closeButton.get()
                     || button == &settingsPanel->closeButton || button == samplesPanel->closeButton.get()
                     || button == infoPanel->transparentButton.get() || button == tempoPanel->closeButton.get();

    if (closes)
    {
        hideCurrentExtraPanel();
        panelMask->setVisible (false);
        currentExtraPanel = ExtraPanel::none;
    }
    else if (currentExtraPanel != ExtraPanel::samples)
    {
        panelMask->setVisible (true);
    }
}

void VLEditor::hideCurrentExtraPanel()
{
    juce::Component* closing = nullptr;

    switch (currentExtraPanel)
    {
        case ExtraPanel::none:
            break;

        case ExtraPanel::settings:
            slideAway (*settingsPanel, sidePanelBounds.withX (getWidth()));
            closing = settingsPanel.get();
            break;

        case ExtraPanel::presets:
            // The presets panel parks from where it is now; the settings panel parks from its open
            // rectangle. After finishAnimations both are the same.
            slideAway (*presetsPanel, presetsPanel->getBounds().withX (getWidth()));
            closing = presetsPanel.get();
            break;

        case ExtraPanel::samples:
            // The samples panel is hidden in place, with no slide.
            samplesPanel->setVisible (false);
            samplesShadow->setVisible (false);
            break;

        case ExtraPanel::tempo:
            slideAway (*tempoPanel, behindHeader (tempoPanelBounds));
            closing = tempoPanel.get();
            break;

        case ExtraPanel::info:
            slideAway (*infoPanel, behindHeader (infoPanelBounds));
            closing = infoPanel.get();
            break;
    }

    // A panel moved out of sight keeps no keyboard focus: typing must not reach its parked
    // text field (the tempo, a preset name); the keys go back to the host or to Play/Stop.
    if (closing != nullptr && closing->hasKeyboardFocus (true))
        juce::Component::unfocusAllComponents();
}

std::unique_ptr<juce::ComponentTraverser> VLEditor::createKeyboardFocusTraverser()
{
    // The focus is only ever given on purpose (the tempo or preset name field as its panel
    // opens): a window that gains the focus must not hand it to a parked panel's field.
    struct OnPurposeOnly : juce::KeyboardFocusTraverser
    {
        // With no default component, gaining the window focus gives the focus to nothing.
        juce::Component* getDefaultComponent (juce::Component*) override { return nullptr; }
    };

    return std::make_unique<OnPurposeOnly>();
}

void VLEditor::collapsedChanged (bool collapsed)
{
    // The running size animation stops where it is, without jumping to its end.
    animator.cancelAnimation (this, false);

    const auto target = collapsed ? juce::Rectangle<int> (collapsedWidth, collapsedHeight)
                                  : juce::Rectangle<int> (defaultWidth, defaultHeight);
    // The editor keeps its position and is itself resized, not a proxy image, so resized lays out
    // every frame of the collapse.
    animator.animateComponent (this, target.withPosition (getPosition()), 1.0f, animationMs, false, 0.0, 0.0);
}

//==============================================================================
void VLEditor::showPopup (VLPopupView::Message kind, const juce::String& text)
{
    // The mask is brought to the front before the pop-up is added, so the pop-up lands above it;
    // later pop-ups reuse the mask already showing.
    if (! popupMask->isVisible())
    {
        popupMask->setVisible (true);
        popupMask->toFront (false);
    }

    auto* popup = new VLPopupView (this, kind, text);
    addAndMakeVisible (popup);
    // The framework deletes the pop-up when it is dismissed. forComponent holds the editor as a
    // safe pointer, so popupCallback gets null once the editor is gone.
    popup->enterModalState (true, juce::ModalCallbackFunction::forComponent (popupCallback, this, kind), true);
}

void VLEditor::showSaveFailed (const juce::String& fileName)
{
    showPopup (VLPopupView::saveFailed, fileName + " could not be written.");
}

void VLEditor::damagedDocumentKept()
{
    showDamagedDocuments();
}

void VLEditor::showDamagedDocuments()
{
    if (! isShowing())
        return;

    // The whole path, which names the document too: the user must find the file.
    for (const auto& kept : manager.takeKeptDamagedDocuments())
        showPopup (VLPopupView::damagedFileKept, kept.getFullPathName());
}

void VLEditor::popupCallback (int, VLEditor* editor, VLPopupView::Message)
{
    if (editor == nullptr)
        return;

    // Counts the pop-ups among the editor's children.
    int open = 0;
    for (auto* child : editor->getChildren())
        if (child->getComponentID() == "popup")
            ++open;

    // The pop-up being dismissed still counts; it is deleted after this call.
    editor->popupMask->setVisible (open > 1);
}

//==============================================================================
void VLEditor::closeExtraPanelForKits()
{
    // As every click the editor handles: no slide is left to run on from where it was.
    finishAnimations();
    hideCurrentExtraPanel();
    panelMask->setVisible (false);
    currentExtraPanel = ExtraPanel::none;
}

void VLEditor::showKitPanel (const juce::Component* panel)
{
    // Any pointer other than the two kit panels, nullptr included, hides both.
    saveAsKitPanel->setVisible (panel == saveAsKitPanel.get());
    savedKitsPanel->setVisible (panel == savedKitsPanel.get());
    saveAsKitShadow->setVisible (saveAsKitPanel->isVisible());
    savedKitsShadow->setVisible (savedKitsPanel->isVisible());
}

void VLEditor::saveLoadKitsPanels()
{
    auto& kitBox = controlPanel->saveLoadKit;

    // A second click closes the saved-kits panel. The list is still refreshed, cleared of
    // selection and given the focus.
    kitBox.loadKitButton->onClick = [this]
    {
        showKitPanel (savedKitsPanel->isVisible() ? nullptr : savedKitsPanel.get());
        closeExtraPanelForKits();
        savedKitsPanel->kitsList.updateContent();
        savedKitsPanel->kitsList.deselectAllRows();
        savedKitsPanel->kitsList.grabKeyboardFocus();
    };

    kitBox.saveKitButton->onClick = [this]
    {
        // A second click closes the save panel; the name field is filled with the loaded kit and
        // focused only when the panel came up.
        showKitPanel (saveAsKitPanel->isVisible() ? nullptr : saveAsKitPanel.get());
        closeExtraPanelForKits();

        if (saveAsKitPanel->isVisible())
        {
            saveAsKitPanel->nameEditor->setText (manager.loadedKit, false);
            saveAsKitPanel->nameEditor->toFront (true);
            saveAsKitPanel->nameEditor->grabKeyboardFocus();
        }
    };

    for (auto* close : { savedKitsPanel->closeButton.get(), saveAsKitPanel->closeButton.get() })
        close->onClick = [this]
        {
            showKitPanel (nullptr);
            closeExtraPanelForKits();
        };

    saveAsKitPanel->saveButton->onClick = [this]
    {
        // The panel is hidden before the save, and shown again only if the save fails.
        showKitPanel (nullptr);

        // Nothing was stored: the panel stays up with the name as typed.
        if (! manager.saveKit (saveAsKitPanel->nameEditor->getText()))
        {
            showKitPanel (saveAsKitPanel.get());
            showSaveFailed ("kits.xml");
        }
    };
}
