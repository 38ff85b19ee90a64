#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class VLTrackView;

// The grip right of a sequencer row: a press starts dragging a picture of the row, which the
// sequencer panel copies onto the row it is dropped on. Its component ID ("td" and the row)
// is the drag's description.
class VLDragButton : public juce::Component
{
public:
    VLDragButton();
    ~VLDragButton() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    // The row's dots (dimmed outside the play range) and its track number, at half opacity,
    // on an image one and a half times as wide as the row.
    juce::Image createDragImage() const;

    VLTrackView* row = nullptr;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLDragButton)
};
