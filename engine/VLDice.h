#pragma once

#include <array>

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include "VLSequencerMode.h"

class VLManager;

// A track's dice: per-aspect ranges and locks, the dense-steps count and the generator.
// Rolls run under the owning track's lock; the panels write the fields on the message thread.
class VLDice
{
public:
    static constexpr int maxSteps = 32;

    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void lockStepsChanged (uint8_t /*track*/, bool /*locked*/) {}
        virtual void lockDensityChanged (uint8_t, bool) {}
        virtual void lockPitchChanged (uint8_t, bool) {}
        virtual void lockVolumeChanged (uint8_t, bool) {}
        virtual void lockPanChanged (uint8_t, bool) {}
        virtual void stepsChanged (uint8_t, const juce::Range<int>&) {}
        virtual void densityChanged (uint8_t, const juce::Range<int>&) {}
        virtual void pitchChanged (uint8_t, const juce::Range<int>&) {}
        virtual void volumeChanged (uint8_t, const juce::Range<int>&) {}
        virtual void panChanged (uint8_t, const juce::Range<int>&) {}
        virtual void denseStepsChanged (uint8_t, uint8_t) {}
    };

    VLDice (const VLManager& manager, uint8_t index);

    // [message thread] Restores the default ranges and dense steps, telling listeners of each change.
    void reset();

    // Sets the active steps of a roll into the first sequence-length entries (all false on entry).
    void getStepsSequence (std::array<bool, maxSteps>& steps);

    // Writes every one of the first sequence-length densities.
    void getDensitySequence (std::array<uint8_t, maxSteps>& densities);

    // A draw from an inclusive range; a range whose start is not below its end yields its start
    // without consuming a draw.
    int drawFrom (juce::Range<int> range);

    int getSequenceLength() const noexcept;

    // The range and lock of one aspect, and what a reset gives it.
    juce::Range<int>& rangeFor (VLSequencerMode aspect) noexcept;
    const juce::Range<int>& rangeFor (VLSequencerMode aspect) const noexcept;
    bool& lockFor (VLSequencerMode aspect) noexcept;
    bool lockFor (VLSequencerMode aspect) const noexcept;
    static juce::Range<int> defaultRange (VLSequencerMode aspect) noexcept;
    static constexpr uint8_t defaultDenseSteps = 4;

    // [message thread] Calls the listener operation that reports this aspect's range or lock.
    void callRangeChanged (VLSequencerMode aspect, const juce::Range<int>& range);
    void callLockChanged (VLSequencerMode aspect, bool locked);

    const VLManager& manager;
    const uint8_t index;
    juce::Random random;
    juce::Range<int> stepsRange, densityRange, pitchRange, volumeRange, panRange;
    uint8_t denseSteps = 0;
    bool lockSteps = false, lockDensity = false, lockPitch = false, lockVolume = false, lockPan = false;
    juce::ListenerList<Listener> listeners;

private:
    JUCE_DECLARE_NON_COPYABLE (VLDice)
};
