/*
 * Writes and reads the engine's state as XML: a root with optional top attributes, a sequence
 * length, and a Tracks element with one T<i> child per track. The same writer serves host state,
 * presets and kits, chosen by its flags. Reading restores the sequence length and tracks. For host
 * state it then gathers the interface fields into a HostContext. On the message thread that
 * context is applied at once. Otherwise it is stored under a lock and hostContextLoaded is posted,
 * so applyPendingHostContext can apply it there later.
 */
#include "VLManager.h"

#include "VLXmlValues.h"

using namespace VLXmlValues;

void VLManager::saveStateToXml (juce::XmlElement* element, bool noTopAttributes, bool kitOnly, bool withSamples) const
{
    if (element == nullptr)
        return;

    if (! noTopAttributes && ! kitOnly)
    {
        element->setAttribute ("selected-track", (int) selectedTrack);
        element->setAttribute ("sequencer-mode", toIndex (sequencerMode));
        // loadedPreset is copied under its spin lock.
        const auto preset = [this] {
            const juce::SpinLock::ScopedLockType sl (loadedPresetLock);
            return loadedPreset;
        }();
        element->setAttribute ("loaded-preset", preset);
        element->setAttribute ("collapsed", collapsed ? 1 : 0);
        element->createNewChildElement ("Midi");
    }

    // Kits leave out the sequence length; presets keep it.
    if (! kitOnly)
        element->setAttribute ("sequence-length", (int) sequenceLength);

    auto* tracksElement = element->createNewChildElement ("Tracks");

    for (int i = 0; i < numTracks; ++i)
    {
        auto* trackElement = tracksElement->createNewChildElement ("T" + juce::String (i));

        if (kitOnly)
        {
            tracks[(size_t) i]->saveKitToXml (trackElement);
            continue;
        }

        tracks[(size_t) i]->saveToXml (trackElement);

        if (! withSamples)
            trackElement->removeChildElement (firstChild (*trackElement, "Sample"), true);
    }
}

void VLManager::loadStateFromXml (juce::XmlElement* element, bool fromPreset)
{
    if (element == nullptr)
        return;

    setSequenceLength ((uint8_t) readSequenceLength (*element));
    // The member is read back after setSequenceLength, so tracks get the length as it was actually
    // set.
    const int length = sequenceLength;

    const auto trackElements = VLXmlValues::trackElements (*element);

    for (int i = 0; i < trackElements.size(); ++i)
        tracks[(size_t) i]->loadFromXml (*trackElements.getUnchecked (i), length);

    if (fromPreset)
        return;

    HostContext context;
    context.selectedTrack = (uint8_t) juce::jlimit (0, numTracks, readInt (*element, "selected-track", 0));
    context.sequencerMode = clampSequencerMode (readInt (*element, "sequencer-mode", 0));
    context.collapsed = readBool (*element, "collapsed");
    context.loadedPreset = element->getStringAttribute ("loaded-preset");

    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        applyHostContext (context);
        return;
    }

    // The interface reads these fields and the preset document on the message thread only.
    {
        const juce::ScopedLock sl (pendingContextLock);
        pendingContext = context;
    }

    post ({ VLNotification::Kind::hostContextLoaded, 0, 0 });
}

void VLManager::applyPendingHostContext()
{
    HostContext context;

    {
        const juce::ScopedLock sl (pendingContextLock);
        // The context is copied under the lock and applied outside it.
        context = pendingContext;
    }

    applyHostContext (context);
}

void VLManager::applyHostContext (const HostContext& context)
{
    // A project's state starts a fresh undo history.
    undoManager.clear();

    selectedTrack = context.selectedTrack;
    callListeners ([this] (Listener& l) { l.selectedTrackChanged (selectedTrack); });

    sequencerMode = context.sequencerMode;
    callListeners ([this] (Listener& l) { l.sequencerModeChanged (sequencerMode); });

    setCollapsed (context.collapsed);

    // The preset may have been saved by another instance since this one last looked.
    refreshPresets();

    // A loaded-preset name that no longer exists clears both the loaded preset and the loaded
    // slot.
    if (findPreset (context.loadedPreset) >= 0)
    {
        setLoadedPreset (context.loadedPreset);
        loadedFastPreset = findFastSlot (loadedPreset);
    }
    else
    {
        setLoadedPreset ({});
        loadedFastPreset = -1;
    }

    announceLoadedPreset();
}
