/*
 * A slot button painted as a rounded square, coloured by its pressed, empty and toggled states.
 * One 10 ms timer drives two effects: a white flash that fades after a save, and, while the button
 * is toggled on, a pulse between the two gradient colours that follows the playhead's beat phase.
 * The timer runs while either effect is active and stops once the flash has faded and the button
 * is off.
 */
#include "VLPresetButton.h"

#include <cmath>

#include "look/VLColours.h"
#include "look/VLFonts.h"

namespace
{
    constexpr int tickMs = 10;
    // The flash level falls 0.04 per 10 ms tick, so a full flash fades in about 25 ticks, roughly
    // a quarter of a second.
    constexpr float flashStep = 0.04f;

    juce::ColourGradient ramp (juce::Colour from, juce::Colour to)
    {
        // Used only through getColourAtPosition with positions 0 to 1: 0 gives `from` and 1 gives
        // `to`.
        return { from, 0.0f, 0.0f, to, 1.0f, 0.0f, false };
    }
}

// A null playhead means no pulse: the toggled colour stays gradientRight.
VLPresetButton::VLPresetButton (const VLPlayhead* p)
    : playhead (p),
      pulseColour (VLColours::gradientRight),
      pulseGradient (ramp (VLColours::gradientLeft, VLColours::gradientRight)),
      flashGradient (ramp (juce::Colours::transparentBlack, VLColours::whiteText)),
      flashColour (juce::Colours::transparentBlack)
{
}

VLPresetButton::~VLPresetButton()
{
    stopTimer();
}

void VLPresetButton::flash()
{
    // A new flash starts from full white even in the middle of a fade. The timer is started only
    // when idle, so its timing is not reset.
    flashLevel = 1.0f;

    if (! isTimerRunning())
        startTimer (tickMs);
}

void VLPresetButton::showPreset (int slot, const juce::String& name)
{
    presetName = name;
    // Example: slot 0 with a name shows "1", and slot 0 without a name shows "+".
    const auto label = name.isNotEmpty() ? juce::String (slot + 1) : juce::String ("+");

    // The text is set only when it changes.
    if (getButtonText() != label)
        setButtonText (label);
}

void VLPresetButton::paintButton (juce::Graphics& g, bool, bool down)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    const bool empty = isEmptySlot();
    const bool on = getToggleState();

    // Pressed wins over empty, and empty wins over toggled on.
    juce::Colour fill = down ? VLColours::gradientLeft
                      : empty ? VLColours::controlBackground
                      : on ? pulseColour
                           : VLColours::selectedControl;

    const juce::Rectangle<float> body (0.0f, 0.0f, w, h);
    g.setColour (fill);
    g.fillRoundedRectangle (body, w * 0.2f);

    if (flashColour.getAlpha() != 0)
    {
        g.setColour (flashColour);
        g.fillRoundedRectangle (body, w * 0.2f);
    }

    // Empty slots get a smaller font for the "+" than numbered slots get for their digits.
    g.setFont (VLFonts::wavehausBold (h * (empty ? 0.37f : 0.48f), 0.1f));
    g.setColour (empty ? VLColours::selectedControl : on ? VLColours::whiteText : VLColours::controlBackground);
    // withX moves the left edge in by 2.5 % of the width but keeps the width, so the text is
    // nudged right.
    g.drawText (getButtonText(), body.withX (w * 0.025f), juce::Justification::centred, true);
}

void VLPresetButton::buttonStateChanged()
{
    // When off, the timer stops unless a flash is still fading, and the pulse colour goes back to
    // its resting value. When on, the timer is made sure to run, for the pulse.
    if (! getToggleState())
    {
        if (flashLevel <= 0.0f)
            stopTimer();

        pulseColour = VLColours::gradientRight;
    }
    else if (! isTimerRunning())
    {
        startTimer (tickMs);
    }
}

void VLPresetButton::timerCallback()
{
    if (flashLevel > 0.0f)
    {
        // A level of 1 picks opaque white; lower levels blend toward transparent.
        flashColour = flashGradient.getColourAtPosition ((double) flashLevel);
        flashLevel -= flashStep;
    }
    else
    {
        // Once the flash is done, the overlay is cleared. The timer keeps running only if the
        // pulse still needs it.
        flashColour = juce::Colours::transparentBlack;

        if (! getToggleState())
            stopTimer();
    }

    if (getToggleState() && playhead != nullptr)
        pulseColour = pulseGradient.getColourAtPosition (std::sin (juce::MathConstants<double>::pi * playhead->beatPhase));

    repaint();
}
