/*
 * Keeps a document of named kits, each a "kit" element under one root, and finds kits by their
 * "KitName" attribute. Reads go through refreshKits and writes through changeKits. Both announce
 * the loaded kit whenever the stored document was read again. A saved kit holds only each track's
 * kit state. Loading a kit hands each track its own element and posts a notification, while saving
 * and removing call listeners directly.
 */
#include "VLManager.h"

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

std::unique_ptr<juce::XmlElement> VLManager::makeFreshKits()
{
    return std::make_unique<juce::XmlElement> (kitsTag);
}

int VLManager::findKit (const juce::String& name) const
{
    // A missing document and a missing kit both give -1.
    const auto* kit = kits != nullptr ? kitNamed (*kits, name) : nullptr;
    return kit != nullptr ? VLXmlValues::indexOfChild (*kits, kit) : -1;
}

int VLManager::getNumKits()
{
    // Refreshes first so the count, and the names read afterwards by index, match what another
    // instance may have written.
    refreshKits();
    return kits != nullptr ? kits->getNumChildElements() : 0;
}

juce::String VLManager::getKitName (int32_t index) const
{
    return VLXmlValues::attributeOfChild (kits.get(), index, "KitName");
}

//==============================================================================
void VLManager::refreshKits()
{
    if (kits.refresh())
        announceLoadedKit();
}

void VLManager::loadKitsFromStorage()
{
    if (kits.read())
        announceLoadedKit();
}

bool VLManager::saveKitsToStorage()
{
    // An apply that changes nothing and returns true writes the current document as it is.
    return changeKits ([] (juce::XmlElement&) { return true; });
}

bool VLManager::changeKits (const std::function<bool (juce::XmlElement&)>& apply)
{
    const auto outcome = kits.change (apply);

    // A reread is announced even when nothing was written.
    if (outcome.reread)
        announceLoadedKit();

    return outcome.written;
}

//==============================================================================
bool VLManager::saveKit (const juce::String& name)
{
    if (! changeKits ([&] (juce::XmlElement& document) {
            auto* kit = kitNamed (document, name);

            // Saved again, a kit keeps its place.
            if (kit != nullptr)
            {
                // Clearing only the children keeps the element and its KitName, so its index stays
                // the same.
                kit->deleteAllChildElements();
            }
            else
            {
                kit = document.createNewChildElement (kitTag);
                kit->setAttribute ("KitName", name);
            }

            // kitOnly is set, so no top attributes and no sequence length are written, only each
            // track's kit state under Tracks/T<i>.
            saveStateToXml (kit, false, true, true);
            return true;
        }))
        return false;

    loadedKit = name;
    callListeners ([name] (Listener& l) { l.loadedKitChanged (name); });
    return true;
}

void VLManager::loadKit (const juce::String& name)
{
    refreshKits();

    const int index = findKit (name);

    if (index < 0)
        return;

    // kits is non-null here, because findKit returned an index.
    const auto trackElements = VLXmlValues::trackElements (*kits->getChildElement (index));

    for (int i = 0; i < trackElements.size(); ++i)
        tracks[(size_t) i]->loadKitFromXml (*trackElements.getUnchecked (i));

    loadedKit = name;
    // Posted rather than called, unlike saveKit and removeKit.
    post ({ VLNotification::Kind::loadedKitChanged, 0, 0 });
}

bool VLManager::removeKit (const juce::String& name)
{
    if (! changeKits ([&] (juce::XmlElement& document) {
            // A name with no kit removes nothing, but the document is still written and true is
            // returned.
            document.removeChildElement (kitNamed (document, name), true);
            return true;
        }))
        return false;

    // loadedKit is cleared only when the removed kit was the loaded one.
    if (loadedKit == name)
    {
        loadedKit = {};
        callListeners ([] (Listener& l) { l.loadedKitChanged ({}); });
    }

    return true;
}
