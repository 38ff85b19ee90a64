#pragma once

#include "VLComboFamilyLAF.h"

// The fast-slot box of every row of the presets list ("-" or a slot "1" to "16"): it shows the
// accent gradient while the preset sits on a slot.
class VLFastPresetComboLAF : public VLComboFamilyLAF
{
public:
    VLFastPresetComboLAF();
    ~VLFastPresetComboLAF() override;

protected:
    // The first item, "-", means no slot.
    bool isAccented (juce::ComboBox&) const override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLFastPresetComboLAF)
};
