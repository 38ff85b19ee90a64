/*
 * Builds one instance's state and routes its notifications. The constructor fixes the folders,
 * registers the audio formats and builds the shared wildcard. It then creates the sample player
 * and the tracks and reads the preset and kit documents. A sequence length change runs under the
 * processor's callback lock, and its listener calls are collected in a list and made only after
 * the lock is released. handleNotification, the queue's delivery callback, handles the
 * manager-wide kinds itself and passes every other kind to its track.
 */
#include "VLManager.h"

juce::String VLManager::wildcardForAudioFormats;

VLManager::Folders VLManager::getFolders()
{
    using Location = juce::File;
    const auto appData = Location::getSpecialLocation (Location::userApplicationDataDirectory);

   #if JUCE_MAC
    const auto data = appData.getChildFile ("Application Support/Velmorashen/Korvanti");
    const auto factory = Location::getSpecialLocation (Location::commonDocumentsDirectory)
                             .getChildFile ("Velmorashen/Korvanti/Korvanti Sounds/Factory");
    const auto user = appData.getChildFile ("Velmorashen/Korvanti/Korvanti Sounds/User");
   #else
    // Windows and Linux: data in the user's application data, both sound folders in the
    // user's documents (the shared documents folder is not writable by a user on Linux).
    const auto data = appData.getChildFile ("Velmorashen").getChildFile ("Korvanti");
    const auto sounds = Location::getSpecialLocation (Location::userDocumentsDirectory)
                            .getChildFile ("Velmorashen").getChildFile ("Korvanti").getChildFile ("Korvanti Sounds");
    const auto factory = sounds.getChildFile ("Factory");
    const auto user = sounds.getChildFile ("User");
   #endif

    return { data, factory, user };
}

// Members are built in declaration order: dataFolder comes before presetsFile and kitsFile, which
// come before the documents that read them. A document may report a damaged file during its
// construction, which is why noteDamagedDocumentKept checks the thread.
VLManager::VLManager (const juce::AudioProcessor* p, VLPlayhead& head)
    : dataFolder (getFolders().data),
      factorySamplesFolder (getFolders().factorySamples),
      userSamplesFolder (getFolders().userSamples),
      processor (p),
      playhead (&head),
      notifications ([this] (const VLNotification& n) { handleNotification (n); }),
      undoManager (*this, p, tracks),
      presetsFile (dataFolder.getChildFile ("presets.xml")),
      kitsFile (dataFolder.getChildFile ("kits.xml")),
      presets (presetsFile, makeFreshPresets, [this] (const juce::File& kept) { noteDamagedDocumentKept (kept); }),
      kits (kitsFile, makeFreshKits, [this] (const juce::File& kept) { noteDamagedDocumentKept (kept); })
{
    // One empty name per fast slot.
    for (int i = 0; i < 16; ++i)
        fastPresets.add ({});

    formatManager.registerBasicFormats();

    juce::StringArray patterns;
    // Both "wav" and ".wav" become "*.wav"; the static wildcard is rebuilt by every instance.
    for (int i = 0; i < formatManager.getNumKnownFormats(); ++i)
        for (auto extension : formatManager.getKnownFormat (i)->getFileExtensions())
        {
            extension = extension.trim();
            if (extension.isEmpty())
                continue;
            patterns.add (extension.startsWithChar ('.') ? "*" + extension : "*." + extension);
        }
    // Duplicates are compared ignoring case.
    patterns.removeDuplicates (true);
    wildcardForAudioFormats = patterns.joinIntoString (";");

    factorySamplesFolder.createDirectory();
    userSamplesFolder.createDirectory();

    samplePlayer = std::make_unique<VLSamplePlayer> (formatManager);

    for (int i = 0; i < numTracks; ++i)
        tracks[(size_t) i] = std::make_unique<VLTrack> (*this, formatManager, (uint8_t) i, head, &midiManager, notifications);

    loadPresetsFromStorage();
    loadKitsFromStorage();
}

VLManager::~VLManager()
{
    // Cleared first, so callListeners reaches no listener during the teardown below.
    listeners.clear();

    // Its loader uses the format manager, which goes before it would.
    samplePlayer.reset();

    // Tracks are destroyed here, in the body, before formatManager and notifications, which are
    // destroyed after the body.
    for (auto& track : tracks)
        track.reset();
}

void VLManager::addListener (Listener* listener)
{
    // Adding the same listener twice has no effect.
    listeners.addIfNotAlreadyThere (listener);
}

void VLManager::removeListener (Listener* listener)
{
    listeners.removeFirstMatchingValue (listener);
}

void VLManager::setCollapsed (bool value)
{
    collapsed = value;
    callListeners ([value] (Listener& l) { l.collapsedChanged (value); });
}

void VLManager::setLoadedPreset (const juce::String& name)
{
    const juce::SpinLock::ScopedLockType sl (loadedPresetLock);
    loadedPreset = name;
}

namespace
{
    // 25 and above give 32; everything else gives 16: 24 gives 16, 25 gives 32, 0 gives 16.
    uint8_t nearestLength (uint8_t requested) noexcept { return requested > 24 ? 32 : 16; }
}

void VLManager::setSequenceLength (uint8_t length)
{
    // The early return skips the callback lock when the length would not change.
    if (nearestLength (length) == sequenceLength)
        return;

    VLNotificationList owed;

    {
        // No block may play the new length with the old steps.
        const juce::ScopedLock callbackLock (processor->getCallbackLock());
        applySequenceLength (length, &owed);
    }

    // The owed calls are made only after the lock is released, so no listener runs while the audio
    // callback is blocked.
    notifyNowOrPost (owed);
}

void VLManager::applySequenceLength (uint8_t requested, VLNotificationList* owed)
{
    const uint8_t length = nearestLength (requested);

    if (length == sequenceLength)
        return;

    // Growing from 16 to 32 clears steps 16 to 31 on every track.
    if (length > sequenceLength)
    {
        for (auto& track : tracks)
        {
            const juce::ScopedLock sl (track->audioLock);

            for (int i = sequenceLength; i < length; ++i)
                track->writeStep ((uint8_t) i, VLTrack::Step(), owed);
        }
    }
    else
    {
        // Shrinking from 32 to 16: a play range starting at 16 or beyond collapses to {15, 15},
        // and one ending there is clipped to end at 15.
        const int last = length - 1;

        for (auto& track : tracks)
        {
            const juce::ScopedLock sl (track->audioLock);

            if (track->range.start >= length)
                track->setRange ({ (uint8_t) last, (uint8_t) last });
            else if (track->range.end >= length)
                track->setRangeEnd ((uint8_t) last, false);

            auto& dice = track->dice;

            if (dice.denseSteps > length)
                track->writeDenseSteps (length, owed);

            // The steps range counts steps, so it is bounded by length, not by last: {20, 32}
            // becomes {16, 16} and {8, 32} becomes {8, 16}.
            auto stepsRange = dice.stepsRange;

            if (stepsRange.getStart() > length)
                stepsRange = { (int) length, (int) length };
            else if (stepsRange.getEnd() > length)
                stepsRange = { stepsRange.getStart(), (int) length };

            track->writeDiceRange (VLSequencerMode::steps, stepsRange, owed);
        }
    }

    // Stored only after every track is adjusted; listeners hear of it later, when the posted
    // notification is delivered.
    sequenceLength = length;
    post ({ VLNotification::Kind::sequenceLengthChanged, 0, 0 });
}

void VLManager::notifyNowOrPost (const VLNotificationList& owed)
{
    // An owed entry whose track is out of range is dropped.
    for (const auto& notification : owed)
        if (notification.track < numTracks)
            tracks[notification.track]->notifyNowOrPost (notification);
}

void VLManager::announceLoadedPreset()
{
    callListeners ([this] (Listener& l) { l.loadedPresetChanged (loadedPreset); });
    callListeners ([this] (Listener& l) { l.loadedFastPresetChanged (loadedFastPreset); });
}

void VLManager::announceLoadedKit()
{
    callListeners ([this] (Listener& l) { l.loadedKitChanged (loadedKit); });
}

void VLManager::noteDamagedDocumentKept (const juce::File& keptAs)
{
    // Recorded even when no listener can be told, so takeKeptDamagedDocuments still hands it out
    // later.
    keptDamaged.add (keptAs);

    // At construction nobody listens yet, and the thread may be a host's: the editor that opens
    // takes it then.
    if (juce::MessageManager::existsAndIsCurrentThread())
        callListeners ([] (Listener& l) { l.damagedDocumentKept(); });
}

juce::Array<juce::File> VLManager::takeKeptDamagedDocuments()
{
    juce::Array<juce::File> taken;
    taken.swapWith (keptDamaged);
    return taken;
}

void VLManager::handleNotification (const VLNotification& n)
{
    using Kind = VLNotification::Kind;

    switch (n.kind)
    {
        case Kind::sequenceLengthChanged:
            callListeners ([this] (Listener& l) { l.sequenceLengthChanged (sequenceLength); });
            break;

        case Kind::loadedPresetChanged:
            announceLoadedPreset();
            break;

        case Kind::loadedKitChanged:
            announceLoadedKit();
            break;

        case Kind::fastPresetApplied:
            // arg holds the slot in its low eight bits and the rebuild serial above them: 0x305
            // gives slot 5 and rebuild 3.
            finishFastPreset ((int) (n.arg & 0xff), n.arg >> 8);
            break;

        case Kind::hostContextLoaded:
            applyPendingHostContext();
            break;

        default:
            // Any other kind belongs to a track; an out-of-range index or a missing track is
            // ignored.
            if (n.track < numTracks && tracks[n.track] != nullptr)
                tracks[n.track]->deliver (n);
            break;
    }
}
