#include "VLBottomPanel.h"

#include "editor/VLStandIn.h"

VLBottomPanel::VLBottomPanel (VLManager& m) : manager (m)
{
}

VLBottomPanel::~VLBottomPanel() = default;

void VLBottomPanel::paint (juce::Graphics& g)
{
    VLStandIn::paint (g, getLocalBounds().toFloat().reduced (4.0f), "Fast presets");
}

void VLBottomPanel::assignedFastPresetChanged (int32_t, int32_t)
{
}
