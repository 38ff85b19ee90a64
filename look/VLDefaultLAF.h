/*
 * Declares the default look's overrides: pill-shaped buttons that fill with the accent gradient
 * when pressed or toggled, a gradient progress bar, and title bars and tabs in the palette.
 * Constructing one registers it among the living looks. Destroying one that is the process default
 * passes that role to the most recently registered look still alive, or to none.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The look of every control without one of its own; the editor makes it the process-wide
// default while it lives.
class VLDefaultLAF : public juce::LookAndFeel_V4
{
public:
    VLDefaultLAF();
    ~VLDefaultLAF() override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void drawProgressBar (juce::Graphics&, juce::ProgressBar&, int width, int height,
                          double progress, const juce::String& textToShow) override;

    void fillTextEditorBackground (juce::Graphics&, int width, int height, juce::TextEditor&) override;

    void drawDocumentWindowTitleBar (juce::DocumentWindow&, juce::Graphics&, int width, int height,
                                     int titleSpaceX, int titleSpaceWidth, const juce::Image* icon,
                                     bool drawTitleTextOnLeft) override;

    int getTabButtonOverlap (int tabDepth) override;
    // Each tab is three times its depth wide.
    int getTabButtonBestWidth (juce::TabBarButton&, int tabDepth) override;
    void drawTabButton (juce::TabBarButton&, juce::Graphics&, bool isMouseOver, bool isMouseDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLDefaultLAF)
};
