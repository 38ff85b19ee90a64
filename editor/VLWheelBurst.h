#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "engine/VLUndoManager.h"

// Makes a burst of wheel notches on a slider one undo step. The framework tells of each notch
// as a drag of its own, with no button held: the first notch of a burst records the snapshot,
// and a notch on the same slider closer than burstGapMs to the one before goes on in its step,
// unless another gesture has recorded since. A drag with the button held is a step of its own.
// The slider's listener calls it from its drag start and end. Message thread only.
class VLWheelBurst
{
public:
    explicit VLWheelBurst (VLUndoManager& undo);

    void dragStarted (const juce::Slider* slider);
    void dragEnded (const juce::Slider* slider);

    // Wheel notches on a slider closer than this to the last one continue its undo step.
    static constexpr juce::uint32 burstGapMs = 500;

private:
    VLUndoManager& undo;
    const juce::Slider* slider = nullptr;
    juce::uint32 lastNotchMs = 0;
    // The ring position after the burst's snapshot; -1 when its first notch recorded none.
    int position = -1;
    // Whether the drag told of is a wheel notch, and one that continues a burst.
    bool notch = false, goesOn = false;

    JUCE_DECLARE_NON_COPYABLE (VLWheelBurst)
};
