#include "VLFastPresetComboLAF.h"

#include "VLColours.h"

VLFastPresetComboLAF::VLFastPresetComboLAF()
    : VLComboFamilyLAF ({ VLColours::controlBackground,
                          0.9f,  // entry text at 90 % of the entry's height
                          false, // entries centred
                          true,  // square bottom while open
                          0.0f,  // no chevron
                          0.0f,  // label over the whole box
                          0.0f,
                          0.85f, // label text at 85 % of the height
                          true })   // label centred
{
}

VLFastPresetComboLAF::~VLFastPresetComboLAF() = default;

bool VLFastPresetComboLAF::isAccented (juce::ComboBox& box) const
{
    return box.getSelectedItemIndex() > 0;
}
