#pragma once

#include <array>

#include <juce_gui_basics/juce_gui_basics.h>

#include "VLDiceStepper.h"
#include "VLModeIndicator.h"
#include "VLStepsStepper.h"
#include "engine/VLManager.h"
#include "look/VLSequencerModeLAF.h"

// The dice section of the control panel: one column per sequencer mode with a dice button
// that rolls that aspect and a mode button that chooses what the rows edit, and below them the
// current mode's range stepper (with the dense-steps stepper in density mode). Edits the
// selected track's dice, or all four tracks' with "ALL" selected, showing track 0's then.
class VLDicePanel : public juce::Component,
                    public VLManager::Listener,
                    public VLDice::Listener,
                    public VLDiceStepper::Listener,
                    public VLStepsStepper::Listener,
                    private juce::MultiTimer
{
public:
    // The pill behind the current mode button.
    using ModeIndicator = VLModeIndicator;

    explicit VLDicePanel (VLManager& manager);
    ~VLDicePanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    void sequencerModeChanged (VLSequencerMode mode) override;
    void selectedTrackChanged (uint8_t track) override;

    void stepsChanged (uint8_t track, const juce::Range<int>& range) override;
    void densityChanged (uint8_t track, const juce::Range<int>& range) override;
    void pitchChanged (uint8_t track, const juce::Range<int>& range) override;
    void volumeChanged (uint8_t track, const juce::Range<int>& range) override;
    void panChanged (uint8_t track, const juce::Range<int>& range) override;
    void denseStepsChanged (uint8_t track, uint8_t value) override;

    void maxChanged (VLSequencerMode mode, int value) override;
    void minChanged (VLSequencerMode mode, int value) override;
    void stepsChanged (unsigned char value) override;

    // Lights a dice button's overlay and fades it out over about 170 ms; a blink already
    // running for that mode goes on undisturbed.
    void blinkDice (uint8_t mode);
    // The steppers take the dice values of one track.
    void showDiceOf (const VLDice& dice);

    VLManager& manager;
    // Declared first: it outlives the buttons drawn with it.
    VLSequencerModeLAF modeLAF;
    std::array<juce::TextButton, numSequencerModes> modeButtons;
    std::array<juce::DrawableButton, numSequencerModes> diceButtons;
    std::array<std::unique_ptr<juce::Drawable>, numSequencerModes> blinkOverlays;
    std::array<VLDiceStepper, numSequencerModes> diceSteppers;
    ModeIndicator modeIndicator;
    VLStepsStepper stepsStepper;

private:
    void timerCallback (int timerId) override;
    void rollDice (VLSequencerMode aspect);
    // The selected track, or tracks 0 to 3 in order with "ALL" selected.
    template <typename Fn>
    void forSelectedTracks (Fn&& fn);
    // Whether a notification about this track is about the shown one.
    bool isShownTrack (uint8_t track) const;
    void showRange (VLSequencerMode aspect, uint8_t track, const juce::Range<int>& range);
    // Gives each selected track's dice range of an aspect the shape a stepper asks for and tells
    // that track's dice listeners when it changed.
    template <typename Reshape>
    void reshapeRanges (VLSequencerMode mode, Reshape&& reshape);
    juce::Rectangle<int> indicatorBounds (int mode) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLDicePanel)
};
