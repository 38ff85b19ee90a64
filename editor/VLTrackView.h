#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

#include "engine/VLManager.h"
#include "VLTrackStepView.h"

// One sequencer row: the 32 steps of a track as cells, drawn and edited with the mouse in the
// current sequencer mode. Steps mode paints steps on or off along the pointer's path; the
// value modes take a press above or below a cell's centre as +1 or -1 and a vertical drag as a
// value. Every gesture is one undo snapshot. Message thread only.
class VLTrackView : public juce::Component, public juce::FileDragAndDropTarget, public VLTrack::Listener
{
public:
    static constexpr uint8_t none = 255;

    VLTrackView (VLManager& manager, int trackIndex);
    ~VLTrackView() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;
    void fileDragEnter (const juce::StringArray& files, int x, int y) override;
    void fileDragExit (const juce::StringArray& files) override;

    void stepChanged (uint8_t track, uint8_t step) override;
    void rangeChanged (uint8_t track, VLTrackRange range) override;
    void refreshUIWhenLoadFastPreset() override;

    // The aspect the row shows and edits.
    void setMode (VLSequencerMode newMode);
    // Shows the cells within the sequence length and lays them out again; a gesture held across
    // it ends, as its step may be hidden now.
    void updateSequenceLength();
    // Ends a held gesture: after a pattern load it would write into the new pattern.
    void endGesture();
    // Moves the playing highlight to the step the engine plays now (called every 10 ms).
    void updatePosition();

    // The cell under a point of the row; null between groups and beyond the sequence length.
    VLTrackStepView* cellAt (juce::Point<int> position) const;

    std::function<void (juce::File)> onFileDropped;
    VLManager& manager;
    VLPlayhead& playhead;
    VLTrack* track;
    std::array<std::unique_ptr<VLTrackStepView>, VLTrack::maxSteps> cells;
    VLSequencerMode mode = VLSequencerMode::steps;
    uint8_t playingCell = none;
    bool dragOver = false;
    bool drawing = false;
    uint8_t drawValue = 0;
    std::vector<uint8_t> drawnCells;
    bool valueDragging = false;
    uint8_t dragStep = 0;
    int32_t dragStartValue = 0;
    // Pixels of vertical drag that change a value by 127: the sequencer panel's height.
    float dragScale = 100.0f;
    uint8_t lastToggled = none;

private:
    void writeValue (uint8_t index, int value);
    int valueOf (uint8_t index) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLTrackView)
};
