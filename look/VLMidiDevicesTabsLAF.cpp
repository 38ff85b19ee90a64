/*
 * Tab look for the MIDI devices bar: tabs are spaced apart by the shared overlap, four depths
 * wide, and drawn by the shared tab painter, with nothing behind them.
 */
#include "VLMidiDevicesTabsLAF.h"

#include "VLColours.h"
#include "VLFonts.h"
#include "VLLookDrawing.h"

VLMidiDevicesTabsLAF::VLMidiDevicesTabsLAF() = default;
VLMidiDevicesTabsLAF::~VLMidiDevicesTabsLAF() = default;

int VLMidiDevicesTabsLAF::getTabButtonOverlap (int tabDepth)
{
    return VLLookDrawing::tabOverlap (tabDepth);
}

int VLMidiDevicesTabsLAF::getTabButtonBestWidth (juce::TabBarButton&, int tabDepth)
{
    // Depth 30 gives a 120-pixel tab, whatever its text.
    return 4 * tabDepth;
}

void VLMidiDevicesTabsLAF::drawTabButton (juce::TabBarButton& button, juce::Graphics& g, bool, bool)
{
    // Back tabs use the editor colour at alpha 0x99, about 60 % opaque.
    VLLookDrawing::drawTab (g, button, button.isFrontTab() ? VLColours::editorBackground
                                                           : VLColours::editorBackground.withAlpha (static_cast<juce::uint8> (0x99)));
}

juce::Font VLMidiDevicesTabsLAF::getTabButtonFont (juce::TabBarButton&, float height)
{
    return VLFonts::wavehausBold (height * 0.25f, 0.1f);
}

void VLMidiDevicesTabsLAF::drawTabbedButtonBarBackground (juce::TabbedButtonBar&, juce::Graphics&)
{
}

void VLMidiDevicesTabsLAF::drawTabAreaBehindFrontButton (juce::TabbedButtonBar&, juce::Graphics&, int, int)
{
}
