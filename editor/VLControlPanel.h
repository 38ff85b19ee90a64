#pragma once

#include <array>
#include <functional>

#include <juce_gui_basics/juce_gui_basics.h>

#include "engine/VLManager.h"
#include "VLSaveLoadKit.h"

// The strip between the header and the sequencer rows: track selection, the four sample buttons
// ("s1" to "s4"), the kit box, the dice section and the per-track controls.
class VLControlPanel : public juce::Component, private VLSample::Listener
{
public:
    explicit VLControlPanel (VLManager& manager);
    ~VLControlPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // Called with the file name when a track's sample fails to load; set by the editor.
    std::function<void (juce::String)> onSampleLoadError;

    VLManager& manager;
    std::array<juce::TextButton, VLManager::numTracks> sampleButtons;
    juce::TextButton shiftLeftButton, shiftRightButton;
    VLSaveLoadKit saveLoadKit;

private:
    void fileLoadComplete (VLSample* sample, bool success, juce::String fileName) override;
    void fileCleared (VLSample* sample) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLControlPanel)
};
