/*
 * One sequencer track: its steps, its settings (range, quantization, shuffle, volume, infinity),
 * its solo and mute, and its sample with the player that renders it. Setters clamp their input,
 * change the value under audioLock or the lock lockFor picks, and post a notification to the
 * queue. deliver later turns each notification into listener calls that read the values as they
 * are at that moment. Steps set directly, reset or copied tell listeners at once instead. Before a
 * sample is replaced or cleared, the sounding note's next samples are saved into a tail buffer so
 * that they fade out rather than stop dead.
 */
#include "VLTrack.h"

#include "VLManager.h"
#include "VLNotificationQueue.h"

// The audio callback reads solo and mute with no lock.
static_assert (std::atomic<VLTrack::SoloMute>::is_always_lock_free);

namespace
{
    // The player renders in pieces that fit a buffer of this many samples, whatever the pitch.
    constexpr int minPlayerBuffer = 512;

    // NaN or infinity falls back, so a non-finite value becomes a plain default: setVolume (NaN)
    // stores 0.
    double finiteOr (double value, double fallback) noexcept
    {
        return std::isfinite (value) ? value : fallback;
    }
}

// Any nonzero active is true. Density becomes 0..5, pitch and volume 0..127, pan -50..50; clamped
// (2, 9, 200, -3, 80) gives {true, 5, 127, 0, 50}.
VLTrack::Step VLTrack::Step::clamped (int active, int density, int pitch, int volume, int pan) noexcept
{
    return { active != 0,
             (uint8_t) juce::jlimit (0, 5, density),
             (uint8_t) juce::jlimit (0, 127, pitch),
             (uint8_t) juce::jlimit (0, 127, volume),
             (int8_t) juce::jlimit (-50, 50, pan) };
}

// The steps aspect reads as 1 when active and 0 when not, so every aspect comes back as a number.
int VLTrack::Step::get (VLSequencerMode aspect) const noexcept
{
    switch (aspect)
    {
        case VLSequencerMode::density: return density;
        case VLSequencerMode::pitch:   return pitch;
        case VLSequencerMode::volume:  return volume;
        case VLSequencerMode::pan:     return pan;
        case VLSequencerMode::steps:   break;
    }

    return active ? 1 : 0;
}

void VLTrack::Step::set (VLSequencerMode aspect, int value) noexcept
{
    // The one value goes through every aspect's clamp, and only the chosen aspect's field is
    // taken. set (pan, 80) stores 50, and set (steps, -1) makes the step active because the value
    // is nonzero.
    auto limited = clamped (value, value, value, value, value);

    switch (aspect)
    {
        case VLSequencerMode::steps:   active = limited.active; break;
        case VLSequencerMode::density: density = limited.density; break;
        case VLSequencerMode::pitch:   pitch = limited.pitch; break;
        case VLSequencerMode::volume:  volume = limited.volume; break;
        case VLSequencerMode::pan:     pan = limited.pan; break;
    }
}

VLTrack::VLTrack (const VLManager& m, juce::AudioFormatManager& formats, uint8_t trackIndex, VLPlayhead& head,
                  VLMidiManager* midi, VLNotificationQueue& queue)
    : manager (m),
      formatManager (formats),
      index (trackIndex),
      playhead (head),
      midiManager (midi),
      dice (m, trackIndex),
      notifications (queue)
{
    // Offset by 1000 ms per track, so tracks made within the same millisecond still roll different
    // dice.
    dice.random.setSeed (juce::Time::currentTimeMillis() + 1000 * (juce::int64) trackIndex);
    dice.reset();

    // A fresh track plays at the gain of its volume, so a state always plays equally loud.
    volumeGain.setCurrentAndTargetValue (gainForVolume (volume));
    // Sized here as well, so the tail buffer has channels even before prepareToPlay.
    tailBuffer.setSize (2, crossfadeLength);
    tailBuffer.clear();

    sample = std::make_unique<VLSample> (formatManager, index, notifications);
    // Before the sample is replaced, the note still sounding is saved into the tail buffer for its
    // fade-out.
    sample->onReplacing = [this] { saveSoundingNoteEnd(); };
}

VLTrack::~VLTrack()
{
    // The player was made with a pointer to the sample, so it goes first and never outlives it.
    player.reset();
    sample.reset();
}

int VLTrack::getSequenceLength() const noexcept
{
    // Any sequence length but 32 plays 16 steps.
    return manager.sequenceLength == 32 ? 32 : 16;
}

double VLTrack::swingForShuffle (double shuffleAmount) noexcept
{
    // Shuffle 0..100 maps linearly to swing 0.5..0.75; 40 gives 0.5 + 0.1 = 0.6.
    return shuffleAmount * 0.25 * 0.01 + 0.5;
}

float VLTrack::gainForVolume (double v) noexcept
{
    // Volume 0..100 maps to -24..0 dB. 100 gives gain 1.0 and 50 gives -12 dB, about 0.251; at 0
    // (or a non-finite value) the gain is exactly silence.
    const double dB = finiteOr (v, 0.0) * 0.01 * 24.0 - 24.0;
    return dB > -24.0 ? (float) std::pow (10.0, dB / 20.0) : 0.0f;
}

void VLTrack::post (VLNotification::Kind kind) noexcept
{
    notifications.post ({ kind, index, 0 });
}

//==============================================================================
void VLTrack::prepareToPlay (int newBlockSize, double newSampleRate)
{
    const juce::ScopedLock sl (audioLock);

    // The block size is at least 1, and a rate that is not positive falls back to 44100.
    blockSize = juce::jmax (1, newBlockSize);
    sampleRate = newSampleRate > 0.0 ? newSampleRate : 44100.0;

    // Gain ramps last 1 ms: 48 samples at 48000 Hz.
    const int rampLength = (int) std::floor (sampleRate * 0.001);
    muteSoloGain.reset (rampLength);
    volumeGain.reset (rampLength);

    // The player is made here, off the audio thread, and kept: stereo, so it serves mono and
    // stereo samples alike without ever being rebuilt while audio runs.
    if (player == nullptr)
        player = std::make_unique<VLPannedAudioSource> (sample.get(), 2);

    // Prepared for at least 512 samples, so its render pieces fit, even when the host's blocks are
    // smaller.
    player->prepareToPlay (juce::jmax (blockSize, minPlayerBuffer), sampleRate);

    // Only a loaded sample is prepared; an empty one gives its resources back.
    if (sample->isLoaded())
        sample->prepareToPlay (blockSize, sampleRate);
    else
        sample->releaseResources();

    tailBuffer.setSize (2, crossfadeLength);
    tailBuffer.clear();
    // A position at crossfadeLength marks the tail as finished, so no stale tail plays after
    // preparing.
    tailPosition = crossfadeLength;
}

void VLTrack::releaseResources()
{
    const juce::ScopedLock sl (audioLock);

    if (player != nullptr)
    {
        player->releaseResources();
        player.reset();
    }

    // With no channels, saveSoundingNoteEnd declines to save a tail until prepareToPlay sizes the
    // buffer again.
    tailBuffer.setSize (0, 0);
    tailPosition = crossfadeLength;
}

//==============================================================================
void VLTrack::setInfinity (bool value, bool notify, bool fromAudioThread)
{
    const juce::ScopedLock sl (lockFor (fromAudioThread));

    if (infinity == value)
        return;

    infinity = value;

    // Turning infinity on restarts its count from zero; turning it off leaves the count as it was.
    if (value)
        infinityCounter = 0;

    if (notify)
        post (VLNotification::Kind::infinityChanged);
}

void VLTrack::setInfinityTimes (uint8_t times, bool fromAudioThread, bool)
{
    // Limited to 1..32 before locking: 0 becomes 1.
    times = (uint8_t) juce::jlimit (1, 32, (int) times);
    const juce::ScopedLock sl (lockFor (fromAudioThread));

    if (infinityTimes == times)
        return;

    infinityTimes = times;
    post (VLNotification::Kind::infinityTimesChanged);
}

void VLTrack::setShuffle (double value, bool notify, bool fromAudioThread)
{
    value = juce::jlimit (0.0, 100.0, finiteOr (value, 0.0));
    const juce::ScopedLock sl (lockFor (fromAudioThread));

    if (shuffle == value)
        return;

    shuffle = value;
    swing = swingForShuffle (shuffle);

    if (notify)
        post (VLNotification::Kind::shuffleChanged);
}

// The requested value is always stored. The active one changes here only while the track is not
// started or when immediate is asked for; otherwise only the requested value changes here.
void VLTrack::setQuantization (VLNoteLength value, bool notify, bool immediate, bool)
{
    value = clampNoteLength (toIndex (value));
    // Always audioLock, whichever thread calls.
    const juce::ScopedLock sl (audioLock);

    if (requestedQuantization == value)
        return;

    requestedQuantization = value;

    if (! started || immediate)
        activeQuantization = value;

    if (notify)
        post (VLNotification::Kind::quantizationChanged);
}

void VLTrack::setVolumeGainTarget (float gain) noexcept
{
    if (gain == volumeGain.getTargetValue())
        return;

    // Before prepareToPlay there is no ramp: the gain jumps.
    volumeGain.setTargetValue (gain);
}

void VLTrack::setVolume (double value, bool fromAudioThread, bool)
{
    value = juce::jlimit (0.0, 100.0, finiteOr (value, 0.0));
    const juce::ScopedLock sl (lockFor (fromAudioThread));

    if (volume == value)
        return;

    volume = value;
    setVolumeGainTarget (gainForVolume (volume));
    post (VLNotification::Kind::volumeChanged);
}

void VLTrack::setRangeStart (uint8_t step, bool fromAudioThread, bool)
{
    // The step is limited to the last step; a start past the current end is ignored. With an end
    // of 7, setRangeStart (9) changes nothing.
    step = (uint8_t) juce::jmin ((int) step, maxSteps - 1);
    const juce::ScopedLock sl (lockFor (fromAudioThread));

    if (range.start == step || step > range.end)
        return;

    range.start = step;
    post (VLNotification::Kind::rangeChanged);
}

void VLTrack::setRangeEnd (uint8_t step, bool fromAudioThread, bool)
{
    step = (uint8_t) juce::jmin ((int) step, maxSteps - 1);
    const juce::ScopedLock sl (lockFor (fromAudioThread));

    // Mirrors setRangeStart: an end before the current start is ignored.
    if (range.end == step || step < range.start)
        return;

    range.end = step;
    post (VLNotification::Kind::rangeChanged);
}

void VLTrack::storeSoloMute (SoloMute value, bool notifySolo, bool soloFirst)
{
    // Swapped atomically, so the audio callback never sees half a change. Notifications follow
    // what differs from the previous value; soloFirst decides whether solo's goes before or after
    // mute's.
    const auto before = soloMute.exchange (value, std::memory_order_acq_rel);
    const bool soloChanged = notifySolo && before.solo != value.solo;

    if (soloFirst && soloChanged)
        post (VLNotification::Kind::soloChanged);

    if (before.mute != value.mute)
        post (VLNotification::Kind::muteChanged);

    if (! soloFirst && soloChanged)
        post (VLNotification::Kind::soloChanged);
}

void VLTrack::setSolo (bool value, bool notify, bool fromAudioThread)
{
    const juce::ScopedLock sl (lockFor (fromAudioThread));
    // Read again under the lock, so the solo-and-mute pair is stored from the current value.
    const auto now = getSoloMute();

    // Solo takes mute off.
    if (now.solo != value)
        storeSoloMute ({ value, ! value && now.mute }, notify, true);
}

void VLTrack::setMute (bool value, bool fromAudioThread, bool)
{
    const juce::ScopedLock sl (lockFor (fromAudioThread));
    const auto now = getSoloMute();

    // Mute takes solo off; its own notification always goes.
    if (now.mute != value)
        storeSoloMute ({ ! value && now.solo, value }, true, false);
}

void VLTrack::setSoloAndMute (bool soloValue, bool muteValue, bool fromAudioThread)
{
    const juce::ScopedLock sl (lockFor (fromAudioThread));
    // When both are asked for, mute wins: (true, true) stores {false, true}.
    storeSoloMute ({ soloValue && ! muteValue, muteValue }, true, true);
}

void VLTrack::setRange (const VLTrackRange& newRange)
{
    // Clamped before the lock is taken; nothing is posted when the clamped range equals the
    // current one.
    const auto value = VLTrackRange::clamped (newRange.start, newRange.end);
    const juce::ScopedLock sl (audioLock);

    if (range == value)
        return;

    range = value;
    post (VLNotification::Kind::rangeChanged);
}

// An index past maxSteps is ignored. Values are clamped, and listeners are called at once, without
// the queue, only when the step really changed.
void VLTrack::setStep (uint8_t stepIndex, const Step& step)
{
    if (stepIndex >= maxSteps)
        return;

    const auto value = Step::clamped (step.active, step.density, step.pitch, step.volume, step.pan);

    const juce::ScopedLock sl (audioLock);

    if (steps[stepIndex] == value)
        return;

    steps[stepIndex] = value;
    listeners.call ([this, stepIndex] (Listener& l) { l.stepChanged (index, stepIndex); });
}

//==============================================================================
void VLTrack::reset()
{
    const juce::ScopedLock sl (audioLock);
    // Only the steps within the current sequence length are cleared; steps beyond it keep their
    // values.
    const int n = getSequenceLength();

    for (int i = 0; i < n; ++i)
    {
        steps[(size_t) i] = Step();
        listeners.call ([this, i] (Listener& l) { l.stepChanged (index, (uint8_t) i); });
    }
}

void VLTrack::copyFromOther (const VLTrack* other)
{
    if (other == nullptr || other == this)
        return;

    // The other track's audio callback may be rolling it: its values are copied under its lock.
    const auto otherSteps = other->getSteps();
    // Both copies are taken before this track's lock is held, so the two tracks' locks are never
    // held together.
    const auto otherSettings = other->getSettings();

    const juce::ScopedLock sl (audioLock);
    const int n = getSequenceLength();

    // Only the current sequence length is copied. Infinity and solo or mute stay this track's own,
    // and listeners are called directly for each value.
    for (int i = 0; i < n; ++i)
    {
        steps[(size_t) i] = otherSteps[(size_t) i];
        listeners.call ([this, i] (Listener& l) { l.stepChanged (index, (uint8_t) i); });
    }

    range = otherSettings.range;
    listeners.call ([this] (Listener& l) { l.rangeChanged (index, range); });

    // Both quantizations are set together, so the copy takes effect at once, even while the track
    // plays.
    requestedQuantization = activeQuantization = otherSettings.quantization;
    listeners.call ([this] (Listener& l) { l.quantizationChanged (index, requestedQuantization); });

    volume = otherSettings.volume;
    setVolumeGainTarget (gainForVolume (volume));
    listeners.call ([this] (Listener& l) { l.volumeChanged (index, volume); });

    shuffle = otherSettings.shuffle;
    swing = swingForShuffle (shuffle);
    listeners.call ([this] (Listener& l) { l.shuffleChanged (index, shuffle); });
}

//==============================================================================
VLTrack::Settings VLTrack::getSettings() const
{
    const juce::ScopedLock sl (audioLock);
    // Quantization is reported as the requested one, not the one in force.
    return { range, requestedQuantization, shuffle, volume, infinity, infinityTimes };
}

VLTrack::Step VLTrack::getStep (uint8_t stepIndex) const
{
    const juce::ScopedLock sl (audioLock);
    // An index past maxSteps reads as a default step.
    return stepIndex < maxSteps ? steps[stepIndex] : Step();
}

std::array<VLTrack::Step, VLTrack::maxSteps> VLTrack::getSteps() const
{
    const juce::ScopedLock sl (audioLock);
    return steps;
}

//==============================================================================
void VLTrack::saveSoundingNoteEnd()
{
    const juce::ScopedLock sl (audioLock);

    // No tail is saved when there is no player, the tail buffer was released, no sample is loaded
    // or playing, or a previous tail is still fading.
    if (player == nullptr || tailBuffer.getNumChannels() == 0 || ! sample->isLoaded() || ! sample->isPlaying()
        || tailPosition < (uint64_t) crossfadeLength)
        return;

    // The note's next samples fade out over the start of the next block instead of stopping dead.
    renderIntoTail (0, getRenderChannels());

    // Every channel fades linearly from full to silence over crossfadeLength samples.
    for (int c = 0; c < tailBuffer.getNumChannels(); ++c)
        tailBuffer.applyGainRamp (c, 0, crossfadeLength, 1.0f, 0.0f);

    // Position 0 marks the tail as pending from its first sample.
    tailPosition = 0;
}

void VLTrack::loadSample (const juce::File& file, const juce::String& nameToReport, VLSample::Replace replace)
{
    sample->loadFromFile (file, nameToReport, replace);
}

void VLTrack::clearSample()
{
    // Saved before the clear, so the note that was sounding fades out instead of cutting off.
    saveSoundingNoteEnd();

    // A load still on its way is superseded too: it must not land after the clear.
    if (! sample->clear())
        return;

    // Listeners hear of the clear only when clear reported one.
    sample->listeners.call ([this] (VLSample::Listener& l) { l.fileCleared (sample.get()); });
}

//==============================================================================
void VLTrack::deliver (const VLNotification& notification)
{
    using Kind = VLNotification::Kind;

    // Value kinds go through deliverValueChange, which reads the values at delivery. Several posts
    // of one kind therefore each report the latest value, not the value at posting.
    switch (notification.kind)
    {
        case Kind::infinityChanged:
        case Kind::infinityTimesChanged:
        case Kind::shuffleChanged:
        case Kind::quantizationChanged:
        case Kind::volumeChanged:
        case Kind::rangeChanged:
        case Kind::soloChanged:
        case Kind::muteChanged:          deliverValueChange (notification.kind); break;
        case Kind::patternRandomized:    listeners.call ([this] (Listener& l) { l.patternRandomized (index); }); break;
        case Kind::stepsRandomized:      listeners.call ([this] (Listener& l) { l.stepsRandomized (index); }); break;
        case Kind::densityRandomized:    listeners.call ([this] (Listener& l) { l.densityRandomized (index); }); break;
        case Kind::pitchRandomized:      listeners.call ([this] (Listener& l) { l.pitchRandomized (index); }); break;
        case Kind::volumeRandomized:     listeners.call ([this] (Listener& l) { l.volumeRandomized (index); }); break;
        case Kind::panRandomized:        listeners.call ([this] (Listener& l) { l.panRandomized (index); }); break;

        // A whole-pattern change is told as a stepChanged for each step in the current length.
        case Kind::patternChanged:
        {
            const int length = getSequenceLength();
            for (int i = 0; i < length; ++i)
                listeners.call ([this, i] (Listener& l) { l.stepChanged (index, (uint8_t) i); });
            break;
        }

        case Kind::stepChanged:
        case Kind::diceLockChanged:
        case Kind::diceRangeChanged:
        case Kind::denseStepsChanged:  deliverStateChange (notification); break;

        // Sample notifications go to the sample, with the notification's argument for a finished
        // load.
        case Kind::sampleLoaded:       sample->handleLoadFinished (notification.arg); break;
        case Kind::sampleStartChanged: sample->handlePositionChanged (true); break;
        case Kind::sampleEndChanged:   sample->handlePositionChanged (false); break;

        default: break;
    }
}

void VLTrack::deliverValueChange (VLNotification::Kind kind)
{
    using Kind = VLNotification::Kind;

    // The listeners get the values as they are now, copied once: the audio thread may be
    // writing them while they are told.
    const auto v = getSettings();
    // Solo and mute live in their own atomic, apart from the settings, so they are read
    // separately.
    const auto soloAndMute = getSoloMute();

    switch (kind)
    {
        case Kind::infinityChanged:      listeners.call ([&] (Listener& l) { l.infinityChanged (index, v.infinity); }); break;
        case Kind::infinityTimesChanged: listeners.call ([&] (Listener& l) { l.infinityTimesChanged (index, v.infinityTimes); }); break;
        case Kind::shuffleChanged:       listeners.call ([&] (Listener& l) { l.shuffleChanged (index, v.shuffle); }); break;
        case Kind::quantizationChanged:  listeners.call ([&] (Listener& l) { l.quantizationChanged (index, v.quantization); }); break;
        case Kind::volumeChanged:        listeners.call ([&] (Listener& l) { l.volumeChanged (index, v.volume); }); break;
        case Kind::rangeChanged:         listeners.call ([&] (Listener& l) { l.rangeChanged (index, v.range); }); break;
        case Kind::soloChanged:          listeners.call ([&] (Listener& l) { l.soloChanged (index, soloAndMute.solo); }); break;
        case Kind::muteChanged:          listeners.call ([&] (Listener& l) { l.muteChanged (index, soloAndMute.mute); }); break;
        default: break;
    }
}
