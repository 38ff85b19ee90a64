#include "VLQuantizationComboLAF.h"

#include "VLColours.h"

VLQuantizationComboLAF::VLQuantizationComboLAF()
    : VLComboFamilyLAF ({ VLColours::controlBackground,
                          0.4f,  // entry text at 40 % of the entry's height
                          false, // entries centred
                          true,  // square bottom while open
                          0.4f,  // chevron centred in the last 40 % of the width
                          0.16f, // label from 16 % of the width
                          0.4f,  // over 60 % of the rest
                          0.39f, // label text at 39 % of the height
                          false })  // justification as the box has it
{
}

VLQuantizationComboLAF::~VLQuantizationComboLAF() = default;
