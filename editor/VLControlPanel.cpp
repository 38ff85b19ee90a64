/*
 * Connects the strip's buttons, sliders, combo box, range bar and sample buttons to the tracks,
 * and mirrors the tracks back into those controls. User edits go through forSelectedTracks to the
 * chosen track, or to all four when selection 0 ("ALL") is active, and most are wrapped in one
 * undo action. Notifications from tracks, samples, dice and the manager are shown only when they
 * concern the shown track, and always with dontSendNotification so nothing is written back. A
 * sample that finishes loading selects its track once no mouse drag is held, polled by the timer.
 * Every listener the constructor registers is removed in the destructor.
 */
#include "VLControlPanel.h"

#include <utility>

#include "VLKeyFocus.h"
#include "VLSelectedTracks.h"
#include "look/VLLook.h"
#include "panels/VLSampleLibrary.h"

namespace
{
    // The delays of the dice panel's blink cascade after a roll of the whole pattern, by mode.
    constexpr int blinkDelaysMs[numSequencerModes] = { 0, 60, 120, 180, 240 };
}

// Each listener registration made here is matched by a removal in the destructor.
VLControlPanel::VLControlPanel (VLManager& m)
    : manager (m),
      sequenceLengthSwitch (m),
      dicePanel (m),
      rangeBar (m),
      thumbnailView (m),
      infinityStepper (m),
      midiExportButton (m),
      wheelBurst (m.undoManager)
{
    const auto& images = VLImages::images();

    addAndMakeVisible (sequenceLengthSwitch);

    for (int j = 0; j < (int) trackSelectorButtons.size(); ++j)
    {
        auto& button = trackSelectorButtons[(size_t) j];
        // Index 0 is "ALL", matching manager.selectedTrack 0. Indices 1 to 4 name the tracks.
        button.setButtonText (j == 0 ? juce::String ("ALL") : juce::String (j));
        button.setClickingTogglesState (true);
        // A shared radio group keeps exactly one selector toggled on.
        button.setRadioGroupId (16);
        button.setToggleState (j == manager.selectedTrack, juce::dontSendNotification);
        button.setLookAndFeel (&trackSelectorLAF);
        button.setTriggeredOnMouseDown (true);
        button.addListener (this);
        // IDs run "t0" to "t4". buttonClicked recognises selectors by the 't' and reads the index
        // from the trailing number.
        button.setComponentID ("t" + juce::String (j));
        addAndMakeVisible (button);
    }

    diceButton.setImages (images.dice.get(), nullptr, images.diceDown.get());
    diceButton.addListener (this);
    addAndMakeVisible (diceButton);

    lockButton.setImages (images.lockDiceInactive.get(), nullptr, images.lockDiceActive.get(), nullptr,
                          images.lockDiceActive.get(), nullptr, images.lockDiceInactive.get());
    lockButton.setColour (juce::DrawableButton::backgroundOnColourId, juce::Colours::transparentBlack);
    lockButton.setClickingTogglesState (true);
    lockButton.setEdgeIndent (100);
    lockButton.addListener (this);
    addAndMakeVisible (lockButton);

    resetButton.setImages (images.resetDice.get(), nullptr, images.resetDiceDown.get());
    resetButton.addListener (this);
    addAndMakeVisible (resetButton);

    for (int k = 0; k < VLManager::numTracks; ++k)
    {
        auto& button = sampleButtons[(size_t) k];
        auto& track = manager.getTrack (k);

        button.setSampleName (track.sample->getName());
        button.addListener (this);
        // The lambdas keep a reference to the track. A dropped file loads into it, and a long
        // press clears its sample.
        button.onFileDropped = [&track] (juce::File file) { track.loadSample (file); };
        button.onLongPress = [&track] { track.clearSample(); };
        // Previous and next step through the sample's folder by -1 and +1.
        button.onPrevious = [this, k] { stepThroughFolder (k, -1); };
        button.onNext = [this, k] { stepThroughFolder (k, 1); };
        // IDs run "s1" to "s4". Their 's' keeps them out of buttonClicked's selector branch.
        button.setComponentID ("s" + juce::String (k + 1));
        addAndMakeVisible (button);

        track.sample->listeners.add (this);
        track.listeners.add (this);
        track.dice.listeners.add (this);
        // Any hover or press change on a sample button updates the name pop-up.
        button.onStateChange = [this, k] { updateHoverPopUp (k); };
    }

    addAndMakeVisible (dicePanel);

    rangeBar.listeners.add (this);
    addAndMakeVisible (rangeBar);

    shiftLeftButton.setLookAndFeel (&shiftLeftLAF);
    shiftRightButton.setLookAndFeel (&shiftRightLAF);
    for (auto* shift : { &shiftLeftButton, &shiftRightButton })
    {
        shift->addListener (this);
        addAndMakeVisible (*shift);
    }

    quantizationBox.setLookAndFeel (&quantizationComboLAF);
    // Item IDs start at 1, so an ID is the note-length index plus 1. ID 0 means nothing is
    // selected.
    quantizationBox.addItemList (VLLook::quantizationStrings, 1);
    quantizationBox.addListener (this);
    addAndMakeVisible (quantizationBox);

    shuffleSlider.setLookAndFeel (&shuffleSliderLAF);
    volumeSlider.setLookAndFeel (&volumeSliderLAF);
    for (auto* slider : { &shuffleSlider, &volumeSlider })
    {
        slider->setSliderStyle (juce::Slider::LinearBar);
        slider->setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        // Both bars run from 0 to 100 with no step interval.
        slider->setRange (0.0, 100.0, 0.0);
        slider->setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
        slider->addListener (this);
        addAndMakeVisible (*slider);
    }

    volumeLabel.setColour (juce::Label::textColourId, VLColours::gradientRight);
    volumeLabel.setJustificationType (juce::Justification::centredRight);
    addAndMakeVisible (volumeLabel);

    addAndMakeVisible (thumbnailView);

    infinityButton.setClickingTogglesState (true);
    infinityButton.addListener (this);
    addAndMakeVisible (infinityButton);

    infinityStepper.onValueChange = [this] (uint8_t times)
    {
        forSelectedTracks ([times] (VLTrack& track) { track.setInfinityTimes (times, false); });
    };
    addAndMakeVisible (infinityStepper);

    addAndMakeVisible (sampleHoverPopUp);
    sampleHoverPopUp.setVisible (false);
    sampleHoverPopUp.setInterceptsMouseClicks (false, false);
    midiExportButton.setEnabled (false);
    midiExportButton.setAlpha (0.5f);
    addAndMakeVisible (midiExportButton);

    manager.addListener (this);

    addAndMakeVisible (saveLoadKit);

    // The controls start with the shown track's values and the lock state of the current mode.
    showTrack (shownTrack());
    updateLockState();
    VLKeyFocus::keepAway (*this);
}

VLControlPanel::~VLControlPanel()
{
    // Stops the poll first, so a waiting track selection cannot fire while the panel is being torn
    // down.
    stopTimer();
    manager.removeListener (this);

    for (int k = 0; k < VLManager::numTracks; ++k)
    {
        auto& track = manager.getTrack (k);
        track.listeners.remove (this);
        track.sample->listeners.remove (this);
        track.dice.listeners.remove (this);
        sampleButtons[(size_t) k].removeListener (this);
    }

    for (auto& button : trackSelectorButtons)
        button.removeListener (this);
    for (auto* button : std::initializer_list<juce::Button*> { &diceButton, &lockButton, &resetButton, &shiftLeftButton,
                                                               &shiftRightButton, &infinityButton })
        button->removeListener (this);
    rangeBar.listeners.remove (this);
    quantizationBox.removeListener (this);
    shuffleSlider.removeListener (this);
    volumeSlider.removeListener (this);
}

//==============================================================================
template <typename Fn>
void VLControlPanel::forSelectedTracks (Fn&& fn)
{
    VLSelectedTracks::forEach (manager, std::forward<Fn> (fn));
}

bool VLControlPanel::isShownTrack (uint8_t track) const
{
    return VLSelectedTracks::isShown (manager, track);
}

VLTrack& VLControlPanel::shownTrack() const
{
    return manager.getTrack (VLSelectedTracks::shownIndex (manager));
}

// lround rounds halves away from zero: 42.5 shows "43%" and 42.4 shows "42%".
juce::String VLControlPanel::volumeText (double volume)
{
    return juce::String ((int) std::lround (volume)) + "%";
}

//==============================================================================
void VLControlPanel::updateLockState()
{
    // The lock shown is the one for the current sequencer mode.
    const auto aspect = manager.sequencerMode.load();
    bool locked = true;

    // Under "ALL" the toggle is on only if all four tracks are locked; one unlocked track turns it
    // off.
    if (manager.selectedTrack == 0)
        for (int t = 0; t < VLManager::numTracks; ++t)
            locked = locked && manager.getTrack (t).dice.lockFor (aspect);
    else
        locked = shownTrack().dice.lockFor (aspect);

    lockButton.setToggleState (locked, juce::dontSendNotification);
}

void VLControlPanel::showLock (uint8_t track, VLSequencerMode aspect, bool locked)
{
    // Ignores notifications for other tracks and for modes other than the current one. It shows
    // the notified track's value as is.
    if (isShownTrack (track) && manager.sequencerMode == aspect)
        lockButton.setToggleState (locked, juce::dontSendNotification);
}

//==============================================================================
void VLControlPanel::selectTrack (uint8_t track)
{
    manager.selectedTrack = track;
    // Every manager listener is told, including this panel, whose selectedTrackChanged moves the
    // toggle and reloads the controls.
    manager.callListeners ([track] (VLManager::Listener& l) { l.selectedTrackChanged (track); });
}

void VLControlPanel::showRange (VLTrackRange range)
{
    // Clamps to the last step. With a sequence length of 16, a range of 4 to 31 shows as 4 to 15.
    // The bar repaints only when a value changes.
    const auto last = (uint8_t) (manager.sequenceLength - 1);
    const auto start = juce::jmin (range.start, last), end = juce::jmin (range.end, last);

    if (start != rangeBar.start || end != rangeBar.end)
    {
        rangeBar.start = start;
        rangeBar.end = end;
        rangeBar.repaint();
    }
}

void VLControlPanel::showTrack (const VLTrack& track)
{
    const auto v = track.getSettings();
    showRange (v.range);
    quantizationBox.setSelectedId (toIndex (v.quantization) + 1, juce::dontSendNotification);
    shuffleSlider.setValue (v.shuffle, juce::dontSendNotification);
    volumeSlider.setValue (v.volume, juce::dontSendNotification);
    volumeLabel.setText (volumeText (v.volume), juce::dontSendNotification);
    infinityButton.setToggleState (v.infinity, juce::dontSendNotification);
    infinityStepper.value = v.infinityTimes;
    infinityStepper.repaint();
}

void VLControlPanel::selectedTrackChanged (uint8_t track)
{
    // Ignores indices past the five selectors.
    if (track >= trackSelectorButtons.size())
        return;

    trackSelectorButtons[track].setToggleState (true, juce::dontSendNotification);

    // The controls show the track silently: under "ALL" a control that told back would write
    // track 0's value to all four tracks. A selection records no undo step: re-applying the
    // track's own quantization would change nothing, and a box that told back later could end
    // a held gesture or write a value that a MIDI command or a state load has since replaced.
    showTrack (shownTrack());
    updateLockState();
}

void VLControlPanel::sequencerModeChanged (VLSequencerMode)
{
    updateLockState();
}

void VLControlPanel::sequenceLengthChanged (uint8_t)
{
    rangeBar.sequenceLengthChanged();
}

//==============================================================================
void VLControlPanel::buttonClicked (juce::Button* button)
{
    if (button->getComponentID().startsWithChar ('t'))
    {
        // Only the selector that turns on selects a track. "t3" gives track 3.
        if (button->getToggleState())
            selectTrack ((uint8_t) button->getComponentID().getTrailingIntValue());
    }
    else if (button == &lockButton)
    {
        setLocks (button->getToggleState());
    }
    else if (button == &resetButton)
    {
        resetSelectedTracks();
    }
    else if (button == &infinityButton)
    {
        setInfinity (button->getToggleState());
    }
    else if (button == &shiftLeftButton || button == &shiftRightButton)
    {
        shiftPattern (button == &shiftLeftButton);
    }
    else if (button == &diceButton)
    {
        auto& undo = manager.undoManager;
        // Rolling the whole pattern on every selected track is one undo step, followed by the
        // blink cascade.
        undo.startUndoableAction();
        forSelectedTracks ([] (VLTrack& track) { track.randomizeAll (false, false); });
        undo.endUndoableAction();
        blinkCascade();
    }
}

void VLControlPanel::blinkCascade()
{
    // Mode 0 blinks at once. The rest are chained from mode 1.
    dicePanel.blinkDice (0);
    blinkFrom (1);
}

void VLControlPanel::blinkFrom (int mode)
{
    // The panel's own timer: a cascade still under way ends with the panel.
    if (mode < numSequencerModes)
        blinkTimer.start (blinkDelaysMs[mode] - blinkDelaysMs[mode - 1], [this, mode]
        {
            dicePanel.blinkDice ((uint8_t) mode);
            blinkFrom (mode + 1);
        });
}

void VLControlPanel::setLocks (bool locked)
{
    auto& undo = manager.undoManager;
    undo.startUndoableAction();

    const auto aspect = manager.sequencerMode.load();
    forSelectedTracks ([aspect, locked] (VLTrack& track)
    {
        auto& dice = track.dice;
        // Only dice whose lock actually changes are written and announced. The announcement
        // returns to this panel through showLock.
        if (dice.lockFor (aspect) != locked)
        {
            dice.lockFor (aspect) = locked;
            dice.callLockChanged (aspect, locked);
        }
    });

    undo.endUndoableAction();
}

void VLControlPanel::resetSelectedTracks()
{
    auto& undo = manager.undoManager;
    undo.startUndoableAction();
    // Dice and track are both reset for each selected track, together as one undo step.
    forSelectedTracks ([] (VLTrack& track)
    {
        track.dice.reset();
        track.reset();
    });
    undo.endUndoableAction();

    // Only a reset of all tracks forgets the loaded preset. fastPreset is set to -1, the change is
    // announced, and the dice panel shows track 0's dice.
    if (manager.selectedTrack != 0)
        return;

    manager.setLoadedPreset ({});
    manager.loadedFastPreset = -1;
    manager.announceLoadedPreset();
    dicePanel.showDiceOf (manager.getTrack (0).dice);
}

void VLControlPanel::setInfinity (bool on)
{
    auto& undo = manager.undoManager;
    undo.startUndoableAction();
    forSelectedTracks ([on] (VLTrack& track) { track.setInfinity (on, false, false); });
    undo.endUndoableAction();
}

void VLControlPanel::shiftPattern (bool left)
{
    auto& undo = manager.undoManager;
    undo.startUndoableAction();

    const int n = manager.sequenceLength;
    forSelectedTracks ([n, left] (VLTrack& track)
    {
        // The track's audioLock is held while the first n steps rotate and while their change
        // notices go out.
        const juce::ScopedLock sl (track.audioLock);
        auto& steps = track.steps;
        const auto first = steps.begin(), end = steps.begin() + n;
        // Only steps 0 to n-1 move. With n = 4, ABCD becomes BCDA to the left and DABC to the
        // right.
        std::rotate (first, left ? first + 1 : end - 1, end);

        for (int i = 0; i < n; ++i)
            track.listeners.call ([&track, i] (VLTrack::Listener& l) { l.stepChanged (track.index, (uint8_t) i); });
    });

    undo.endUndoableAction();
}

//==============================================================================
void VLControlPanel::comboBoxChanged (juce::ComboBox* box)
{
    // Ignores other boxes and ID 0.
    if (box != &quantizationBox || quantizationBox.getSelectedId() < 1)
        return;

    auto& undo = manager.undoManager;
    undo.startUndoableAction();

    // Turns the ID back into a note-length index, clamped to the valid range.
    const auto q = clampNoteLength (quantizationBox.getSelectedId() - 1);
    // Not at once: a playing track takes it at the next start of its play range.
    forSelectedTracks ([q] (VLTrack& track) { track.setQuantization (q, false, false); });

    undo.endUndoableAction();
}

void VLControlPanel::sliderValueChanged (juce::Slider* slider)
{
    // Shuffle or volume goes to each selected track.
    const auto v = slider->getValue();

    if (slider == &shuffleSlider)
    {
        forSelectedTracks ([v] (VLTrack& track) { track.setShuffle (v, false, false); });
    }
    else if (slider == &volumeSlider)
    {
        forSelectedTracks ([v] (VLTrack& track) { track.setVolume (v, false); });
    }
}

// A burst of wheel notches on one bar is one undo step.
void VLControlPanel::sliderDragStarted (juce::Slider* slider)
{
    if (slider == &shuffleSlider || slider == &volumeSlider)
        wheelBurst.dragStarted (slider);
}

void VLControlPanel::sliderDragEnded (juce::Slider* slider)
{
    if (slider == &shuffleSlider || slider == &volumeSlider)
        wheelBurst.dragEnded (slider);
}

//==============================================================================
void VLControlPanel::fileLoadComplete (VLSample* sample, bool success, juce::String fileName)
{
    // trackIndex counts from 0 and the selectors from 1, so sample 2 selects "3". Out-of-range
    // indices are ignored.
    const auto track = (size_t) sample->trackIndex;
    if (track >= sampleButtons.size())
        return;

    // The name is refreshed whether or not the load succeeded.
    sampleButtons[track].setSampleName (sample->getName());

    if (success)
        selectLoadedTrack ((uint8_t) (track + 1));
    else if (onSampleLoadError)
        onSampleLoadError (fileName);
}

bool VLControlPanel::isGestureHeld()
{
    // Any mouse source that is currently dragging counts as a held gesture.
    return juce::Desktop::getInstance().getNumDraggingMouseSources() > 0;
}

// A drag of the range bar or the markers, or a held stepper, goes on with the track it started
// on, as one undo step: the loaded track is selected once the button is released.
void VLControlPanel::selectLoadedTrack (uint8_t track)
{
    // A later load replaces one still waiting, so only the last loaded track is selected.
    loadedTrackWaiting = track;

    // While a gesture is held, the timer checks every 20 ms. Otherwise the selection happens now.
    if (isGestureHeld())
        startTimer (gesturePollMs);
    else
        timerCallback();
}

void VLControlPanel::timerCallback()
{
    // Keeps polling while the gesture is held.
    if (isGestureHeld())
        return;

    stopTimer();
    // The waiting slot is cleared as it is read, so a later tick selects nothing.
    const auto track = std::exchange (loadedTrackWaiting, (uint8_t) 0);

    if (track != 0)
        selectTrack (track);
}

void VLControlPanel::fileCleared (VLSample* sample)
{
    // A cleared sample empties its button's name. Out-of-range indices are ignored.
    if (sample->trackIndex < sampleButtons.size())
        sampleButtons[sample->trackIndex].setSampleName ({});
}

// The bar records its own undo snapshots.
void VLControlPanel::rangeMinAdjusted (uint8_t start)
{
    // Range edits from the bar go to each selected track.
    forSelectedTracks ([start] (VLTrack& track) { track.setRangeStart (start, false); });
}

void VLControlPanel::rangeMaxAdjusted (uint8_t end)
{
    forSelectedTracks ([end] (VLTrack& track) { track.setRangeEnd (end, false); });
}

void VLControlPanel::rangeAdjusted (uint8_t start, uint8_t end)
{
    forSelectedTracks ([start, end] (VLTrack& track) { track.setRange ({ start, end }); });
}

//==============================================================================
void VLControlPanel::stepThroughFolder (int trackIndex, int step)
{
    auto& track = manager.getTrack (trackIndex);
    const auto& sample = *track.sample;

    // A track with no loaded sample does not step.
    if (! sample.isLoaded())
        return;

    // From the file last asked for: past one that failed to load, whose sample stayed.
    const auto currentFile = sample.getRequestedFile();

    // Extensions compared without case, as in the library: "KICK.WAV" is listed on every system.
    juce::Array<juce::File> files;
    // Lists the folder's non-hidden files, without recursing, and keeps those with audio
    // extensions.
    for (const auto& entry : juce::RangedDirectoryIterator (currentFile.getParentDirectory(), false, "*",
                                                            juce::File::findFiles | juce::File::ignoreHiddenFiles))
        if (VLSampleLibrary::isAudioFileName (entry.getFile().getFileName(), VLManager::wildcardForAudioFormats))
            files.add (entry.getFile());

    const int n = files.size();
    // With fewer than two audio files there is nothing to step to.
    if (n < 2)
        return;

    // Looks for an exact match first, then falls back to comparing paths without case.
    int current = files.indexOf (currentFile);
    if (current < 0)
        for (int i = 0; i < n && current < 0; ++i)
            if (files.getReference (i).getFullPathName().equalsIgnoreCase (currentFile.getFullPathName()))
                current = i;

    // A current file not in the listing: next is the first file, previous the last.
    const int next = current < 0 ? (step > 0 ? 0 : n - 1) : (current + step + n) % n;
    // The index wraps around. With 5 files, +1 from index 4 gives 0 and -1 from index 0 gives 4.
    track.loadSample (files.getReference (next));
}

void VLControlPanel::updateHoverPopUp (int track)
{
    const auto& button = sampleButtons[(size_t) track];
    const auto name = manager.getTrack (track).sample->getName();

    // Remembers which button the pop-up belongs to.
    hoveredSample = (uint8_t) track;
    sampleHoverPopUp.text = name;

    // Every cut name can be read in full; an uncut one needs no pop-up.
    const auto state = button.getState();
    // Shown only for a cut name while its button is hovered or pressed.
    sampleHoverPopUp.setVisible (VLSampleButton::isCut (name) && state != juce::Button::buttonNormal);
    sampleHoverPopUp.repaint();

    // Lays the panel out again after the pop-up's visibility or text changes.
    resized();
}

//==============================================================================
void VLControlPanel::rangeChanged (uint8_t track, VLTrackRange range)
{
    // These track notifications update the controls only for the shown track.
    if (isShownTrack (track))
        showRange (range);
}

void VLControlPanel::quantizationChanged (uint8_t track, VLNoteLength quantization)
{
    if (isShownTrack (track))
        quantizationBox.setSelectedId (toIndex (quantization) + 1, juce::dontSendNotification);
}

void VLControlPanel::shuffleChanged (uint8_t track, double shuffle)
{
    if (isShownTrack (track))
        shuffleSlider.setValue (shuffle, juce::dontSendNotification);
}

void VLControlPanel::volumeChanged (uint8_t track, double volume)
{
    if (! isShownTrack (track))
        return;

    volumeSlider.setValue (volume, juce::dontSendNotification);
    // The label follows the slider's new value.
    volumeLabel.setText (volumeText (volume), juce::dontSendNotification);
}

void VLControlPanel::infinityChanged (uint8_t track, bool infinity)
{
    if (isShownTrack (track))
        infinityButton.setToggleState (infinity, juce::dontSendNotification);
}

void VLControlPanel::infinityTimesChanged (uint8_t track, uint8_t times)
{
    if (! isShownTrack (track))
        return;

    infinityStepper.value = times;
    infinityStepper.repaint();
}

// Each lock notification is passed on with its aspect.
void VLControlPanel::lockStepsChanged (uint8_t track, bool locked) { showLock (track, VLSequencerMode::steps, locked); }
void VLControlPanel::lockDensityChanged (uint8_t track, bool locked) { showLock (track, VLSequencerMode::density, locked); }
void VLControlPanel::lockPitchChanged (uint8_t track, bool locked) { showLock (track, VLSequencerMode::pitch, locked); }
void VLControlPanel::lockVolumeChanged (uint8_t track, bool locked) { showLock (track, VLSequencerMode::volume, locked); }
void VLControlPanel::lockPanChanged (uint8_t track, bool locked) { showLock (track, VLSequencerMode::pan, locked); }

void VLControlPanel::patternRandomized (uint8_t track)
{
    // A whole-pattern roll on the shown track runs the full blink cascade.
    if (isShownTrack (track))
        blinkCascade();
}

// A roll of a single aspect blinks only that aspect's die.
void VLControlPanel::stepsRandomized (uint8_t track) { blinkFor (track, VLSequencerMode::steps); }
void VLControlPanel::densityRandomized (uint8_t track) { blinkFor (track, VLSequencerMode::density); }
void VLControlPanel::pitchRandomized (uint8_t track) { blinkFor (track, VLSequencerMode::pitch); }
void VLControlPanel::volumeRandomized (uint8_t track) { blinkFor (track, VLSequencerMode::volume); }
void VLControlPanel::panRandomized (uint8_t track) { blinkFor (track, VLSequencerMode::pan); }

void VLControlPanel::blinkFor (uint8_t track, VLSequencerMode aspect)
{
    if (isShownTrack (track))
        dicePanel.blinkDice ((uint8_t) toIndex (aspect));
}
