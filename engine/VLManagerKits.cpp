#include "VLManager.h"

#include "VLStoredDocument.h"
#include "VLXmlValues.h"

namespace
{
    constexpr const char* kitsTag = "VelmorashenKorvanti_Kits";
    constexpr const char* kitTag = "kit";

    // The first kit of that name in document order, or nullptr; an empty name is a name.
    juce::XmlElement* kitNamed (const juce::XmlElement& document, const juce::String& name)
    {
        return VLXmlValues::firstChildNamed (document, kitTag, "KitName", name);
    }
}

int VLManager::findKit (const juce::String& name) const
{
    const auto* kit = kits != nullptr ? kitNamed (*kits, name) : nullptr;
    return kit != nullptr ? VLXmlValues::indexOfChild (*kits, kit) : -1;
}

juce::String VLManager::getKitName (int32_t index) const
{
    return VLXmlValues::attributeOfChild (kits.get(), index, "KitName");
}

//==============================================================================
void VLManager::loadKitsFromStorage()
{
    kits = VLStoredDocument::readOrCreate (kitsFile, kitsTag, [] { return std::make_unique<juce::XmlElement> (kitsTag); });
}

bool VLManager::saveKitsToStorage()
{
    return kits != nullptr && VLStoredDocument::write (*kits, kitsFile);
}

//==============================================================================
bool VLManager::saveKit (const juce::String& name)
{
    if (kits == nullptr)
        return false;

    auto next = std::make_unique<juce::XmlElement> (*kits);
    auto* kit = kitNamed (*next, name);

    // Saved again, a kit keeps its place.
    if (kit != nullptr)
    {
        kit->deleteAllChildElements();
    }
    else
    {
        kit = next->createNewChildElement (kitTag);
        kit->setAttribute ("KitName", name);
    }

    saveStateToXml (kit, false, true, true);

    if (! VLStoredDocument::commit (kits, std::move (next), kitsFile))
        return false;

    loadedKit = name;
    callListeners ([name] (Listener& l) { l.loadedKitChanged (name); });
    return true;
}

void VLManager::loadKit (const juce::String& name)
{
    const int index = findKit (name);

    if (index < 0)
        return;

    if (auto* tracksElement = VLXmlValues::firstChild (*kits->getChildElement (index), "Tracks"))
    {
        const auto children = VLXmlValues::childElements (*tracksElement);

        if (children.size() == numTracks)
            for (int i = 0; i < numTracks; ++i)
                tracks[(size_t) i]->loadKitFromXml (*children.getUnchecked (i));
    }

    loadedKit = name;
    post ({ VLNotification::Kind::loadedKitChanged, 0, 0 });
}

bool VLManager::removeKit (const juce::String& name)
{
    if (kits == nullptr)
        return false;

    auto next = std::make_unique<juce::XmlElement> (*kits);
    next->removeChildElement (kitNamed (*next, name), true);

    if (! VLStoredDocument::commit (kits, std::move (next), kitsFile))
        return false;

    if (loadedKit == name)
    {
        loadedKit = {};
        callListeners ([] (Listener& l) { l.loadedKitChanged ({}); });
    }

    return true;
}
