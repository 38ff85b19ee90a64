#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "engine/VLManager.h"

// The fast-preset bar along the bottom of the editor.
class VLBottomPanel : public juce::Component, public VLManager::Listener
{
public:
    explicit VLBottomPanel (VLManager& manager);
    ~VLBottomPanel() override;

    void paint (juce::Graphics& g) override;

    // Relabels the slot buttons (the standalone application calls it after re-reading presets).
    void assignedFastPresetChanged (int32_t presetIndex, int32_t slot) override;

    VLManager& manager;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLBottomPanel)
};
