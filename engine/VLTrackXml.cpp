/*
 * Saves a track's pattern, dice settings and sample to XML and loads them back. A save copies
 * everything under the audio lock. A load first starts the sample, then parses into a Pattern with
 * no lock held, then applies it under the audio lock. Dice changes made there are collected and
 * delivered only after release. The write helpers change a value only when it differs and owe one
 * notification per change. deliverStateChange unpacks those notifications' arguments for
 * listeners.
 */
#include "VLTrack.h"

#include "VLGlobal.h"
#include "VLNotificationQueue.h"
#include "VLXmlValues.h"

using namespace VLXmlValues;

namespace
{
    // The XML attribute names for one aspect's lock and dice range, indexed by the aspect's mode
    // number.
    struct DiceAspect
    {
        const char* lockName;
        const char* startName;
        const char* endName;
    };

    // In the order of VLSequencerMode.
    constexpr DiceAspect diceAspects[numSequencerModes] = {
        { "lock-steps",   "steps-start",   "steps-end" },
        { "lock-density", "density-start", "density-end" },
        { "lock-pitch",   "pitch-start",   "pitch-end" },
        { "lock-volume",  "volume-start",  "volume-end" },
        { "lock-pan",     "pan-start",     "pan-end" }
    };

    // A dice range travels in one notification argument: aspect, then both ends offset into a byte.
    uint32_t packRange (int aspect, juce::Range<int> range) noexcept
    {
        // Clamps to -128..127, then offsets by 128 into 0..255; a value outside that span comes
        // back clamped. Example: -24 becomes 104 and 24 becomes 152.
        auto byte = [] (int v) { return (uint32_t) (juce::jlimit (-128, 127, v) + 128); };
        // Aspect in bits 0-7, which deliverStateChange reads with & 0xff; start in bits 8-15; end
        // in bits 16-23. Example: aspect 2, range {-24, 24} packs to 2 | 104 << 8 | 152 << 16.
        return (uint32_t) aspect | byte (range.getStart()) << 8 | byte (range.getEnd()) << 16;
    }

    juce::Range<int> unpackRange (uint32_t arg) noexcept
    {
        // Undoes the offset: a byte of 104 gives -24. The aspect byte is ignored here.
        return { (int) ((arg >> 8) & 0xff) - 128, (int) ((arg >> 16) & 0xff) - 128 };
    }
}

//==============================================================================
void VLTrack::saveToXml (juce::XmlElement* element) const
{
    // With no element, nothing is written.
    if (element == nullptr)
        return;

    // One consistent snapshot: the audio callback may be rolling this track.
    const juce::ScopedLock sl (audioLock);

    const auto soloAndMute = getSoloMute();
    element->setAttribute ("mute", soloAndMute.mute ? 1 : 0);
    element->setAttribute ("solo", soloAndMute.solo ? 1 : 0);
    element->setAttribute ("quantization", toIndex (requestedQuantization));
    element->setAttribute ("shuffle", shuffle);
    element->setAttribute ("volume", volume);
    element->setAttribute ("infinity", infinity ? 1 : 0);
    element->setAttribute ("infinity-times", (int) infinityTimes);

    saveKitToXml (element);

    auto* rangeElement = element->createNewChildElement ("Range");
    rangeElement->setAttribute ("start", (int) range.start);
    rangeElement->setAttribute ("end", (int) range.end);

    // Only the first getSequenceLength() steps are written. readPattern accepts the Steps element
    // only when its child count equals the load length.
    auto* stepsElement = element->createNewChildElement ("Steps");

    for (int i = 0; i < getSequenceLength(); ++i)
    {
        const auto& step = steps[(size_t) i];
        auto* s = stepsElement->createNewChildElement ("S");
        s->setAttribute ("active", step.active ? 1 : 0);
        s->setAttribute ("density", (int) step.density);
        s->setAttribute ("pitch", (int) step.pitch);
        s->setAttribute ("volume", (int) step.volume);
        s->setAttribute ("pan", (int) step.pan);
    }

    auto* diceElement = element->createNewChildElement ("Dice");
    for (int m = 0; m < numSequencerModes; ++m)
        diceElement->setAttribute (diceAspects[m].lockName, dice.lockFor ((VLSequencerMode) m) ? 1 : 0);

    for (int m = 0; m < numSequencerModes; ++m)
    {
        diceElement->setAttribute (diceAspects[m].startName, dice.rangeFor ((VLSequencerMode) m).getStart());
        diceElement->setAttribute (diceAspects[m].endName, dice.rangeFor ((VLSequencerMode) m).getEnd());
    }

    diceElement->setAttribute ("dense-steps", (int) dice.denseSteps);
}

// Copies the file and window under the sample's own lock, then builds XML outside it.
void VLTrack::saveKitToXml (juce::XmlElement* element) const
{
    if (element == nullptr)
        return;

    juce::File file;
    double start, end;

    {
        const juce::ScopedLock sl (sample->lock);
        file = sample->file;
        start = sample->startPosition;
        end = sample->endPosition;
    }

    auto* sampleElement = element->createNewChildElement ("Sample");
    sampleElement->setAttribute ("start-position", start);
    sampleElement->setAttribute ("end-position", end);

    // The path is stored only for a set file. An empty Sample element is skipped by
    // loadStoredSample and clears the sample in loadKitFromXml.
    if (file != juce::File())
        sampleElement->addTextElement (file.getFullPathName());
}

//==============================================================================
void VLTrack::loadSampleFromXml (const juce::XmlElement& sampleElement)
{
    // A path the reader refuses names no file; the user still learns which one it was.
    const auto file = samplePath (sampleElement);
    // At once: the positions below belong to this file, and a file that fails leaves no other.
    loadSample (file, file == juce::File() ? sampleElement.getAllSubText() : juce::String(), VLSample::Replace::atOnce);
    // Positions are clamped to 0..1, defaulting to the full window, and are set only after the
    // load, so they apply to the new file.
    sample->setStartPosition (juce::jlimit (0.0, 1.0, readDouble (sampleElement, "start-position", 0.0)),
                              juce::sendNotificationAsync);
    sample->setEndPosition (juce::jlimit (0.0, 1.0, readDouble (sampleElement, "end-position", 1.0)),
                            juce::sendNotificationAsync);
}

void VLTrack::loadStoredSample (const juce::XmlElement& element)
{
    // A missing or empty Sample element leaves the current sample as it is.
    if (auto* sampleElement = firstChild (element, "Sample"))
        if (sampleElement->getAllSubText().isNotEmpty())
            loadSampleFromXml (*sampleElement);
}

VLTrack::Pattern VLTrack::readPattern (const juce::XmlElement& element, int length)
{
    // Any length but 32 is read as 16. Example: 24 reads as 16.
    length = length == 32 ? 32 : 16;
    Pattern pattern;

    // The engine's limits, not the length: a range may end past the length (the "Last Step"
    // command does that), and must come back as it was saved.
    if (auto* rangeElement = firstChild (element, "Range"))
    {
        pattern.hasRange = true;
        // Missing attributes default to the whole length: 0..15 or 0..31.
        pattern.range = VLTrackRange::clamped (readInt (*rangeElement, "start", 0), readInt (*rangeElement, "end", length - 1));
    }

    if (auto* stepsElement = firstChild (element, "Steps"))
    {
        const auto children = childElements (*stepsElement);

        // A child count that differs from the length drops every saved step. numSteps is then not
        // set here, and applyPattern writes however many steps Pattern holds by default.
        if (children.size() == length)
        {
            pattern.numSteps = length;

            for (int k = 0; k < length; ++k)
            {
                const auto& s = *children.getUnchecked (k);
                // Only the value 1 turns a step on, yet a missing attribute counts as active. The
                // other defaults are density 0, pitch 60, volume 100 and pan 0, all bounded by
                // Step::clamped.
                pattern.steps[(size_t) k] = Step::clamped (readInt (s, "active", 1) == 1 ? 1 : 0, readInt (s, "density", 0),
                                                           readInt (s, "pitch", 60), readInt (s, "volume", 100),
                                                           readInt (s, "pan", 0));
            }
        }
    }

    if (auto* diceElement = firstChild (element, "Dice"))
    {
        pattern.hasDice = true;

        for (int m = 0; m < numSequencerModes; ++m)
        {
            const auto aspect = (VLSequencerMode) m;
            const auto fallback = VLDice::defaultRange (aspect);
            const int low = VLGlobal::diceRange[m].getStart();
            // The steps aspect's upper bound is the load length; the other aspects use the global
            // dice limits. Example: length 16 with a saved steps-end of 30 reads as 16.
            const int high = aspect == VLSequencerMode::steps ? length : VLGlobal::diceRange[m].getEnd();
            const int start = juce::jlimit (low, high, readInt (*diceElement, diceAspects[m].startName, fallback.getStart()));
            const int end = juce::jlimit (low, high, readInt (*diceElement, diceAspects[m].endName, fallback.getEnd()));

            pattern.diceLocks[(size_t) m] = readBool (*diceElement, diceAspects[m].lockName);
            // An end below the start is raised to it, so a range is never inverted. Example: start
            // 10, end 4 gives {10, 10}.
            pattern.diceRanges[(size_t) m] = { start, juce::jmax (start, end) };
        }

        const int denseSteps = readInt (*diceElement, "dense-steps", VLDice::defaultDenseSteps);

        // A count outside 0..length is ignored, and applyPattern writes denseSteps only when it is
        // not negative.
        if (denseSteps >= 0 && denseSteps <= length)
            pattern.denseSteps = denseSteps;
    }

    pattern.solo = readBool (element, "solo");
    pattern.mute = readBool (element, "mute");
    pattern.quantization = clampNoteLength (readInt (element, "quantization", toIndex (VLNoteLength::sixteenth)));
    pattern.shuffle = readDouble (element, "shuffle", 0.0);
    pattern.volume = readDouble (element, "volume", 1.0);
    pattern.infinity = readBool (element, "infinity");
    // Clamped to 1..32 before narrowing, so the cast cannot wrap.
    pattern.infinityTimes = (uint8_t) juce::jlimit (1, 32, readInt (element, "infinity-times", 1));
    return pattern;
}

void VLTrack::applyPattern (const Pattern& pattern, VLNotificationList* owed)
{
    // A null list means every change is posted straight to the queue by owe().
    const bool fromAudioThread = owed == nullptr;

    // Held for the whole pattern, as the audio callback holds it while its commands set
    // values: the setters' own lock on the audio thread keeps no message-thread setter out.
    const juce::ScopedLock sl (audioLock);

    if (pattern.hasRange)
        setRange (pattern.range);

    // Written directly, without stepChanged: whoever loads a whole pattern redraws it whole.
    for (int k = 0; k < pattern.numSteps; ++k)
        steps[(size_t) k] = pattern.steps[(size_t) k];

    if (pattern.hasDice)
    {
        // Locks, then ranges, then dense steps; each write notifies only when its value changed.
        for (int m = 0; m < numSequencerModes; ++m)
            writeDiceLock ((VLSequencerMode) m, pattern.diceLocks[(size_t) m], owed);

        for (int m = 0; m < numSequencerModes; ++m)
            writeDiceRange ((VLSequencerMode) m, pattern.diceRanges[(size_t) m], owed);

        if (pattern.denseSteps >= 0)
            writeDenseSteps ((uint8_t) pattern.denseSteps, owed);
    }

    setSoloAndMute (pattern.solo, pattern.mute, fromAudioThread);
    setQuantization (pattern.quantization, true, true);
    setShuffle (pattern.shuffle, true, fromAudioThread);
    setVolume (pattern.volume, fromAudioThread);
    setInfinity (pattern.infinity, true, fromAudioThread);
    setInfinityTimes (pattern.infinityTimes, fromAudioThread);
}

// Order matters: the sample load starts before the audio lock is taken, and parsing finishes
// before applyPattern takes it.
void VLTrack::loadFromXml (const juce::XmlElement& element, int length)
{
    // Started outside the audio lock: a new load may wait for the previous one to stop.
    loadStoredSample (element);

    // Dice listeners are told after the lock is released, so that no listener holds up audio.
    VLNotificationList owed;
    applyPattern (readPattern (element, length), &owed);

    // Each collected change is delivered now on the message thread or posted otherwise.
    for (const auto& notification : owed)
        notifyNowOrPost (notification);
}

void VLTrack::loadKitFromXml (const juce::XmlElement& element)
{
    auto* sampleElement = firstChild (element, "Sample");

    // Unlike a full load, a kit with no sample path clears the track's sample.
    if (sampleElement != nullptr && sampleElement->getAllSubText().isNotEmpty())
        loadSampleFromXml (*sampleElement);
    else
        clearSample();
}

//==============================================================================
VLNotification VLTrack::stepChange (uint8_t step) const noexcept
{
    return { VLNotification::Kind::stepChanged, index, step };
}

VLNotification VLTrack::diceLockChange (VLSequencerMode aspect) const noexcept
{
    // Aspect index in the low byte, lock in bit 8. Example: aspect 2 locked gives 258.
    return { VLNotification::Kind::diceLockChanged, index,
             (uint32_t) toIndex (aspect) | (dice.lockFor (aspect) ? 1u << 8 : 0u) };
}

VLNotification VLTrack::diceRangeChange (VLSequencerMode aspect) const noexcept
{
    return { VLNotification::Kind::diceRangeChanged, index, packRange (toIndex (aspect), dice.rangeFor (aspect)) };
}

VLNotification VLTrack::denseStepsChange() const noexcept
{
    return { VLNotification::Kind::denseStepsChanged, index, dice.denseSteps };
}

void VLTrack::owe (const VLNotification& notification, VLNotificationList* owed)
{
    // Collected for later delivery when a list is given, otherwise posted at once.
    if (owed != nullptr)
        owed->push_back (notification);
    else
        notifications.post (notification);
}

void VLTrack::writeStep (uint8_t stepIndex, const Step& step, VLNotificationList* owed)
{
    // Indices past maxSteps are ignored, not clamped.
    if (stepIndex >= maxSteps)
        return;

    // Clamped before the comparison, so an out-of-range input that clamps to the current step
    // posts nothing.
    const auto value = Step::clamped (step.active, step.density, step.pitch, step.volume, step.pan);

    if (steps[stepIndex] != value)
    {
        steps[stepIndex] = value;
        owe (stepChange (stepIndex), owed);
    }
}

void VLTrack::writeDiceRange (VLSequencerMode aspect, juce::Range<int> range, VLNotificationList* owed)
{
    // The range is stored as given, with no clamping here.
    if (dice.rangeFor (aspect) != range)
    {
        dice.rangeFor (aspect) = range;
        owe (diceRangeChange (aspect), owed);
    }
}

void VLTrack::writeDiceLock (VLSequencerMode aspect, bool locked, VLNotificationList* owed)
{
    if (dice.lockFor (aspect) != locked)
    {
        dice.lockFor (aspect) = locked;
        owe (diceLockChange (aspect), owed);
    }
}

void VLTrack::writeDenseSteps (uint8_t denseSteps, VLNotificationList* owed)
{
    if (dice.denseSteps != denseSteps)
    {
        dice.denseSteps = denseSteps;
        owe (denseStepsChange(), owed);
    }
}

void VLTrack::notifyNowOrPost (const VLNotification& notification)
{
    if (juce::MessageManager::existsAndIsCurrentThread())
        deliverStateChange (notification);
    else
        notifications.post (notification);
}

void VLTrack::deliverStateChange (const VLNotification& n)
{
    using Kind = VLNotification::Kind;
    // Decoded for every kind, but only the dice branches use it; for stepChanged the low byte is a
    // step index. The clamp keeps a bad byte inside the mode range.
    const auto aspect = (VLSequencerMode) juce::jlimit (0, numSequencerModes - 1, (int) (n.arg & 0xff));

    if (n.kind == Kind::stepChanged)
    {
        listeners.call ([this, &n] (Listener& l) { l.stepChanged (index, (uint8_t) n.arg); });
    }
    else if (n.kind == Kind::diceLockChanged)
    {
        // Bit 8 carries the lock state set by diceLockChange.
        dice.callLockChanged (aspect, ((n.arg >> 8) & 1) != 0);
    }
    else if (n.kind == Kind::diceRangeChanged)
    {
        // Other kinds fall through every branch and are ignored here.
        dice.callRangeChanged (aspect, unpackRange (n.arg));
    }
    else if (n.kind == Kind::denseStepsChanged)
    {
        dice.listeners.call ([this, &n] (VLDice::Listener& l) { l.denseStepsChanged (index, (uint8_t) n.arg); });
    }
}
