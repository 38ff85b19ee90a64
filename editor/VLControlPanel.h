#pragma once

#include <array>
#include <functional>

#include <juce_gui_basics/juce_gui_basics.h>

#include "VLDicePanel.h"
#include "VLInfinityButton.h"
#include "VLInfinityStepper.h"
#include "VLMidiExportButton.h"
#include "VLRangeBar.h"
#include "VLSampleButton.h"
#include "VLSampleHoverPopUp.h"
#include "VLSaveLoadKit.h"
#include "VLSequenceLengthSwitch.h"
#include "VLThumbnailView.h"
#include "VLWheelBurst.h"
#include "engine/VLManager.h"
#include "look/VLQuantizationComboLAF.h"
#include "look/VLShiftButtonLAF.h"
#include "look/VLShuffleSliderLAF.h"
#include "look/VLTrackSelectorLAF.h"
#include "look/VLVolumeSliderLAF.h"
#include "panels/VLDelayedCall.h"

// The strip between the header and the sequencer rows: which track the interface edits ("ALL"
// or one of four) and every per-track control that is not a step: sample buttons and kit box,
// the sequence length, the dice section, infinity, shuffle, quantization, volume and the
// pattern shifts. With "ALL" selected every edit goes to all four tracks and the controls show
// track 0. Message thread only.
class VLControlPanel : public juce::Component,
                       public juce::DragAndDropContainer,
                       public VLManager::Listener,
                       public juce::Button::Listener,
                       public VLSample::Listener,
                       public VLRangeBar::Listener,
                       public juce::ComboBox::Listener,
                       public juce::Slider::Listener,
                       public VLTrack::Listener,
                       public VLDice::Listener,
                       private juce::Timer
{
public:
    explicit VLControlPanel (VLManager& manager);
    ~VLControlPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // The lock toggle shows the current aspect's lock of the shown track, or with "ALL"
    // whether all four tracks have it.
    void updateLockState();

    void selectedTrackChanged (uint8_t track) override;
    void sequencerModeChanged (VLSequencerMode mode) override;
    void sequenceLengthChanged (uint8_t length) override;

    void buttonClicked (juce::Button* button) override;

    void fileLoadComplete (VLSample* sample, bool success, juce::String fileName) override;
    void fileCleared (VLSample* sample) override;

    void rangeMinAdjusted (uint8_t start) override;
    void rangeMaxAdjusted (uint8_t end) override;
    void rangeAdjusted (uint8_t start, uint8_t end) override;

    void comboBoxChanged (juce::ComboBox* box) override;
    void sliderValueChanged (juce::Slider* slider) override;
    void sliderDragStarted (juce::Slider* slider) override;
    void sliderDragEnded (juce::Slider* slider) override;

    void rangeChanged (uint8_t track, VLTrackRange range) override;
    void quantizationChanged (uint8_t track, VLNoteLength quantization) override;
    void shuffleChanged (uint8_t track, double shuffle) override;
    void volumeChanged (uint8_t track, double volume) override;
    using VLDice::Listener::volumeChanged;
    void infinityChanged (uint8_t track, bool infinity) override;
    void infinityTimesChanged (uint8_t track, uint8_t times) override;

    void lockStepsChanged (uint8_t track, bool locked) override;
    void lockDensityChanged (uint8_t track, bool locked) override;
    void lockPitchChanged (uint8_t track, bool locked) override;
    void lockVolumeChanged (uint8_t track, bool locked) override;
    void lockPanChanged (uint8_t track, bool locked) override;

    void patternRandomized (uint8_t track) override;
    void stepsRandomized (uint8_t track) override;
    void densityRandomized (uint8_t track) override;
    void pitchRandomized (uint8_t track) override;
    void volumeRandomized (uint8_t track) override;
    void panRandomized (uint8_t track) override;

    // What the volume label shows for a volume: the whole number (halves up) and "%".
    static juce::String volumeText (double volume);

    // Called with the file name when a track's sample fails to load; set by the editor.
    std::function<void (juce::String)> onSampleLoadError;
    VLManager& manager;

    // The looks come before the children drawn with them, so they outlive them.
    VLTrackSelectorLAF trackSelectorLAF;
    VLQuantizationComboLAF quantizationComboLAF;
    VLShiftButtonLAF shiftLeftLAF { true }, shiftRightLAF { false };
    VLShuffleSliderLAF shuffleSliderLAF;
    VLVolumeSliderLAF volumeSliderLAF;

    VLSequenceLengthSwitch sequenceLengthSwitch;
    std::array<juce::TextButton, VLManager::numTracks + 1> trackSelectorButtons;
    std::array<VLSampleButton, VLManager::numTracks> sampleButtons;
    juce::DrawableButton diceButton { "dice", juce::DrawableButton::ImageStretched };
    juce::DrawableButton lockButton { "lockDice", juce::DrawableButton::ImageFitted };
    juce::DrawableButton resetButton { "reset", juce::DrawableButton::ImageFitted };
    VLDicePanel dicePanel;
    VLRangeBar rangeBar;
    juce::TextButton shiftLeftButton, shiftRightButton;
    VLSaveLoadKit saveLoadKit;
    juce::Slider shuffleSlider, volumeSlider;
    juce::Label volumeLabel;
    juce::ComboBox quantizationBox;
    VLThumbnailView thumbnailView;
    VLInfinityButton infinityButton;
    VLInfinityStepper infinityStepper;
    VLMidiExportButton midiExportButton;
    VLSampleHoverPopUp sampleHoverPopUp;
    uint8_t hoveredSample = 0;
    float diceSize = 0.0f;
    juce::Rectangle<int> diceArea;

private:
    // The selected track, or tracks 0 to 3 in order with "ALL" selected.
    template <typename Fn>
    void forSelectedTracks (Fn&& fn);
    // Whether a notification about this track is about the shown one (track 0 for "ALL").
    bool isShownTrack (uint8_t track) const;
    VLTrack& shownTrack() const;
    // The controls take the values of a track, without telling anyone.
    void showTrack (const VLTrack& track);
    // The lock of an aspect, as a notification about a track reports it.
    void showLock (uint8_t track, VLSequencerMode aspect, bool locked);
    // The dice panel blinks an aspect's dice when the shown track rolled it.
    void blinkFor (uint8_t track, VLSequencerMode aspect);
    // The bar shows a range within the sequence.
    void showRange (VLTrackRange range);
    void blinkCascade();
    // Blinks the dice of mode and of every later mode in turn, each at its delay.
    void blinkFrom (int mode);
    void shiftPattern (bool left);
    void resetSelectedTracks();
    void setLocks (bool locked);
    void setInfinity (bool on);
    // Loads the audio file `step` places away from the track's sample in its folder's listing.
    void stepThroughFolder (int track, int step);
    void updateHoverPopUp (int track);
    void selectTrack (uint8_t track);
    // Selects the track a sample loaded into, once no gesture is held.
    void selectLoadedTrack (uint8_t track);
    static bool isGestureHeld();
    // Selects the waiting loaded track once the gesture is let go.
    void timerCallback() override;

    VLDelayedCall blinkTimer;
    static constexpr int gesturePollMs = 20;
    // The track (1..4) whose load waits for the gesture's release; 0 for none.
    uint8_t loadedTrackWaiting = 0;

    VLWheelBurst wheelBurst;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLControlPanel)
};
