#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "engine/VLManager.h"
#include "look/VLDefaultLAF.h"
#include "VLPopupView.h"
#include "VLXEventDrain.h"

class VLProcessor;
class VLHeaderPanel;
class VLControlPanel;
class VLSequencerPanel;
class VLBottomPanel;
class VLPresetsPanel;
class VLSettingsPanel;
class VLSamplesPanel;
class VLInfoPanel;
class VLTempoPanel;
class VLShadowView;
class VLSlideGuard;
class VLSaveAsKitPanel;
class VLSavedKitsPanel;

// The plug-in's window: builds the whole interface for one processor, lays it out in
// proportion to its size and decides which extra panel (settings, presets, samples, tempo,
// info) lies open over the main view. Message thread only.
class VLEditor : public juce::AudioProcessorEditor,
                 public juce::Button::Listener,
                 public VLManager::Listener
{
public:
    enum class ExtraPanel : int
    {
        none = 0,
        settings = 1,
        presets = 2,
        samples = 3,
        tempo = 4,
        info = 5
    };

    // A half-transparent layer over the whole editor; a click on it is a button click.
    class MaskComponent : public juce::Button
    {
    public:
        MaskComponent();
        void paintButton (juce::Graphics& g, bool highlighted, bool down) override;
    };

    static constexpr int defaultWidth = 1024, defaultHeight = 768;
    static constexpr int collapsedWidth = 820, collapsedHeight = 615;
    // Milliseconds of every slide and of collapsing.
    static constexpr int animationMs = 150;

    explicit VLEditor (VLProcessor& processor);
    ~VLEditor() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;
    void collapsedChanged (bool collapsed) override;
    void damagedDocumentKept() override;

    // Moves the open extra panel out of sight; the caller sets the state.
    void hideCurrentExtraPanel();
    // Modal-dismiss callback of every message pop-up.
    static void popupCallback (int result, VLEditor* editor, VLPopupView::Message kind);
    // Installs the kit buttons' and kit panels' actions.
    void saveLoadKitsPanels();

    VLProcessor& processor;
    VLManager& manager;
    std::unique_ptr<VLHeaderPanel> headerPanel;
    std::unique_ptr<VLControlPanel> controlPanel;
    std::unique_ptr<VLSequencerPanel> sequencerPanel;
    std::unique_ptr<VLBottomPanel> bottomPanel;
    std::unique_ptr<MaskComponent> panelMask;
    std::unique_ptr<VLPresetsPanel> presetsPanel;
    std::unique_ptr<VLSettingsPanel> settingsPanel;
    std::unique_ptr<VLSamplesPanel> samplesPanel;
    std::unique_ptr<VLInfoPanel> infoPanel;
    std::unique_ptr<VLTempoPanel> tempoPanel;
    std::unique_ptr<MaskComponent> popupMask;
    std::unique_ptr<VLShadowView> headerShadow;
    std::unique_ptr<VLShadowView> samplesShadow;
    ExtraPanel currentExtraPanel = ExtraPanel::none;
    // The desktop's animator, shared by every editor of the process.
    juce::ComponentAnimator& animator;
    std::unique_ptr<VLSaveAsKitPanel> saveAsKitPanel;
    std::unique_ptr<VLSavedKitsPanel> savedKitsPanel;
    std::unique_ptr<VLShadowView> saveAsKitShadow;
    std::unique_ptr<VLShadowView> savedKitsShadow;
    // One for each panel that slides away: settings, presets, tempo, info.
    std::vector<std::unique_ptr<VLSlideGuard>> slideGuards;
    juce::Rectangle<int> sidePanelBounds;
    juce::Rectangle<int> infoPanelBounds;
    juce::Rectangle<int> tempoPanelBounds;
    juce::Rectangle<int> samplesPanelBounds;
    VLDefaultLAF defaultLook;

private:
    std::unique_ptr<juce::ComponentTraverser> createKeyboardFocusTraverser() override;
    void showPopup (VLPopupView::Message kind, const juce::String& text);
    // Tells the user that a change of that file did not reach the disk.
    void showSaveFailed (const juce::String& fileName);
    // Tells the user of each damaged document the manager kept aside, once the editor is on
    // screen: the framework cancels a modal pop-up whose window appears after it.
    void showDamagedDocuments();
    void animate (juce::Component& component, juce::Rectangle<int> target, bool asProxy);
    // Slides the panel out of sight to parked, its guard taking the clicks on its way meanwhile.
    void slideAway (juce::Component& panel, juce::Rectangle<int> parked);
    // Ends every running slide at once and lays the panels out for the editor's size now.
    void finishAnimations();
    // The rectangle of a panel tucked up behind the header, keeping x, width and height of open.
    juce::Rectangle<int> behindHeader (juce::Rectangle<int> open) const;
    // The start of a kit click: finishes the running slides and closes the open extra panel.
    void closeExtraPanelForKits();
    // Shows that kit panel with its shadow and hides the other one (nullptr: hides both).
    void showKitPanel (const juce::Component* panel);
    void setUpShadows();

    class ShowingWatcher;
    std::unique_ptr<ShowingWatcher> showingWatcher;
    // Clicks and keys the framework read but left waiting reach the window (and, in the
    // application, its title bar) all the same; one drain serves the process's one connection.
    juce::SharedResourcePointer<VLXEventDrain> xEventDrain;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLEditor)
};
