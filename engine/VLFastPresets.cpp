/*
 * Prepares the fast-slot patterns on the message thread and hands them to the audio thread through
 * one atomic pointer. rebuild reads each slot's preset into a new Prepared, keeps a copy of its
 * XML under the rebuild's serial, and swaps the new set into current. A Hold takes current out,
 * leaving null, for as long as it lives and puts it back when it ends. If a rebuild installed a
 * newer set meanwhile, the held one goes onto the retired chain, which rebuild and the destructor
 * free on the message thread.
 */
#include "VLFastPresets.h"

#include "VLXmlValues.h"

VLFastPresets::~VLFastPresets()
{
    delete current.exchange (nullptr);
    freeRetired();
}

void VLFastPresets::rebuild (const std::array<const juce::XmlElement*, numSlots>& presetOnSlot)
{
    auto next = std::make_unique<Prepared>();
    // Pre-increment, so the first rebuild is serial 1.
    next->serial = ++serial;
    // operator[] creates this rebuild's entry; a slot skipped below keeps a null element, so
    // storedPreset gives nullptr for it.
    auto& elements = stored[next->serial];

    for (int slot = 0; slot < numSlots; ++slot)
    {
        const auto* element = presetOnSlot[(size_t) slot];

        // The slot keeps a default Preset, whose valid stays false.
        if (element == nullptr)
            continue;

        // Read as the state reader reads a preset.
        auto& preset = next->slots[(size_t) slot];
        preset.valid = true;
        preset.sequenceLength = (uint8_t) VLXmlValues::readSequenceLength (*element);

        const auto trackElements = VLXmlValues::trackElements (*element);
        // With fewer than four track elements, hasTracks stays false.
        preset.hasTracks = trackElements.size() == numTracks;

        for (int t = 0; t < trackElements.size(); ++t)
            preset.tracks[(size_t) t] = VLTrack::readPattern (*trackElements.getUnchecked (t), preset.sequenceLength);

        // An owned copy, so storedPreset can return exactly what this rebuild read after the
        // document has changed.
        elements[(size_t) slot] = std::make_unique<juce::XmlElement> (*element);
    }

    // The map is ordered by serial, so begin() is the oldest: after rebuild 9, rebuild 1 is
    // dropped and serials 2 to 9 remain.
    while (stored.size() > keptRebuilds)
        stored.erase (stored.begin());

    // The audio thread holding the previous one retires it itself when it lets go.
    delete current.exchange (next.release(), std::memory_order_acq_rel);
    freeRetired();
}

const juce::XmlElement* VLFastPresets::storedPreset (uint32_t rebuild, int slot) const
{
    const auto found = stored.find (rebuild);

    if (found == stored.end() || slot < 0 || slot >= numSlots)
        return nullptr;

    return found->second[(size_t) slot].get();
}

void VLFastPresets::freeRetired()
{
    // Takes the whole chain in one exchange, then walks it; std::exchange reads nextRetired before
    // the node is deleted.
    for (auto* p = retired.exchange (nullptr, std::memory_order_acq_rel); p != nullptr;)
        delete std::exchange (p, p->nextRetired);
}

//==============================================================================
VLFastPresets::Hold::Hold (VLFastPresets& o) noexcept
    : owner (o), held (o.current.exchange (nullptr, std::memory_order_acq_rel))
{
}

VLFastPresets::Hold::~Hold()
{
    if (held == nullptr)
        return;

    // Back in place, unless a rebuild came meanwhile: then it is out of date and retired.
    Prepared* expected = nullptr;

    // Succeeds only while current is still null; a rebuild in the meantime has made it non-null.
    if (owner.current.compare_exchange_strong (expected, held, std::memory_order_acq_rel))
        return;

    held->nextRetired = owner.retired.load (std::memory_order_relaxed);

    // A lock-free push: on failure compare_exchange_weak reloads held->nextRetired with the
    // current head, so the loop retries against it.
    while (! owner.retired.compare_exchange_weak (held->nextRetired, held, std::memory_order_release, std::memory_order_relaxed))
    {
    }
}
