#include "VLSequencerPanel.h"

#include "VLStandIn.h"

VLSequencerPanel::VLSequencerPanel (VLManager& m) : manager (m)
{
}

VLSequencerPanel::~VLSequencerPanel() = default;

void VLSequencerPanel::paint (juce::Graphics& g)
{
    VLStandIn::paint (g, getLocalBounds().toFloat().reduced (4.0f), "Sequencer");
}
