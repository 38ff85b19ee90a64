#pragma once

#include "VLComboFamilyLAF.h"

// The settings panel's "MIDI CC Channel" and "Plugin MIDI Output" boxes and the standalone
// application's "Audio Device" box, whose menu groups the devices under their types' headings.
class VLComboBoxLAF : public VLComboFamilyLAF
{
public:
    VLComboBoxLAF();
    ~VLComboBoxLAF() override;

    void drawPopupMenuSectionHeader (juce::Graphics&, const juce::Rectangle<int>& area,
                                     const juce::String& sectionName) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLComboBoxLAF)
};
