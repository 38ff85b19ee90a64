#include "VLMidiMappingComboLAF.h"

#include "VLColours.h"

VLMidiMappingComboLAF::VLMidiMappingComboLAF()
    : VLComboFamilyLAF ({ VLColours::controlBackground,
                          0.9f,  // entry text at 90 % of the entry's height
                          false, // entries centred
                          false, // always rounded
                          0.0f,  // no chevron
                          0.0f,  // label over the whole box
                          0.0f,
                          0.85f, // label text at 85 % of the height
                          true })   // label centred
{
}

VLMidiMappingComboLAF::~VLMidiMappingComboLAF() = default;

bool VLMidiMappingComboLAF::isAccented (juce::ComboBox& box) const
{
    return box.getItemText (box.getSelectedItemIndex()) != "-";
}

juce::PopupMenu::Options VLMidiMappingComboLAF::getOptionsForComboBoxPopupMenu (juce::ComboBox& box, juce::Label& label)
{
    // 129 entries: columns keep the menu on the screen; no entry is scrolled into view.
    return juce::PopupMenu::Options().withTargetComponent (&box)
                                     .withMinimumWidth (box.getWidth())
                                     .withMaximumNumColumns (4)
                                     .withStandardItemHeight (label.getHeight());
}
