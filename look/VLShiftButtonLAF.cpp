/*
 * Paints a semi-transparent rounded plate with a chevron image chosen by the look's side and the
 * pressed state; drawable buttons take the same path.
 */
#include "VLShiftButtonLAF.h"

#include "VLColours.h"
#include "VLImages.h"
#include "VLLookDrawing.h"

VLShiftButtonLAF::VLShiftButtonLAF (bool left) : isLeft (left) {}

VLShiftButtonLAF::~VLShiftButtonLAF() = default;

void VLShiftButtonLAF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                             bool, bool shouldDrawButtonAsDown)
{
    const auto bounds = button.getLocalBounds().toFloat();

    // 0x99 is 153 of 255, about 60 % opaque.
    g.setColour (VLColours::editorBackground.withAlpha (static_cast<juce::uint8> (0x99)));
    g.fillRoundedRectangle (bounds, bounds.getWidth() * 0.08f);

    // A toggling button looks pressed for as long as it is on; any other only while held down.
    const auto pressed = button.getClickingTogglesState() ? button.getToggleState() : shouldDrawButtonAsDown;
    const auto& images = VLImages::images();
    const auto& image = isLeft ? (pressed ? images.shiftPatternLeftPressed : images.shiftPatternLeft)
                               : (pressed ? images.shiftPatternRightPressed : images.shiftPatternRight);

    // The image box is the plate shrunk by 35 % of the height on every side.
    VLLookDrawing::drawImage (g, *image, bounds.reduced (bounds.getHeight() * 0.35f));
}

void VLShiftButtonLAF::drawDrawableButton (juce::Graphics& g, juce::DrawableButton& button,
                                           bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    // The colour passed here is ignored by drawButtonBackground.
    drawButtonBackground (g, button, juce::Colours::transparentBlack, shouldDrawButtonAsHighlighted, shouldDrawButtonAsDown);
}
