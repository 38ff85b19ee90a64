/*
 * Builds a small panel with a text field and a Set button for typing a tempo. Return in the field
 * clicks Set. Set reads the number at the start of the text and hands it to onTempoEntered only
 * when it is finite. Set then clicks the hidden close button in every case, so a mistyped entry
 * still closes the panel.
 */
#include "VLTempoPanel.h"

#include <cmath>

#include "look/VLColours.h"
#include "look/VLFonts.h"

VLTempoPanel::VLTempoPanel (VLManager& m) : manager (m)
{
    tempoEditor = std::make_unique<juce::TextEditor>();
    tempoEditor->setJustification (juce::Justification::centred);
    tempoEditor->setColour (juce::TextEditor::backgroundColourId, VLColours::editorBackground);
    tempoEditor->setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    tempoEditor->setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    tempoEditor->setColour (juce::TextEditor::textColourId, VLColours::whiteText);
    tempoEditor->setColour (juce::CaretComponent::caretColourId, VLColours::whiteText);
    // Return goes through the button, so both ways of confirming run setClicked.
    tempoEditor->onReturnKey = [this] { setButton->triggerClick(); };
    addAndMakeVisible (*tempoEditor);

    setButton = std::make_unique<juce::TextButton> ("Set");
    setButton->setLookAndFeel (&textButtonLAF);
    setButton->onClick = [this] { setClicked(); };
    addAndMakeVisible (*setButton);

    closeButton = std::make_unique<juce::DrawableButton> (juce::String(), juce::DrawableButton::ImageFitted);
    // Added hidden, so it can only be clicked from code, as setClicked does.
    addChildComponent (*closeButton);
}

VLTempoPanel::~VLTempoPanel()
{
    // The children go before the look they use.
    tempoEditor.reset();
    setButton.reset();
    closeButton.reset();
}

std::optional<double> VLTempoPanel::typedTempo (const juce::String& text)
{
    const auto start = text.getCharPointer().findEndOfWhitespace();
    auto end = start;
    // readDoubleValue moves end past the characters it consumed, so end still equal to start means
    // no number was read.
    const auto value = juce::CharacterFunctions::readDoubleValue (end);

    // The framework reads text without a number as 0, and "nan" or "inf" as numbers that no
    // slider can show: a mistyped tempo must change nothing.
    if (end == start || ! std::isfinite (value))
        return {};

    return value;
}

void VLTempoPanel::setClicked()
{
    if (const auto bpm = typedTempo (tempoEditor->getText()); bpm.has_value() && onTempoEntered)
        onTempoEntered (*bpm);

    // Runs even when the text held no tempo, so the panel closes either way.
    closeButton->triggerClick();
}

void VLTempoPanel::paint (juce::Graphics& g)
{
    g.setColour (VLColours::controlBackground);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), (float) getWidth() * 0.02f);
}

void VLTempoPanel::resized()
{
    const auto W = (float) getWidth(), H = (float) getHeight();
    // Margins are 20% of the width on each side and 10% of the height top and bottom; for example,
    // a 200×100 panel gives mx 40, my 10, pad 5 and a 120×80 content area.
    const int mx = (int) (W * 0.2f), my = (int) (H * 0.1f), pad = (int) (H * 0.05f);
    const int cw = juce::jmax (0, getWidth() - 2 * mx), ch = juce::jmax (0, getHeight() - 2 * my);
    // The editor row is 40% of the height, capped at the content height; at 100 high, rh is 40 and
    // the editor is 30 tall at y 15.
    const int rh = juce::jmin ((int) (H * 0.4f), ch);

    tempoEditor->setBounds (mx, my + pad, cw, juce::jmax (0, rh - 2 * pad));

    const auto font = VLFonts::wavehausBold ((float) tempoEditor->getHeight() * 0.53f, 0.1f);
    tempoEditor->setFont (font);
    tempoEditor->applyFontToAllText (font);
    const auto border = tempoEditor->getBorder();
    // The left indent is fixed at 4. The top indent centres one line of the font inside the
    // editor's height, less its border.
    tempoEditor->setIndents (4, (int) (((float) tempoEditor->getHeight() - font.getHeight()
                                        - (float) border.getTopAndBottom()) * 0.5f));

    const int g = (int) (H * 0.08f);
    // Set fills what is left below a gap of 8% of the height; in the 200×100 example it is 80 - 40
    // - 16 = 24 tall at y 58.
    setButton->setBounds (mx, my + rh + g, cw, juce::jmax (0, ch - rh - 2 * g));
}
