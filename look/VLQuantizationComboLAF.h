#pragma once

#include "VLComboFamilyLAF.h"

// The control panel's quantization box and its menu of note lengths: a dark pill with the
// note length left of centre and a chevron at its right.
class VLQuantizationComboLAF : public VLComboFamilyLAF
{
public:
    VLQuantizationComboLAF();
    ~VLQuantizationComboLAF() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLQuantizationComboLAF)
};
