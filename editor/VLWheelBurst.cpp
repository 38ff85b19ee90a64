/*
 * Opens an undo action for every drag except a wheel notch that continues a burst, and after each
 * notch keeps the slider, the time and the undo position the burst's first notch left.
 */
#include "VLWheelBurst.h"

VLWheelBurst::VLWheelBurst (VLUndoManager& u) : undo (u)
{
}

void VLWheelBurst::dragStarted (const juce::Slider* s)
{
    notch = ! juce::ModifierKeys::getCurrentModifiers().isAnyMouseButtonDown();
    // Unsigned subtraction, so a wrapped millisecond counter still gives the gap.
    goesOn = notch && slider == s && position >= 0 && position == undo.position && ! undo.actionOpen
             && juce::Time::getMillisecondCounter() - lastNotchMs < burstGapMs;

    if (! goesOn)
        undo.startUndoableAction();
}

void VLWheelBurst::dragEnded (const juce::Slider* s)
{
    const int before = undo.position;

    if (! goesOn)
        undo.endUndoableAction();

    if (! notch)
        return;

    // A first notch that changed nothing recorded nothing: the next one starts the burst again.
    if (! goesOn)
        position = undo.position != before ? (int) undo.position : -1;

    slider = s;
    lastNotchMs = juce::Time::getMillisecondCounter();
}
