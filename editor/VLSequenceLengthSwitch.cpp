/*
 * Toggles the manager's sequence length between 16 and 32 on any press and shows an indicator over
 * the matching half. The press only asks the manager for the change. The slide happens when the
 * manager calls sequenceLengthChanged back. resized places the indicator at once for the current
 * length.
 */
#include "VLSequenceLengthSwitch.h"

#include "look/VLLook.h"

VLSequenceLengthSwitch::VLSequenceLengthSwitch (VLManager& m) : manager (m)
{
    indicator = std::make_unique<ModeIndicator>();
    // The indicator lets clicks through, so a press on it still reaches mouseDown.
    indicator->setInterceptsMouseClicks (false, false);
    addAndMakeVisible (*indicator);
    manager.addListener (this);
}

VLSequenceLengthSwitch::~VLSequenceLengthSwitch()
{
    manager.removeListener (this);
    indicator.reset();
}

void VLSequenceLengthSwitch::mouseDown (const juce::MouseEvent&)
{
    auto& undo = manager.undoManager;
    undo.startUndoableAction();
    // Any length other than 16 switches to 16.
    manager.setSequenceLength (manager.sequenceLength == 16 ? 32 : 16);
    undo.endUndoableAction();
}

void VLSequenceLengthSwitch::paint (juce::Graphics& g)
{
    g.setColour (VLColours::controlBackground);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), (float) getHeight() * 50.0f / 100.0f);
}

void VLSequenceLengthSwitch::paintOverChildren (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    const int e = juce::jmin ((int) ((float) w * 50.0f / 100.0f), w);

    g.setColour (VLColours::whiteText);
    g.setFont (VLFonts::wavehausBold ((float) h * 45.0f / 100.0f, 0.1f));
    g.drawText ("16", 0, 0, e, h, juce::Justification::centred, true);
    g.drawText ("32", w - e, 0, e, h, juce::Justification::centred, true);
}

juce::Rectangle<int> VLSequenceLengthSwitch::indicatorBounds (int length) const
{
    const int w = getWidth(), h = getHeight();
    const int c = juce::jmin ((int) ((float) w * 50.0f / 100.0f), w);
    const int d = (int) ((float) h * 10.0f / 100.0f);

    // Example: w 100, h 30 gives an inset of 3. Length 16 puts the indicator at x 3, 44 wide, and
    // 32 puts it at x 53.
    return { length == 16 ? d : d + w - c, d, juce::jmax (0, c - 2 * d), juce::jmax (0, h - 2 * d) };
}

void VLSequenceLengthSwitch::resized()
{
    // A new size places the indicator at once, ending a slide on its way.
    juce::Desktop::getInstance().getAnimator().cancelAnimation (indicator.get(), true);
    indicator->setBounds (indicatorBounds (manager.sequenceLength));
}

void VLSequenceLengthSwitch::sequenceLengthChanged (uint8_t length)
{
    // The slide takes slideMs and ends on the bounds for the new length, from wherever the
    // indicator is.
    juce::Desktop::getInstance().getAnimator().animateComponent (indicator.get(), indicatorBounds (length), 1.0f,
                                                                 slideMs, true, 0.0, 0.0);
}
