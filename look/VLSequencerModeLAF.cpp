/*
 * Draws only the button's label, white and bold, fitted on one line.
 */
#include "VLSequencerModeLAF.h"

#include "VLColours.h"
#include "VLFonts.h"

VLSequencerModeLAF::VLSequencerModeLAF() = default;
VLSequencerModeLAF::~VLSequencerModeLAF() = default;

void VLSequencerModeLAF::drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool)
{
}

void VLSequencerModeLAF::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto width = button.getWidth(), height = button.getHeight();

    // Taken directly, not through getTextButtonFont: the label's size is the look's own.
    g.setFont (VLFonts::wavehausBold (static_cast<float> (height) * 0.38f, 0.1f));
    g.setColour (VLColours::whiteText);
    // The box starts 2 % in but keeps the full width, so the centred text sits about 1 % right of
    // the middle: on a 200 px button the box runs 4 to 204, centre 104.
    g.drawFittedText (button.getButtonText(), static_cast<int> (static_cast<float> (width) * 0.02f), 0, width, height,
                      juce::Justification::centred, 1, 0.8f);
}
