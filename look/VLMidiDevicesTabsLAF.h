#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The samples panel's "Factory" and "User" tabs and the standalone settings' MIDI device tabs:
// wide tabs with rounded tops, a little apart, the front one solid and the others dimmed,
// over no bar background of their own.
class VLMidiDevicesTabsLAF : public juce::LookAndFeel_V4
{
public:
    VLMidiDevicesTabsLAF();
    ~VLMidiDevicesTabsLAF() override;

    int getTabButtonOverlap (int tabDepth) override;
    int getTabButtonBestWidth (juce::TabBarButton&, int tabDepth) override;
    void drawTabButton (juce::TabBarButton&, juce::Graphics&, bool isMouseOver, bool isMouseDown) override;
    juce::Font getTabButtonFont (juce::TabBarButton&, float height) override;
    void drawTabbedButtonBarBackground (juce::TabbedButtonBar&, juce::Graphics&) override;
    void drawTabAreaBehindFrontButton (juce::TabbedButtonBar&, juce::Graphics&, int w, int h) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLMidiDevicesTabsLAF)
};
