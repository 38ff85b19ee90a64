#pragma once

#include <array>

#include <juce_gui_basics/juce_gui_basics.h>

#include "VLPresetButton.h"
#include "engine/VLManager.h"
#include "look/VLTransportToggleLAF.h"

// The fast-preset bar along the bottom of the editor: a click on a numbered slot loads its
// preset, a 1000 ms press overwrites it with the current pattern, a click on "+" saves the
// pattern as a new preset on that slot. The standalone application adds its Play/Stop toggle.
class VLBottomPanel : public juce::Component, public VLManager::Listener, private juce::Timer
{
public:
    static constexpr int numSlots = 16;
    static constexpr int longPressMs = 1000;

    explicit VLBottomPanel (VLManager& manager);
    ~VLBottomPanel() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    // Relabels the slot buttons (the standalone application calls it after re-reading presets).
    void assignedFastPresetChanged (int32_t presetIndex, int32_t slot) override;
    void loadedFastPresetChanged (int32_t slot) override;

    // Called with the file's name when a save did not reach the disk; set by the editor.
    std::function<void (juce::String)> onSaveFailed;

    VLManager& manager;
    // The standalone "Play"/"Stop" toggle; empty in a plug-in.
    std::unique_ptr<juce::TextButton> transportToggle;
    std::array<std::unique_ptr<VLPresetButton>, numSlots> presetButtons;
    VLTransportToggleLAF transportToggleLAF;
    uint8_t pressedSlot = 0;
    // The preset the last press acted on: the one its slot showed, or the one its "+" stored.
    juce::String pressedPreset;
    bool longPressHandled = false;
    int loadedFastPreset = -1;

private:
    void timerCallback() override;
    void relabel();
    // The slot of a slot button's event, or -1 for any other component.
    static int slotOf (const juce::MouseEvent& e);
    void createTransportToggle();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLBottomPanel)
};
