#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "engine/VLSequencerMode.h"
#include "engine/VLTrack.h"

// One step cell of a sequencer row: a dot in steps mode, a pill with the value and two
// chevrons in the value modes. It only reads its step, through a copy taken under the track's
// lock (the audio callback rolls steps); the row edits it.
class VLTrackStepView : public juce::Component
{
public:
    VLTrackStepView (const VLTrack& track, uint8_t index);
    ~VLTrackStepView() override;

    void paint (juce::Graphics& g) override;

    // The cell's text in a value mode ("8", "C#3", "100", "L12").
    // A step's value as its cell shows it (none in steps mode).
    static juce::String valueText (const VLTrack::Step& step, VLSequencerMode mode);
    // A value of an aspect as the interface writes it: a retrigger count, a note name, a number,
    // a pan side and amount.
    static juce::String valueText (VLSequencerMode aspect, int value);

    const VLTrack& track;
    const uint8_t index;
    bool inRange = true;
    bool playing = false;
    VLSequencerMode mode = VLSequencerMode::steps;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLTrackStepView)
};
