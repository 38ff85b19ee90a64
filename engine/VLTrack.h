#pragma once

#include <array>
#include <atomic>
#include <memory>

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include "VLCommandQueue.h"
#include "VLDice.h"
#include "VLNoteLength.h"
#include "VLNotification.h"
#include "VLPannedAudioSource.h"
#include "VLPlayhead.h"
#include "VLSample.h"
#include "VLSequencerMode.h"
#include "VLTrackRange.h"

class VLManager;
class VLMidiManager;
class VLNotificationQueue;

// One drum track: 32 steps, play range, quantization, shuffle, volume, infinity, solo and mute,
// with its dice and its sample. Rendered by the audio callback under audioLock.
class VLTrack
{
public:
    static constexpr int maxSteps = 32;
    static constexpr int crossfadeLength = 16;

    struct Step
    {
        bool active = false;
        uint8_t density = 0;
        uint8_t pitch = 60;
        uint8_t volume = 100;
        int8_t pan = 0;

        bool operator== (const Step& o) const noexcept
        {
            return active == o.active && density == o.density && pitch == o.pitch && volume == o.volume && pan == o.pan;
        }
        bool operator!= (const Step& o) const noexcept { return ! operator== (o); }

        // Keeps every field in its range for values read from outside.
        static Step clamped (int active, int density, int pitch, int volume, int pan) noexcept;

        // The value of one aspect (active as 0 or 1), and writing it kept to the aspect's range.
        int get (VLSequencerMode aspect) const noexcept;
        void set (VLSequencerMode aspect, int value) noexcept;
    };

    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void stepChanged (uint8_t /*track*/, uint8_t /*step*/) {}
        virtual void rangeChanged (uint8_t, VLTrackRange) {}
        virtual void quantizationChanged (uint8_t, VLNoteLength) {}
        virtual void shuffleChanged (uint8_t, double) {}
        virtual void volumeChanged (uint8_t, double) {}
        virtual void infinityChanged (uint8_t, bool) {}
        virtual void infinityTimesChanged (uint8_t, uint8_t) {}
        virtual void patternRandomized (uint8_t) {}
        virtual void stepsRandomized (uint8_t) {}
        virtual void densityRandomized (uint8_t) {}
        virtual void pitchRandomized (uint8_t) {}
        virtual void volumeRandomized (uint8_t) {}
        virtual void panRandomized (uint8_t) {}
        virtual void soloChanged (uint8_t, bool) {}
        virtual void muteChanged (uint8_t, bool) {}
        virtual void refreshUIWhenLoadFastPreset() {}
    };

    VLTrack (const VLManager& manager, juce::AudioFormatManager& formatManager, uint8_t index,
             VLPlayhead& playhead, VLMidiManager* midiManager, VLNotificationQueue& notifications);
    ~VLTrack();

    //==============================================================================
    // [message thread] Audio set-up.
    void prepareToPlay (int blockSize, double sampleRate);
    void releaseResources();

    //==============================================================================
    // Setters: each ignores a value equal to the stored one. fromAudioThread picks the lock
    // (audioThreadLock on the audio thread, audioLock otherwise); notifications are posted.
    void setInfinity (bool value, bool notify, bool fromAudioThread);
    void setInfinityTimes (uint8_t times, bool fromAudioThread, bool = false);
    void setShuffle (double shuffle, bool notify, bool fromAudioThread);
    void setQuantization (VLNoteLength value, bool notify, bool immediate, bool = false);
    void setVolume (double volume, bool fromAudioThread, bool = false);
    void setRangeStart (uint8_t step, bool fromAudioThread, bool = false);
    void setRangeEnd (uint8_t step, bool fromAudioThread, bool = false);
    void setSolo (bool value, bool notify, bool fromAudioThread);
    void setMute (bool value, bool fromAudioThread, bool = false);
    // Both at once, as a stored track gives them (mute wins over solo).
    void setSoloAndMute (bool soloValue, bool muteValue, bool fromAudioThread);
    void setRange (const VLTrackRange& range);
    void setStep (uint8_t stepIndex, const Step& step);

    //==============================================================================
    // What the interface shows of a track besides its steps and its solo and mute.
    struct Settings
    {
        VLTrackRange range;
        VLNoteLength quantization = VLNoteLength::sixteenth;
        double shuffle = 0.0, volume = 90.0;
        bool infinity = false;
        uint8_t infinityTimes = 1;
    };

    // [any thread but the audio thread] Copies taken under audioLock, which every writer holds:
    // the audio callback writes these too (control commands, rolls, fast presets).
    Settings getSettings() const;
    Step getStep (uint8_t stepIndex) const;
    std::array<Step, maxSteps> getSteps() const;

    // Solo and mute as one value, so that no reader sees half of a change that sets one and
    // clears the other. [any thread]
    struct SoloMute
    {
        bool solo = false, mute = false;
    };

    SoloMute getSoloMute() const noexcept { return soloMute.load (std::memory_order_acquire); }
    bool isSolo() const noexcept { return getSoloMute().solo; }
    bool isMuted() const noexcept { return getSoloMute().mute; }

    //==============================================================================
    // Rolls (what is drawn comes from the dice).
    void randomizeAll (bool notify, bool fromAudioThread);
    void randomizeSteps (bool notify, bool fromAudioThread);
    void randomizeDensity (bool notify, bool fromAudioThread);
    void randomizePitch (bool notify, bool fromAudioThread);
    void randomizeVolume (bool notify, bool fromAudioThread);
    void randomizePan (bool notify, bool fromAudioThread);
    // Takes no lock of its own: the caller holds one.
    void randomizePattern();

    //==============================================================================
    // [message thread] Whole-pattern operations.
    void reset();
    void copyFromOther (const VLTrack* other);

    // [message thread or worker] Sample operations; the sounding note fades out over the next
    // block once its sample is replaced (a file the user picks replaces it only when it loads).
    void loadSample (const juce::File& file, const juce::String& nameToReport = {},
                     VLSample::Replace replace = VLSample::Replace::whenLoaded);
    void clearSample();

    //==============================================================================
    // What a host state or preset track element sets on the track, apart from its sample: read
    // once, it can be applied later on any thread (the audio callback applies a fast preset's).
    struct Pattern
    {
        bool hasRange = false;
        VLTrackRange range;
        int numSteps = 0; // steps written: the sequence length, or 0 when the element had another count
        std::array<Step, maxSteps> steps {};
        bool hasDice = false;
        std::array<bool, numSequencerModes> diceLocks {};
        std::array<juce::Range<int>, numSequencerModes> diceRanges {};
        int denseSteps = -1; // -1: left as it is
        bool solo = false, mute = false;
        VLNoteLength quantization = VLNoteLength::sixteenth;
        double shuffle = 0.0, volume = 1.0;
        bool infinity = false;
        uint8_t infinityTimes = 1;
    };

    //==============================================================================
    // The track as XML: a host state or preset track element, or a kit's.
    void saveToXml (juce::XmlElement* trackElement) const;
    void saveKitToXml (juce::XmlElement* trackElement) const;
    // [any thread] Applies a host state or preset track element at this sequence length.
    void loadFromXml (const juce::XmlElement& trackElement, int sequenceLength);
    // Reads what a track element sets, for a sequence length.
    static Pattern readPattern (const juce::XmlElement& trackElement, int sequenceLength);
    // [any thread] Applies a pattern, all of it under audioLock (owed as for writeStep; null: the
    // audio callback, whose setters also take the audio-thread lock and post every notification).
    void applyPattern (const Pattern& pattern, VLNotificationList* owed);
    // [message thread or host thread] Starts loading the sample a track element names, if any.
    void loadStoredSample (const juce::XmlElement& trackElement);
    // [message thread] Loads the kit element's sample, or clears the track's when it names none.
    void loadKitFromXml (const juce::XmlElement& trackElement);
    // [any thread] Calls a step or dice listener at once on the message thread, else posts the call.
    void notifyNowOrPost (const VLNotification& notification);

    // [audioLock held] Each stores its value when it differs and owes the listener call: added
    // to owed, to be made once the locks are released, or posted when owed is null.
    void writeStep (uint8_t stepIndex, const Step& step, VLNotificationList* owed);
    void writeDiceRange (VLSequencerMode aspect, juce::Range<int> range, VLNotificationList* owed);
    void writeDiceLock (VLSequencerMode aspect, bool locked, VLNotificationList* owed);
    void writeDenseSteps (uint8_t denseSteps, VLNotificationList* owed);
    // The notifications notifyNowOrPost takes, carrying the current values.
    VLNotification stepChange (uint8_t step) const noexcept;
    VLNotification diceLockChange (VLSequencerMode aspect) const noexcept;
    VLNotification diceRangeChange (VLSequencerMode aspect) const noexcept;
    VLNotification denseStepsChange() const noexcept;

    //==============================================================================
    // [audio thread, audioLock held] Makes the player follow a sample that finished loading.
    void updatePlayer();
    // Channels the render writes (1 or 2); valid after updatePlayer.
    int getRenderChannels() const noexcept;
    // Renders the window [startSample, startSample + numSamples) of buffer.
    // windowPosition is the host position, in samples, of buffer index 0.
    void render (juce::AudioBuffer<float>& buffer, int startSample, int numSamples, const VLCommandQueue& commands,
                 int64_t windowPosition);
    // [audio thread] What one control command does to this track.
    void applyCommand (int action, uint8_t value);

    // Starts a note at sample s of the window, offsetInStep output samples into it.
    void setupAndStartPlayer (const juce::AudioSourceChannelInfo& window, uint32_t s, uint64_t offsetInStep);

    // [message thread] Delivers a notification posted earlier.
    void deliver (const VLNotification& notification);

    int getSequenceLength() const noexcept;

    //==============================================================================
    const VLManager& manager;
    juce::AudioFormatManager& formatManager;
    const uint8_t index;
    VLPlayhead& playhead;
    VLMidiManager* midiManager;
    VLDice dice;
    bool started = false;
    std::unique_ptr<VLSample> sample;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> muteSoloGain { 1.0f };
    std::unique_ptr<VLPannedAudioSource> player;
    double sampleRate = 44100.0;
    int blockSize = 0;
    std::array<Step, maxSteps> steps {};
    VLTrackRange range;
    VLNoteLength requestedQuantization = VLNoteLength::sixteenth;
    VLNoteLength activeQuantization = VLNoteLength::sixteenth;
    double shuffle = 0.0;
    double volume = 90.0;
    bool infinity = false;
    uint8_t infinityTimes = 1;
    uint8_t infinityCounter = 0;
    juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear> volumeGain;
    uint8_t currentStep = 0;
    double lastStepPhase = 0.0;
    bool snapHeld = false;  // a start snapped onto snapPoint (in step pairs) and waits for it
    double snapPoint = 0.0;
    uint64_t lastStepCount = 0;
    double swing = 0.5;
    std::atomic<uint8_t> playingStep { 0 };
    // Whether the step clock runs, as the interface reads it (the clock keeps `started`).
    std::atomic<bool> startedShown { false };
    juce::AudioBuffer<float> tailBuffer;
    uint64_t tailPosition = crossfadeLength;
    int pendingFrom = -1; // window sample from which the sounding note is still to be rendered
    juce::CriticalSection audioLock;
    juce::CriticalSection audioThreadLock;
    juce::ListenerList<Listener> listeners;
    // Written under audioLock; read with no lock by the audio callback and the interface.
    std::atomic<SoloMute> soloMute {};

    // The gain a volume of 0..100 plays at: 100 is unity, 0 is silence, -24 dB between.
    static float gainForVolume (double volume) noexcept;
    // The share of a step pair its first step takes: 0.5 (straight) to 0.75 at shuffle 100.
    static double swingForShuffle (double shuffle) noexcept;

private:
    const juce::CriticalSection& lockFor (bool fromAudioThread) const noexcept
    {
        return fromAudioThread ? audioThreadLock : audioLock;
    }
    void post (VLNotification::Kind kind) noexcept;
    // [audioLock held] Stores both in one write and posts what changed, the asked half first.
    void storeSoloMute (SoloMute value, bool notifySolo, bool soloFirst);
    void owe (const VLNotification& notification, VLNotificationList* owed);
    void loadSampleFromXml (const juce::XmlElement& sampleElement);
    void deliverStateChange (const VLNotification& notification);
    void deliverValueChange (VLNotification::Kind kind);

    void setVolumeGainTarget (float gain) noexcept;
    void saveSoundingNoteEnd();
    void runStepClock (const juce::AudioSourceChannelInfo& window, int64_t windowPosition);
    void clockSample (const juce::AudioSourceChannelInfo& window, int64_t first, int s);
    // The first sample from s on that the clock must evaluate one by one.
    int64_t nextPossibleEvent (int64_t first, int s) const noexcept;
    void finishPendingTail (const juce::AudioSourceChannelInfo& window);
    // The player renders the sounding note on into the tail, in the note's own channel count:
    // it pans a two-channel buffer, so a mono note must be rendered as one channel.
    void renderIntoTail (int start, int numChannels);
    void renderPending (const juce::AudioSourceChannelInfo& window, int upTo);
    void applyGains (const juce::AudioSourceChannelInfo& window);
    void updatePlayingStep (int64_t windowPosition);
    void writeValues (VLSequencerMode mode, const std::array<int, maxSteps>& values);
    void drawValues (VLSequencerMode mode, std::array<int, maxSteps>& values);
    template <typename Roll>
    void roll (bool notify, bool fromAudioThread, VLNotification::Kind kind, Roll&& draw);
    void rollAspect (VLSequencerMode mode, bool notify, bool fromAudioThread, VLNotification::Kind kind);

    VLNotificationQueue& notifications;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLTrack)
};
