#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "VLWheelBurst.h"
#include "engine/VLManager.h"
#include "look/VLHeaderButtonLAF.h"
#include "look/VLTempoLabelLAF.h"
#include "look/VLTempoSliderLAF.h"
#include "look/VLundoButtonLAF.h"

class VLStandalonePlayhead;

// The bar across the top: logo, tempo slider and label, undo, and the presets, settings and
// collapse buttons. In a plug-in the tempo is the host's and is only shown; the standalone
// application sets its own tempo here.
class VLHeaderPanel : public juce::Component,
                      public juce::Button::Listener,
                      public juce::Slider::Listener,
                      public juce::Timer,
                      private VLManager::Listener
{
public:
    explicit VLHeaderPanel (VLManager& manager);
    ~VLHeaderPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;
    void sliderValueChanged (juce::Slider* slider) override;
    void sliderDragStarted (juce::Slider* slider) override;
    void sliderDragEnded (juce::Slider* slider) override;
    void timerCallback() override;

    // Writes the slider's tempo into the label (only when the text changes).
    void updateTempoLabel();
    // The typed tempo: clamped to 20..999; records one undo step when it differs.
    void setTempo (double bpm);
    // The tempo now: the standalone play head's own (the engine's copy follows it only block by
    // block, and not at all while no device plays), else the engine's.
    double currentTempo() const;

    VLManager& manager;
    std::unique_ptr<juce::DrawableButton> logoButton;
    std::unique_ptr<juce::Slider> tempoSlider;
    std::unique_ptr<juce::TextButton> fineTempoButton;
    std::unique_ptr<juce::TextButton> tempoLabel;
    std::unique_ptr<juce::TextButton> undoButton;
    std::unique_ptr<juce::DrawableButton> presetsButton;
    std::unique_ptr<juce::DrawableButton> settingsButton;
    std::unique_ptr<juce::DrawableButton> collapseButton;
    // The header's rounded body in the editor's coordinates, for its shadow.
    juce::Path outline;
    VLTempoSliderLAF tempoSliderLAF;
    VLHeaderButtonLAF headerButtonLAF;
    VLTempoLabelLAF tempoLabelLAF;
    VLundoButtonLAF undoButtonLAF;

private:
    // The standalone slider's wheel notches, a burst of them one undo step.
    VLWheelBurst wheelBurst;

    bool isStandalone() const;
    // The standalone application's own play head, or nullptr in a plug-in.
    VLStandalonePlayhead* standalonePlayhead() const;
    // [message thread] Gives the standalone play head a tempo under the callback lock.
    void applyStandaloneTempo (VLStandalonePlayhead& head, double bpm);
    bool isFine() const;
    void setFineRange (double around);
    // Shows a tempo set from outside the slider (undo, the entry, "F"): with "F" on, the fine
    // range is centred on it first, or the slider would pin it to the old range's end.
    void showTempo (double bpm);
    // The button follows the flag wherever it was changed (a state load, the standalone settings).
    void collapsedChanged (bool collapsed) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLHeaderPanel)
};
