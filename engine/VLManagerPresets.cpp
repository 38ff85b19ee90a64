/*
 * Keeps a presets document whose root holds the fast-slot attributes "f-0" to "f-15", each a
 * preset name or empty, and whose "Preset" children are kept sorted by name. Every write goes
 * through changePresets, which applies a callback to the stored document. Any reread changes are
 * announced first; after a write, presetsChanged copies the slot names into fastPresets and
 * rebuilds preparedFastPresets. applyFastPreset applies the prepared patterns and posts
 * fastPresetApplied with the slot and a serial. finishFastPreset then loads that rebuild's stored
 * preset's samples and name. Slot and index changes reach listeners after each successful write.
 */
#include "VLManager.h"

#include "VLXmlValues.h"

namespace
{
    constexpr int numFastSlots = 16;
    constexpr const char* presetsTag = "VelmorashenKorvanti_Presets";
    constexpr const char* presetTag = "Preset";

    juce::String slotAttribute (int slot)
    {
        // Slot 3 gives the attribute "f-3".
        return "f-" + juce::String (slot);
    }

    // The 16 slot names a document holds.
    juce::StringArray slotsOf (const juce::XmlElement& document)
    {
        // A missing attribute reads as an empty string, so the result always has 16 entries.
        juce::StringArray slots;

        for (int slot = 0; slot < numFastSlots; ++slot)
            slots.add (document.getStringAttribute (slotAttribute (slot)));

        return slots;
    }

    // The first slot holding name, or -1; an empty name is what an empty slot holds.
    int slotHolding (const juce::StringArray& slots, const juce::String& name)
    {
        // Without the check, an empty name would match the first empty slot.
        return name.isEmpty() ? -1 : slots.indexOf (name);
    }

    // The first preset of that name in document order, or nullptr. An empty name names none.
    juce::XmlElement* presetNamed (const juce::XmlElement& document, const juce::String& name)
    {
        return name.isEmpty() ? nullptr : VLXmlValues::firstChildNamed (document, presetTag, "name", name);
    }
}

struct VLManager::PresetComparator
{
    static int compareElements (const juce::XmlElement* first, const juce::XmlElement* second)
    {
        // A case-sensitive text compare, so "Preset 10" sorts before "Preset 2".
        return first->getStringAttribute ("name").compare (second->getStringAttribute ("name"));
    }
};

//==============================================================================
std::unique_ptr<juce::XmlElement> VLManager::makeFreshPresets()
{
    auto fresh = std::make_unique<juce::XmlElement> (presetsTag);

    // A fresh document has every slot attribute present and empty.
    for (int slot = 0; slot < numFastSlots; ++slot)
        fresh->setAttribute (slotAttribute (slot), juce::String());

    return fresh;
}

int VLManager::findPreset (const juce::String& name) const
{
    const auto* preset = presets != nullptr ? presetNamed (*presets, name) : nullptr;
    return preset != nullptr ? VLXmlValues::indexOfChild (*presets, preset) : -1;
}

int VLManager::findFastSlot (const juce::String& name) const
{
    return slotHolding (fastPresets, name);
}

int VLManager::getNumPresets()
{
    // Refreshes so that indexes read afterwards match the current file.
    refreshPresets();
    return presets != nullptr ? presets->getNumChildElements() : 0;
}

juce::String VLManager::getPresetName (int32_t presetIndex) const
{
    return VLXmlValues::attributeOfChild (presets.get(), presetIndex, "name");
}

//==============================================================================
void VLManager::presetsChanged()
{
    // fastPresets keeps its old names when there is no document.
    if (presets != nullptr)
        fastPresets = slotsOf (*presets);

    // The patterns a "Load Preset" command switches to follow every change.
    std::array<const juce::XmlElement*, VLFastPresets::numSlots> presetOnSlot {};

    for (int slot = 0; slot < VLFastPresets::numSlots && presets != nullptr; ++slot)
        presetOnSlot[(size_t) slot] = presetNamed (*presets, fastPresets[slot]);

    preparedFastPresets.rebuild (presetOnSlot);
}

void VLManager::presetsReread()
{
    presetsChanged();
    // After a reread any slot may differ, so listeners get a general (-1, -1) change. The loaded
    // slot is worked out again from the loaded preset's name and announced only if it changed.
    callListeners ([] (Listener& l) { l.assignedFastPresetChanged (-1, -1); });

    const int slot = findFastSlot (loadedPreset);

    if (slot != loadedFastPreset)
    {
        loadedFastPreset = slot;
        callListeners ([slot] (Listener& l) { l.loadedFastPresetChanged (slot); });
    }
}

void VLManager::refreshPresets()
{
    if (presets.refresh())
        presetsReread();
}

void VLManager::applyFastPreset (int slot)
{
    const VLFastPresets::Hold hold (preparedFastPresets);
    const auto* prepared = hold.get();

    // Out-of-range slots, and a missing prepared set, do nothing.
    if (prepared == nullptr || slot < 0 || slot >= VLFastPresets::numSlots)
        return;

    const auto& preset = prepared->slots[(size_t) slot];

    if (! preset.valid)
        return;

    // As the state reader applies a preset; every listener call is posted.
    applySequenceLength (preset.sequenceLength, nullptr);

    if (preset.hasTracks)
        for (int i = 0; i < numTracks; ++i)
        {
            // nullptr is passed here just as in the state reader.
            tracks[(size_t) i]->applyPattern (preset.tracks[(size_t) i], nullptr);
            post ({ VLNotification::Kind::patternChanged, (uint8_t) i, 0 });
        }

    // The slot sits in the low 8 bits and the serial above them: slot 5 with serial 3 gives 5 |
    // 768 = 773.
    post ({ VLNotification::Kind::fastPresetApplied, 0, (uint32_t) slot | prepared->serial << 8 });
}

void VLManager::finishFastPreset (int slot, uint32_t rebuild)
{
    const auto* preset = preparedFastPresets.storedPreset (rebuild, slot);

    // nullptr means there is nothing to finish, and nothing changes.
    if (preset == nullptr)
        return;

    const auto trackElements = VLXmlValues::trackElements (*preset);

    for (int i = 0; i < trackElements.size(); ++i)
        tracks[(size_t) i]->loadStoredSample (*trackElements.getUnchecked (i));

    setLoadedPreset (preset->getStringAttribute ("name"));
    loadedFastPreset = findFastSlot (loadedPreset);
    announceLoadedPreset();
}

void VLManager::loadPresetsFromStorage()
{
    if (presets.read())
        presetsReread();
}

bool VLManager::savePresetsToStorage()
{
    return changePresets ([] (juce::XmlElement&) { return true; });
}

bool VLManager::changePresets (const std::function<bool (juce::XmlElement&)>& apply)
{
    const auto outcome = presets.change (apply);

    // Another instance's changes came with the file: told first, as they happened first.
    if (outcome.reread)
        presetsReread();

    // Without a write the prepared patterns are not rebuilt here.
    if (! outcome.written)
        return false;

    presetsChanged();
    return true;
}

void VLManager::fillPreset (juce::XmlElement& document, const juce::String& name, bool withSamples) const
{
    // An existing preset is overwritten in place; otherwise a new one is appended before the sort.
    auto* preset = presetNamed (document, name);

    if (preset != nullptr)
    {
        // A preset once saved with samples keeps them.
        if (auto* tracksElement = VLXmlValues::firstChild (*preset, "Tracks"))
            if (auto* first = VLXmlValues::firstChild (*tracksElement, "T0"))
                withSamples = withSamples || VLXmlValues::firstChild (*first, "Sample") != nullptr;

        // The name attribute stays; only the saved state is replaced.
        preset->deleteAllChildElements();
    }
    else
    {
        preset = document.createNewChildElement (presetTag);
        preset->setAttribute ("name", name);
    }

    // No top attributes are written, but the sequence length and full track state are. Sample
    // elements go unless withSamples is set.
    saveStateToXml (preset, true, false, withSamples);

    PresetComparator comparator;
    // Sorting after every fill can shift other presets' indexes, so callers look up an index only
    // after the write.
    document.sortChildElements (comparator);
}

//==============================================================================
bool VLManager::savePreset (const juce::String& name, bool withSamples)
{
    // A preset without a name could never be loaded (an empty name is an empty slot).
    if (name.isEmpty())
        return false;

    if (! changePresets ([&] (juce::XmlElement& document) {
            fillPreset (document, name, withSamples);
            return true;
        }))
        return false;

    setLoadedPreset (name);
    loadedFastPreset = findFastSlot (name);
    announceLoadedPreset();
    return true;
}

void VLManager::loadPreset (const juce::String& name)
{
    refreshPresets();

    const int index = findPreset (name);

    if (index < 0)
        return;

    // fromPreset restores only the sequence length and tracks, and leaves the host context alone.
    loadStateFromXml (presets->getChildElement (index), true);

    setLoadedPreset (name);
    loadedFastPreset = findFastSlot (name);
    // Posted rather than called, unlike savePreset.
    post ({ VLNotification::Kind::loadedPresetChanged, 0, 0 });
}

bool VLManager::removePreset (const juce::String& name)
{
    int slot = -1;

    if (! changePresets ([&] (juce::XmlElement& document) {
            document.removeChildElement (presetNamed (document, name), true);
            // The slot is found in the document being written, not in fastPresets, so an
            // assignment made by another instance is cleared too.
            slot = slotHolding (slotsOf (document), name);

            if (slot >= 0)
                document.setAttribute (slotAttribute (slot), juce::String());

            return true;
        }))
        return false;

    if (loadedPreset == name)
    {
        setLoadedPreset ({});
        callListeners ([] (Listener& l) { l.loadedPresetChanged ({}); });
    }

    if (slot >= 0)
    {
        // assignedFastPresetChanged (-1, -1) is sent here, not the removed preset's index, because
        // that index no longer exists.
        callListeners ([] (Listener& l) { l.assignedFastPresetChanged (-1, -1); });

        if (loadedFastPreset == slot)
        {
            loadedFastPreset = -1;
            callListeners ([] (Listener& l) { l.loadedFastPresetChanged (-1); });
        }
    }

    return true;
}

bool VLManager::saveFastPreset (uint8_t slot)
{
    // slot is unsigned, so only the upper bound needs checking.
    if (slot >= numFastSlots)
        return false;

    juce::String name;
    bool assigned = false;

    if (! changePresets ([&] (juce::XmlElement& document) {
            const auto slots = slotsOf (document);

            // The lowest "Preset N" that neither a preset nor another slot already uses.
            for (int n = 1;; ++n)
            {
                name = "Preset " + juce::String (n);

                if (presetNamed (document, name) == nullptr && ! slots.contains (name))
                    break;
            }

            // A slot another instance filled meanwhile keeps its preset; this one is still stored.
            assigned = slots[slot].isEmpty();

            if (assigned)
                document.setAttribute (slotAttribute (slot), name);

            // The name is new, so there is no earlier copy whose samples could be kept.
            fillPreset (document, name, false);
            return true;
        }))
        return false;

    setLoadedPreset (name);
    loadedFastPreset = findFastSlot (name);
    announceLoadedPreset();

    if (assigned)
    {
        // The index is looked up after fillPreset sorted the document.
        const int index = findPreset (name);
        callListeners ([index, slot] (Listener& l) { l.assignedFastPresetChanged (index, slot); });
    }

    return true;
}

bool VLManager::setAssignedFastPresetForPreset (int32_t presetIndex, int32_t slot)
{
    // The row as this instance lists it; the change then follows that name in the file.
    const auto name = getPresetName (presetIndex);

    // Also a preset without a name: its empty name would make the slot empty.
    if (name.isEmpty())
        return false;

    // Any out-of-range slot means the preset is unassigned.
    if (slot < 0 || slot >= numFastSlots)
        slot = -1;

    int old = -1;
    juce::String displaced;
    bool alreadyThere = false;

    // When the callback returns false nothing is written. The call then returns true only if the
    // preset already held that slot.
    if (! changePresets ([&] (juce::XmlElement& document) {
            // Removed by another instance meanwhile: nothing to assign.
            if (presetNamed (document, name) == nullptr)
                return false;

            const auto slots = slotsOf (document);
            old = slotHolding (slots, name);
            alreadyThere = slot == old;

            if (alreadyThere)
                return false;

            // For example, moving "A" from slot 2 to slot 5, which held "B", leaves f-2 empty,
            // sets f-5 to "A", and makes "B" the displaced name.
            displaced = slot >= 0 ? slots[slot] : juce::String();

            if (old >= 0)
                document.setAttribute (slotAttribute (old), juce::String());

            if (slot >= 0)
                document.setAttribute (slotAttribute (slot), name);

            return true;
        }))
        return alreadyThere;

    if (displaced.isNotEmpty())
    {
        const int other = findPreset (displaced);

        if (other >= 0)
            callListeners ([other] (Listener& l) { l.assignedFastPresetChanged (other, -1); });

        // The loaded slot held the displaced preset, so no slot is loaded any more.
        if (loadedFastPreset == slot)
        {
            loadedFastPreset = -1;
            callListeners ([] (Listener& l) { l.loadedFastPresetChanged (-1); });
        }
    }

    // The loaded slot follows the moved name; when unassigning, it becomes -1.
    if (old >= 0 && loadedFastPreset == old)
    {
        loadedFastPreset = slot;
        callListeners ([slot] (Listener& l) { l.loadedFastPresetChanged (slot); });
    }

    // Assigning the loaded preset to a slot makes that slot the loaded one.
    if (slot >= 0 && name == loadedPreset)
    {
        loadedFastPreset = slot;
        callListeners ([slot] (Listener& l) { l.loadedFastPresetChanged (slot); });
    }

    const int index = findPreset (name);
    callListeners ([index, slot] (Listener& l) { l.assignedFastPresetChanged (index, slot); });
    return true;
}
