#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class VLManager;

// The play range (first and last step) of the selected track as a bar over the whole
// sequence: drag its start, its end or the whole range; a press outside the range moves the
// nearer edge there; a double-click resets it to the whole sequence. The bar keeps its own copy
// of the range and tells its listeners, which apply it to the tracks. One undo snapshot per
// gesture. Message thread only.
class VLRangeBar : public juce::Component
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        // The start alone changed.
        virtual void rangeMinAdjusted (uint8_t start) = 0;
        // The end alone changed.
        virtual void rangeMaxAdjusted (uint8_t end) = 0;
        // Both may have changed.
        virtual void rangeAdjusted (uint8_t start, uint8_t end) = 0;
    };

    enum DragMode : int
    {
        dragStart = 0,
        dragEnd = 1,
        dragWhole = 2,
        pressOutside = 3,
        dragNone = 4
    };

    explicit VLRangeBar (VLManager& manager);
    ~VLRangeBar() override;

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    // Lays the steps out again for a new sequence length, ending a drag held across it.
    void sequenceLengthChanged();

    VLManager& manager;
    int dragMode = dragNone;
    uint8_t start = 0;
    uint8_t end = 15;
    uint8_t lastStep = 0;
    float stepWidth = 1.0f;
    juce::ListenerList<Listener> listeners;

private:
    uint8_t lastIndex() const noexcept;
    // The step under x (x within the bar).
    uint8_t stepAt (float x) const noexcept;
    bool inStartZone (float x, uint8_t s) const noexcept;
    bool inEndZone (float x, uint8_t s) const noexcept;
    // Moves the start or the end to step s (kept within the sequence) and tells the listeners.
    void moveEdge (uint8_t& edge, uint8_t s);
    // Stores a new range after the first change of a gesture has recorded its snapshot.
    void changed();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLRangeBar)
};
