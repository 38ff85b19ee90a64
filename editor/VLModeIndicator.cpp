/*
 * Paints a pill of the accent gradient over the full bounds.
 */
#include "VLModeIndicator.h"

#include "look/VLLookDrawing.h"

VLModeIndicator::VLModeIndicator() = default;

VLModeIndicator::~VLModeIndicator()
{
    // A slide still running must not outlive the indicator.
    juce::Desktop::getInstance().getAnimator().cancelAnimation (this, false);
}

void VLModeIndicator::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    g.setGradientFill (VLLookDrawing::accentGradient (bounds.getWidth()));
    // A radius of half the height makes both ends round.
    g.fillRoundedRectangle (bounds, bounds.getHeight() * 0.5f);
}
