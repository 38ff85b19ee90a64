#pragma once

#include <array>
#include <atomic>
#include <map>
#include <memory>

#include <juce_core/juce_core.h>

#include "VLTrack.h"

// The presets on the 16 fast slots, prepared on the message thread whenever the presets or the
// slots change, so that a "Load Preset" command switches the pattern in the very block that
// carries it. The audio thread takes the prepared patterns by an atomic pointer, without
// parsing, allocating or locking; patterns it held while new ones arrived are freed later, on
// the message thread. The samples and the interface follow on the message thread.
class VLFastPresets
{
public:
    static constexpr int numSlots = 16;
    static constexpr int numTracks = 4;

    // What loading a slot's preset does to the pattern (its samples aside).
    struct Preset
    {
        bool valid = false; // the slot names a preset that exists
        uint8_t sequenceLength = 16;
        bool hasTracks = false; // the preset holds exactly four track elements
        std::array<VLTrack::Pattern, numTracks> tracks {};
    };

    struct Prepared
    {
        uint32_t serial = 0;
        std::array<Preset, numSlots> slots {};
        Prepared* nextRetired = nullptr;
    };

    VLFastPresets() = default;
    ~VLFastPresets();

    // [message thread] Prepares every slot anew from the stored preset each slot names (nullptr
    // for an empty slot or a name no preset has).
    void rebuild (const std::array<const juce::XmlElement*, numSlots>& presetOnSlot);

    // [message thread] The stored preset a slot was prepared from by rebuild number serial, or
    // nullptr when that rebuild is long gone or the slot held none.
    const juce::XmlElement* storedPreset (uint32_t serial, int slot) const;

    // [audio thread] Holds the prepared presets while it lives (one holder at a time).
    class Hold
    {
    public:
        explicit Hold (VLFastPresets& owner) noexcept;
        ~Hold();
        const Prepared* get() const noexcept { return held; }

    private:
        VLFastPresets& owner;
        Prepared* held;

        JUCE_DECLARE_NON_COPYABLE (Hold)
    };

private:
    void freeRetired();

    // Null while the audio thread holds the current one.
    std::atomic<Prepared*> current { nullptr };
    std::atomic<Prepared*> retired { nullptr };

    // [message thread] The stored presets of the last few rebuilds, by serial: a command's
    // samples are those of the preset it switched to, even when the slots changed since.
    static constexpr size_t keptRebuilds = 8;
    std::map<uint32_t, std::array<std::unique_ptr<juce::XmlElement>, numSlots>> stored;
    uint32_t serial = 0;

    JUCE_DECLARE_NON_COPYABLE (VLFastPresets)
};
