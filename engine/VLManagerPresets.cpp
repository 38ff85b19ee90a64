#include "VLManager.h"

#include "VLStoredDocument.h"
#include "VLXmlValues.h"

namespace
{
    constexpr int numFastSlots = 16;
    constexpr const char* presetsTag = "VelmorashenKorvanti_Presets";
    constexpr const char* presetTag = "Preset";

    juce::String slotAttribute (int slot)
    {
        return "f-" + juce::String (slot);
    }

    // The first preset of that name in document order, or nullptr. An empty name names none:
    // empty is what an empty slot holds.
    juce::XmlElement* presetNamed (const juce::XmlElement& document, const juce::String& name)
    {
        return name.isEmpty() ? nullptr : VLXmlValues::firstChildNamed (document, presetTag, "name", name);
    }
}

struct VLManager::PresetComparator
{
    static int compareElements (const juce::XmlElement* first, const juce::XmlElement* second)
    {
        return first->getStringAttribute ("name").compare (second->getStringAttribute ("name"));
    }
};

//==============================================================================
int VLManager::findPreset (const juce::String& name) const
{
    const auto* preset = presets != nullptr ? presetNamed (*presets, name) : nullptr;
    return preset != nullptr ? VLXmlValues::indexOfChild (*presets, preset) : -1;
}

int VLManager::findFastSlot (const juce::String& name) const
{
    return name.isEmpty() ? -1 : fastPresets.indexOf (name);
}

juce::String VLManager::getPresetName (int32_t presetIndex) const
{
    return VLXmlValues::attributeOfChild (presets.get(), presetIndex, "name");
}

//==============================================================================
void VLManager::loadPresetsFromStorage()
{
    presets = VLStoredDocument::readOrCreate (presetsFile, presetsTag, [] {
        auto fresh = std::make_unique<juce::XmlElement> (presetsTag);

        for (int slot = 0; slot < numFastSlots; ++slot)
            fresh->setAttribute (slotAttribute (slot), juce::String());

        return fresh;
    });

    fastPresets.clearQuick();

    for (int slot = 0; slot < numFastSlots; ++slot)
        fastPresets.add (presets->getStringAttribute (slotAttribute (slot)));
}

bool VLManager::savePresetsToStorage()
{
    return presets != nullptr && VLStoredDocument::write (*presets, presetsFile);
}

void VLManager::fillPreset (juce::XmlElement& document, const juce::String& name, bool withSamples) const
{
    auto* preset = presetNamed (document, name);

    if (preset != nullptr)
    {
        // A preset once saved with samples keeps them.
        if (auto* tracksElement = VLXmlValues::firstChild (*preset, "Tracks"))
            if (auto* first = VLXmlValues::firstChild (*tracksElement, "T0"))
                withSamples = withSamples || VLXmlValues::firstChild (*first, "Sample") != nullptr;

        preset->deleteAllChildElements();
    }
    else
    {
        preset = document.createNewChildElement (presetTag);
        preset->setAttribute ("name", name);
    }

    saveStateToXml (preset, true, false, withSamples);

    PresetComparator comparator;
    document.sortChildElements (comparator);
}

//==============================================================================
bool VLManager::savePreset (const juce::String& name, bool withSamples)
{
    // A preset without a name could never be loaded (an empty name is an empty slot).
    if (presets == nullptr || name.isEmpty())
        return false;

    auto next = std::make_unique<juce::XmlElement> (*presets);
    fillPreset (*next, name, withSamples);

    if (! VLStoredDocument::commit (presets, std::move (next), presetsFile))
        return false;

    loadedPreset = name;
    loadedFastPreset = findFastSlot (name);
    announceLoadedPreset();
    return true;
}

void VLManager::loadPreset (const juce::String& name)
{
    const int index = findPreset (name);

    if (index < 0)
        return;

    loadStateFromXml (presets->getChildElement (index), true);

    loadedPreset = name;
    loadedFastPreset = findFastSlot (name);
    post ({ VLNotification::Kind::loadedPresetChanged, 0, 0 });
}

bool VLManager::removePreset (const juce::String& name)
{
    if (presets == nullptr)
        return false;

    auto next = std::make_unique<juce::XmlElement> (*presets);
    next->removeChildElement (presetNamed (*next, name), true);

    const int slot = findFastSlot (name);

    if (slot >= 0)
        next->setAttribute (slotAttribute (slot), juce::String());

    if (! VLStoredDocument::commit (presets, std::move (next), presetsFile))
        return false;

    if (loadedPreset == name)
    {
        loadedPreset = {};
        callListeners ([] (Listener& l) { l.loadedPresetChanged ({}); });
    }

    if (slot >= 0)
    {
        fastPresets.set (slot, {});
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
    if (presets == nullptr || slot >= numFastSlots)
        return false;

    const auto held = fastPresets[slot];

    if (held.isNotEmpty())
        return savePreset (held, false);

    // The lowest "Preset N" that neither a preset nor another slot already uses.
    juce::String name;

    for (int n = 1;; ++n)
    {
        name = "Preset " + juce::String (n);

        if (presetNamed (*presets, name) == nullptr && ! fastPresets.contains (name))
            break;
    }

    auto next = std::make_unique<juce::XmlElement> (*presets);
    next->setAttribute (slotAttribute (slot), name);
    fillPreset (*next, name, false);

    if (! VLStoredDocument::commit (presets, std::move (next), presetsFile))
        return false;

    fastPresets.set (slot, name);
    loadedPreset = name;
    loadedFastPreset = slot;
    announceLoadedPreset();

    const int index = findPreset (name);
    callListeners ([index, slot] (Listener& l) { l.assignedFastPresetChanged (index, slot); });
    return true;
}

bool VLManager::setAssignedFastPresetForPreset (int32_t presetIndex, int32_t slot)
{
    if (presets == nullptr || presetIndex < 0 || presetIndex >= presets->getNumChildElements())
        return false;

    const auto name = getPresetName (presetIndex);

    // A preset without a name cannot sit on a slot: its empty name would make the slot empty.
    if (name.isEmpty())
        return false;

    if (slot < 0 || slot >= numFastSlots)
        slot = -1;

    const int old = findFastSlot (name);

    if (slot == old)
        return true;

    // Worked out first and applied only once the document is on disk.
    auto slots = fastPresets;
    auto loadedSlot = loadedFastPreset;
    std::vector<std::function<void (Listener&)>> calls;

    if (slot >= 0 && slots[slot].isNotEmpty())
    {
        const int other = findPreset (slots[slot]);

        if (other >= 0)
            calls.push_back ([other] (Listener& l) { l.assignedFastPresetChanged (other, -1); });

        if (loadedSlot == slot)
        {
            loadedSlot = -1;
            calls.push_back ([] (Listener& l) { l.loadedFastPresetChanged (-1); });
        }
    }

    if (old >= 0)
    {
        slots.set (old, {});

        if (loadedSlot == old)
        {
            loadedSlot = slot;
            calls.push_back ([slot] (Listener& l) { l.loadedFastPresetChanged (slot); });
        }
    }

    if (slot >= 0)
    {
        slots.set (slot, name);

        if (name == loadedPreset)
        {
            loadedSlot = slot;
            calls.push_back ([slot] (Listener& l) { l.loadedFastPresetChanged (slot); });
        }
    }

    calls.push_back ([presetIndex, slot] (Listener& l) { l.assignedFastPresetChanged (presetIndex, slot); });

    auto next = std::make_unique<juce::XmlElement> (*presets);

    for (const int changed : { old, slot })
        if (changed >= 0)
            next->setAttribute (slotAttribute (changed), slots[changed]);

    if (! VLStoredDocument::commit (presets, std::move (next), presetsFile))
        return false;

    fastPresets = slots;
    loadedFastPreset = loadedSlot;

    for (const auto& call : calls)
        callListeners (call);

    return true;
}
