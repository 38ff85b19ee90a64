#include "VLComboBoxLAF.h"

#include "VLColours.h"

VLComboBoxLAF::VLComboBoxLAF()
    : VLComboFamilyLAF ({ VLColours::editorBackground,
                          0.5f,  // entry text at 50 % of the entry's height
                          true,  // entries on the left
                          true,  // square bottom while open
                          0.1f,  // chevron centred in the last 10 % of the width
                          0.1f,  // label from 10 % of the width
                          0.1f,  // over 90 % of the rest
                          0.45f, // label text at 45 % of the height
                          false })  // justification as the box has it
{
}

VLComboBoxLAF::~VLComboBoxLAF() = default;

void VLComboBoxLAF::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                const juce::String& sectionName)
{
    g.setColour (VLColours::greyText);
    g.setFont (popupMenuFontOfHeight (static_cast<float> (area.getHeight() - 2) * 0.4f));
    g.drawFittedText (sectionName, area.reduced (1), juce::Justification::centred, 1);
}
