#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "engine/VLPlayhead.h"

// One fast-preset slot of the bottom bar: "1" to "16" for a slot that holds a preset, "+" for an
// empty one. The loaded slot pulses with the beat; a slot flashes white after a long-press save.
class VLPresetButton : public juce::TextButton, private juce::Timer
{
public:
    explicit VLPresetButton (const VLPlayhead* playhead);
    ~VLPresetButton() override;

    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;
    void buttonStateChanged() override;

    // Starts the flash, which fades out in about 250 ms.
    void flash();

    // Labels the button for the preset name its slot holds ("" for an empty slot).
    void showPreset (int slot, const juce::String& name);
    bool isEmptySlot() const { return presetName.isEmpty(); }

    // The preset the button shows, "" for "+": a press acts on it, whatever the file holds by then.
    juce::String presetName;

    const VLPlayhead* playhead;
    juce::Colour pulseColour;
    juce::ColourGradient pulseGradient;
    float flashLevel = 0.0f;
    juce::ColourGradient flashGradient;
    juce::Colour flashColour;

private:
    void timerCallback() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLPresetButton)
};
