#pragma once

#include "VLComboFamilyLAF.h"

// The controller box of each MIDI mapping row in the settings panel ("-" or "CC0" to "CC127"):
// it shows the accent gradient while the command has a controller, and lists the controllers
// in up to four columns.
class VLMidiMappingComboLAF : public VLComboFamilyLAF
{
public:
    VLMidiMappingComboLAF();
    ~VLMidiMappingComboLAF() override;

    juce::PopupMenu::Options getOptionsForComboBoxPopupMenu (juce::ComboBox&, juce::Label&) override;

protected:
    // Unmapped reads "-"; a box with nothing selected counts as mapped.
    bool isAccented (juce::ComboBox&) const override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLMidiMappingComboLAF)
};
