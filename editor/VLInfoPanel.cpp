/*
 * Draws the about panel from proportions of its size. A version line goes in the top band, and
 * below it an inner box is filled row by row from the credit table. The layout places a full-size
 * transparent button under a link button that covers the box's bottom band. Every height and font
 * size is a percentage of the panel height, so the layout scales with the panel.
 */
#include "VLInfoPanel.h"

#include "VLKeyFocus.h"
#include "look/VLColours.h"
#include "look/VLFonts.h"

namespace
{
    const juce::String webAddress ("https://velmorashen.example/");

    struct CreditRow
    {
        float height;        // share of the panel height
        float fontHeight;    // share of the panel height; 0 for a gap
        bool heading;        // the grey of the headings, else white
        const char* text;
    };

    // From the top of the inner box down. The names are the project's own roles.
    const CreditRow creditRows[] = {
        { 6.0f, 0.0f, false, "" },
        { 4.0f, 3.0f, true, "Developers" },
        { 5.5f, 3.5f, false, "Korvanti Engine Team" },
        { 5.5f, 3.5f, false, "Korvanti Interface Team" },
        { 5.0f, 0.0f, false, "" },
        { 5.5f, 3.0f, true, "UI + Visual Design" },
        { 5.5f, 3.5f, false, "Velmorashen Design Studio" },
        { 5.5f, 3.5f, false, "Velmorashen Sound Lab" },
        { 5.0f, 0.0f, false, "" },
        { 4.0f, 3.0f, true, "Administrative Assistant" },
        { 5.5f, 3.5f, false, "Velmorashen Studio Office" },
        { 3.0f, 0.0f, false, "" },
        { 5.5f, 3.5f, false, "Special thanks to all Beta testers!" },
        { 5.0f, 0.0f, false, "" },
        { 4.0f, 2.8f, true, "Korvanti is made by Velmorashen." },
        { 3.0f, 2.8f, true, "velmorashen.example" },
    };
}

VLInfoPanel::TransparentButton::TransparentButton() : juce::Button ({})
{
}

VLInfoPanel::TransparentButton::~TransparentButton() = default;

void VLInfoPanel::TransparentButton::paintButton (juce::Graphics&, bool, bool)
{
}

VLInfoPanel::VLInfoPanel()
{
    transparentButton = std::make_unique<TransparentButton>();
    addAndMakeVisible (*transparentButton);
    // Above the transparent button: a click on the address opens it, anywhere else closes.
    linkButton = std::make_unique<juce::HyperlinkButton> ("", juce::URL (webAddress));
    addAndMakeVisible (*linkButton);

    // Called after both buttons are added, since keepAway reaches only the children present at the
    // call.
    VLKeyFocus::keepAway (*this);
}

VLInfoPanel::~VLInfoPanel() = default;

void VLInfoPanel::paint (juce::Graphics& g)
{
    const auto W = (float) getWidth(), H = (float) getHeight();
    // percentOfH(4) on a 500-pixel panel gives 20 pixels.
    const auto percentOfH = [H] (float k) { return H * k * 0.01f; };

    g.setColour (VLColours::controlBackground);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), W * 0.01f);

    const auto drawLine = [&g] (const juce::String& text, juce::Rectangle<float> area, juce::Colour colour, float height)
    {
        g.setColour (colour);
        g.setFont (VLFonts::wavehausBook (height, 0.1f));
        g.drawText (text, area, juce::Justification::centred, true);
    };

    // The top band is 15.6% of the height, for example 78 of 500 pixels. The version line sits in
    // it below a 1% margin.
    const auto hb = juce::jmin (H, percentOfH (15.6f));
    drawLine ("Korvanti Version " + juce::String (JucePlugin_VersionString),
              { 0.0f, percentOfH (1.0f), W, juce::jmax (0.0f, hb - percentOfH (1.0f)) }, VLColours::whiteText,
              percentOfH (4.0f));

    // The margin m is 1.6% of the width, for example 12.8 pixels at 800; resized uses the same
    // figure for the link's band.
    const auto m = W * 0.016f;
    auto box = juce::Rectangle<float> (m, hb, juce::jmax (0.0f, W - 2.0f * m), juce::jmax (0.0f, H - hb - m));
    g.setColour (VLColours::editorBackground);
    g.fillRoundedRectangle (box, W * 0.01f);

    // The rows ask for 77.5% of the height in all. Each row gets at most what is left of the box,
    // so in a shorter box the last rows get zero height.
    for (const auto& row : creditRows)
    {
        const auto area = box.removeFromTop (juce::jmin (percentOfH (row.height), box.getHeight()));

        // A row whose font height is 0 only takes up space.
        if (row.fontHeight > 0.0f)
            drawLine (row.text, area, row.heading ? VLColours::creditsGrayText : VLColours::whiteText,
                      percentOfH (row.fontHeight));
    }
}

void VLInfoPanel::resized()
{
    transparentButton->setBounds (getLocalBounds());

    // The bottom band of the inner box, where the address is drawn.
    const int m = (int) ((float) getWidth() * 0.016f);
    // The band is 8% of the height, capped at what lies above the margin. For example, H = 500 and
    // W = 800 give m = 12 and b = 40, so the link spans y 448..488.
    const int b = juce::jmin ((int) ((float) getHeight() * 0.08f), getHeight() - m);
    linkButton->setBounds (m, getHeight() - m - b, juce::jmax (0, getWidth() - 2 * m), b);
}
