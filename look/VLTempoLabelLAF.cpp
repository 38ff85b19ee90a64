/*
 * Draws a button as bare text: no background, and a bold font sized from the button's own height.
 */
#include "VLTempoLabelLAF.h"

#include "VLColours.h"
#include "VLFonts.h"
#include "VLLookDrawing.h"

VLTempoLabelLAF::VLTempoLabelLAF() = default;
VLTempoLabelLAF::~VLTempoLabelLAF() = default;

// Left empty, so no fill is drawn in any state.
void VLTempoLabelLAF::drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool)
{
}

juce::Font VLTempoLabelLAF::getTextButtonFont (juce::TextButton& button, int)
{
    // The label's own height, whatever the caller passes.
    return VLFonts::wavehausBold (static_cast<float> (button.getHeight()) * 0.4f, 0.1f);
}

void VLTempoLabelLAF::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool shouldDrawButtonAsDown)
{
    // Only the down flag picks grey; hovering keeps the white, and the text is laid over the whole
    // bounds.
    VLLookDrawing::drawButtonText (g, *this, button, shouldDrawButtonAsDown ? VLColours::greyText : VLColours::whiteText,
                                   button.getLocalBounds(), 0.0f);
}
