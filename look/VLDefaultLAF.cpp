#include "VLDefaultLAF.h"

#include "VLColours.h"
#include "VLFonts.h"
#include "VLLookDrawing.h"

namespace
{
    // Every editor of the process owns one of these looks; all of them draw alike.
    juce::Array<VLDefaultLAF*>& livingLooks()
    {
        static juce::Array<VLDefaultLAF*> looks;
        return looks;
    }
}

VLDefaultLAF::VLDefaultLAF()
    : juce::LookAndFeel_V4 (juce::LookAndFeel_V4::getDarkColourScheme())
{
    // Only the scheme entry changes: the colour ids keep what the dark scheme gave them.
    getCurrentColourScheme().setUIColour (juce::LookAndFeel_V4::ColourScheme::widgetBackground,
                                          VLColours::editorBackground);
    livingLooks().add (this);
}

VLDefaultLAF::~VLDefaultLAF()
{
    livingLooks().removeFirstMatchingValue (this);

    // Another editor may have installed its own look since; that one must stay. If this one is
    // still the default, hand over to a look that outlives it, so open editors keep their look.
    if (&juce::LookAndFeel::getDefaultLookAndFeel() == this)
        juce::LookAndFeel::setDefaultLookAndFeel (livingLooks().isEmpty() ? nullptr : livingLooks().getLast());
}

void VLDefaultLAF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                         bool, bool shouldDrawButtonAsDown)
{
    const auto bounds = button.getLocalBounds().toFloat();

    if (shouldDrawButtonAsDown || button.getToggleState())
        g.setGradientFill (VLLookDrawing::accentGradient (bounds.getWidth()));
    else
        g.setColour (VLColours::editorBackground);

    g.fillRoundedRectangle (bounds, bounds.getHeight() * 0.5f);
}

juce::Font VLDefaultLAF::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    return VLFonts::wavehausBold (static_cast<float> (buttonHeight) * 0.45f, 0.1f);
}

void VLDefaultLAF::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool shouldDrawButtonAsDown)
{
    // Through the virtual call, so a look derived from this one keeps its own font.
    g.setFont (getTextButtonFont (button, button.getHeight()));
    g.setColour (shouldDrawButtonAsDown || button.getToggleState() ? VLColours::whiteText : VLColours::greyText);
    g.drawText (button.getButtonText(), button.getLocalBounds(), juce::Justification::centred, false);
}

void VLDefaultLAF::drawProgressBar (juce::Graphics& g, juce::ProgressBar&, int width, int height,
                                    double progress, const juce::String&)
{
    const auto w = static_cast<float> (width);
    const auto h = static_cast<float> (height);

    juce::Path track;
    track.addRoundedRectangle (0.0f, 0.0f, w, h, h * 0.5f);

    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (track);
    g.setColour (VLColours::sliderInactive);
    g.fillAll();

    // Negative means indeterminate: the track alone. The clamp keeps NaN and huge values finite.
    const auto filled = static_cast<float> (juce::jlimit (0.0, static_cast<double> (width), progress * width));

    if (filled > 0.0f)
    {
        g.setGradientFill (VLLookDrawing::accentGradient (w));
        g.fillRect (juce::Rectangle<float> (0.0f, 0.0f, filled, h));
    }
}

void VLDefaultLAF::fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    g.setColour (editor.findColour (juce::TextEditor::backgroundColourId));
    g.fillRoundedRectangle (0.0f, 0.0f, static_cast<float> (width), static_cast<float> (height),
                            static_cast<float> (width) * 0.01f);
}

void VLDefaultLAF::drawDocumentWindowTitleBar (juce::DocumentWindow& window, juce::Graphics& g, int width, int height,
                                               int titleSpaceX, int titleSpaceWidth, const juce::Image*,
                                               bool drawTitleTextOnLeft)
{
    if (width <= 0 || height <= 0)
        return;

    g.setColour (VLColours::editorBackground);
    g.fillAll();

    const auto font = VLFonts::wavehausBook (static_cast<float> (height) * 0.7f, 0.1f);
    g.setFont (font);

    const auto name = window.getName();
    const auto textWidth = juce::jmin (titleSpaceWidth, static_cast<int> (std::ceil (font.getStringWidthFloat (name))));

    auto textX = titleSpaceX;

    if (! drawTitleTextOnLeft)
        textX = juce::jmax (titleSpaceX, (width - textWidth) / 2);

    if (textX + textWidth > titleSpaceX + titleSpaceWidth)
        textX = titleSpaceX + titleSpaceWidth - textWidth;

    g.setColour (window.isActiveWindow() ? VLColours::whiteText : VLColours::greyText);
    g.drawText (name, textX, 0, textWidth, height, juce::Justification::centredLeft, true);
}

int VLDefaultLAF::getTabButtonOverlap (int tabDepth)
{
    return VLLookDrawing::tabOverlap (tabDepth);
}

int VLDefaultLAF::getTabButtonBestWidth (juce::TabBarButton&, int tabDepth)
{
    return 3 * tabDepth;
}

void VLDefaultLAF::drawTabButton (juce::TabBarButton& button, juce::Graphics& g, bool, bool)
{
    VLLookDrawing::drawTab (g, button, button.isFrontTab() ? VLColours::editorBackground : VLColours::inactiveTab);
}
