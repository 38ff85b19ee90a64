/*
 * Paints the undo button as a pill in the editor's background colour, then draws the undo image
 * inset inside it, using the pressed image while the button is held down.
 */
#include "VLundoButtonLAF.h"

#include "VLColours.h"
#include "VLImages.h"
#include "VLLookDrawing.h"

VLundoButtonLAF::VLundoButtonLAF() = default;
VLundoButtonLAF::~VLundoButtonLAF() = default;

void VLundoButtonLAF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool,
                                            bool shouldDrawButtonAsDown)
{
    const auto w = static_cast<float> (button.getWidth()), h = static_cast<float> (button.getHeight());

    g.setColour (VLColours::editorBackground);
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, h * 0.5f);

    const auto& images = VLImages::images();
    // The image is inset by a quarter of the height on every side, and jmax stops its size going
    // negative. For an 80 x 32 button, e = 8, so the image fills 64 x 16 at (8, 8).
    const auto e = h * 0.25f;
    VLLookDrawing::drawImage (g, shouldDrawButtonAsDown ? *images.undoOn : *images.undoOff,
                              { e, e, juce::jmax (0.0f, w - 2.0f * e), juce::jmax (0.0f, h - 2.0f * e) });
}
