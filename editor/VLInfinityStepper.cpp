/*
 * Steps the infinity count with two stepper buttons whose presses and repeats call step(). The new
 * count is reported through onValueChange, and a release reaching mouseUp closes the undo action.
 * The number painted between the buttons is value, which the track sets back.
 */
#include "VLInfinityStepper.h"

#include "look/VLLook.h"

VLInfinityStepper::VLInfinityStepper (VLManager& m)
    : manager (m),
      incButton ("inc", *VLImages::images().stepperInc, *VLImages::images().stepperIncDown),
      decButton ("dec", *VLImages::images().stepperDec, *VLImages::images().stepperDecDown)
{
    incButton.attachTo (*this, manager.undoManager, [this] { step (1); }, 300, 150);
    decButton.attachTo (*this, manager.undoManager, [this] { step (-1); }, 300, 150);
}

VLInfinityStepper::~VLInfinityStepper()
{
    // Each button is given this component through attachTo, and this component is removed as its
    // mouse listener here, so neither button reports to it once it is gone.
    incButton.removeMouseListener (this);
    decButton.removeMouseListener (this);
}

void VLInfinityStepper::step (int delta)
{
    // Computed as an int so that a count leaving 1..32 is caught before it is narrowed: at 32, +1
    // gives 33, which is dropped with no report.
    const int next = (int) value + delta;

    if (next < minValue || next > maxValue)
        return;

    // The track's notification brings the value back and repaints.
    value = (uint8_t) next;
    if (onValueChange)
        onValueChange (value);
}

// A button press opened the action before its first step; its release, heard here, closes it.
void VLInfinityStepper::mouseUp (const juce::MouseEvent&)
{
    manager.undoManager.endUndoableAction();
}

void VLInfinityStepper::paint (juce::Graphics& g)
{
    g.setColour (VLColours::whiteText);
    g.setFont (VLFonts::wavehausBold ((float) getHeight() * 26.0f / 100.0f, 0.1f));
    g.drawFittedText (juce::String (value), getLocalBounds(), juce::Justification::centred, 1, 0.7f);
}

void VLInfinityStepper::resized()
{
    // The buttons take the width less a 13% margin each side, and squares no taller than the
    // height. For example, w = 100 and h = 200 give c = 13, iw = 74 and s = 74, with inc at 0..74
    // and dec at 126..200.
    const int w = getWidth(), h = juce::jmax (0, getHeight());
    const int c = (int) ((float) w * 13.0f / 100.0f);
    const int iw = juce::jmax (0, w - 2 * c);
    const int s = juce::jmin (iw, h);

    decButton.setBounds (c, h - s, iw, s);
    incButton.setBounds (c, 0, iw, s);
}
