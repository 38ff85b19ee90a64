#pragma once

#include <array>
#include <memory>

#include <juce_gui_basics/juce_gui_basics.h>

#include "engine/VLManager.h"
#include "look/VLSoloMuteButtonLAF.h"
#include "VLDragButton.h"
#include "VLLineDots.h"
#include "VLTrackView.h"

// The four track rows between the control panel and the fast-preset bar, each with its solo
// and mute buttons on the left and its clear button and drag handle on the right. It keeps the
// rows in step with the manager and the tracks, shows the playing step, loads a file dropped on
// a row and copies a row dragged onto another (one undo step). Message thread only.
class VLSequencerPanel : public juce::Component,
                         public juce::DragAndDropContainer,
                         public juce::DragAndDropTarget,
                         public VLManager::Listener,
                         private VLTrack::Listener,
                         private juce::Timer
{
public:
    static constexpr int numRows = VLManager::numTracks;
    static constexpr uint8_t none = 255;

    explicit VLSequencerPanel (VLManager& manager);
    ~VLSequencerPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDragEnter (const SourceDetails& details) override;
    void itemDragMove (const SourceDetails& details) override;
    void itemDragExit (const SourceDetails& details) override;
    void itemDropped (const SourceDetails& details) override;

    void sequencerModeChanged (VLSequencerMode mode) override;
    void sequenceLengthChanged (uint8_t length) override;
    void loadedPresetChanged (juce::String name) override;

    // Posts one call that moves the rows' playing highlights (the 10 ms poll).
    void postPositionUpdate();

    // Deactivates every step of the row within the sequence length (no undo snapshot).
    void clearRow (int row);

    VLManager& manager;
    // Declared before the buttons that use them, so they outlive them.
    VLSoloMuteButtonLAF soloLook { true };
    VLSoloMuteButtonLAF muteLook { false };
    std::array<std::unique_ptr<VLTrackView>, numRows> rows;
    std::array<std::unique_ptr<juce::TextButton>, numRows> soloButtons;
    std::array<std::unique_ptr<juce::TextButton>, numRows> muteButtons;
    std::array<std::unique_ptr<juce::DrawableButton>, numRows> clearButtons;
    std::array<std::unique_ptr<VLDragButton>, numRows> dragButtons;
    std::array<std::unique_ptr<VLLineDots>, 3> separators;
    float rowHeight = 0.0f;
    uint8_t dragSourceTrack = none;
    uint8_t dragTargetTrack = none;

private:
    void soloChanged (uint8_t track, bool on) override;
    void muteChanged (uint8_t track, bool on) override;
    void timerCallback() override;
    void setDragTarget (uint8_t row);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLSequencerPanel)
};
