/*
 * Declares the process-wide icon set: painters call images() and read one of the const pointer
 * members, which the private constructor fills from embedded SVG data before the instance is
 * handed out.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The interface's icons, each parsed once from its embedded SVG and shared by every editor of
// the process. Painters draw or copy them and never change them. Released with the framework's
// GUI (DeletedAtShutdown), since drawables are components; a restarted framework parses again.
class VLImages final : private juce::DeletedAtShutdown
{
public:
    using Ptr = std::unique_ptr<const juce::Drawable>;

    ~VLImages() override;

    // The only way in; it builds the set on first use.
    static VLImages& images();

    // false: after the shutdown deletion, a later getInstance builds a new set rather than
    // refusing.
    JUCE_DECLARE_SINGLETON (VLImages, false)

    const Ptr erase;
    const Ptr eraseDown;
    const Ptr drag;
    const Ptr sample;
    const Ptr dice;
    const Ptr diceDown;
    const Ptr diceMiniActive;
    const Ptr diceMiniInactive;
    const Ptr diceMiniBlink;
    const Ptr diceDecInactive;
    const Ptr diceDecActive;
    const Ptr diceIncInactive;
    const Ptr diceIncActive;
    const Ptr infinityActive;
    const Ptr infinityInactive;
    const Ptr lockDiceActive;
    const Ptr lockDiceInactive;
    const Ptr logo;
    const Ptr metronome;
    const Ptr play;
    const Ptr resetDice;
    const Ptr resetDiceDown;
    const Ptr stepperDec;
    const Ptr stepperDecDown;
    const Ptr stepperInc;
    const Ptr stepperIncDown;
    const Ptr steps;
    const Ptr save;
    const Ptr saveDown;
    const Ptr settings;
    const Ptr settingsDown;
    const Ptr close;
    const Ptr closeDown;
    const Ptr collapseActive;
    const Ptr collapseInactive;
    const Ptr sequencerStepperInc;
    const Ptr sequencerStepperDec;
    const Ptr remove;
    const Ptr removeDown;
    const Ptr listArrow;
    const Ptr samplesPanel;
    const Ptr back;
    const Ptr backDown;
    const Ptr samplePlay;
    const Ptr samplePlayDown;
    const Ptr leftActive;
    const Ptr leftInactive;
    const Ptr rightActive;
    const Ptr rightInactive;
    const Ptr dragMidiInactive;
    const Ptr dragMidiDefault;
    const Ptr diceGlobalBG;
    const Ptr diceMiniBG;
    const Ptr undoOff;
    const Ptr undoOn;
    const Ptr midiExport;
    const Ptr midiExportDown;
    const Ptr shiftPatternLeft;
    const Ptr shiftPatternLeftPressed;
    const Ptr shiftPatternRight;
    const Ptr shiftPatternRightPressed;
    const Ptr importSampleArrow;
    const Ptr closeKitPanel;

private:
    // Private, so only the singleton machinery constructs it; members are built in declaration
    // order, and a new icon declared above needs its own parse entry in the constructor's list.
    VLImages();

    // Never returns null.
    static Ptr parse (const char* data, int size);

    JUCE_DECLARE_NON_COPYABLE (VLImages)
};
