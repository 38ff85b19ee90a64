#pragma once

#include <atomic>
#include <functional>

#include <juce_audio_processors/juce_audio_processors.h>

// The standalone application's own transport: a tempo, a playing flag and a position in
// samples that the holder's audio callback moves on block by block, playing or not.
//
// Play/stop and tempo changes come from the message thread while it holds the processor's
// callback lock, which the audio callback holds while the processor reads the position. The
// callback moves the position on after the processor has run, without that lock; a change
// made between the two must still apply to the position after the whole block, or the
// pattern would jump (a block played twice, a start that misses its first step). So a read
// marks its block as owed in the same atomic word as the position, and whichever comes first,
// the callback's advance or a change, adds the block, exactly once.
class VLStandalonePlayhead : public juce::AudioPlayHead
{
public:
    VLStandalonePlayhead() = default;
    ~VLStandalonePlayhead() override;

    // The standalone play head the processor plays from, or nullptr when a host drives it.
    static VLStandalonePlayhead* of (const juce::AudioProcessor& processor) noexcept;

    // [audio thread, inside the processor's callback lock] Tempo, position and playing flag;
    // every other field is 0.
    juce::Optional<PositionInfo> getPosition() const override;

    // [audio thread] The holder's callback announces each block before running the processor...
    void beginBlock (int numSamples) noexcept;
    // ...and moves the position past it afterwards.
    void endBlock() noexcept;

    // [any thread] For display and undo snapshots.
    double getBpm() const noexcept { return bpm.load (std::memory_order_relaxed); }
    bool isPlaying() const noexcept { return playing.load (std::memory_order_relaxed); }
    // The position after the last block played.
    juce::int64 getTimeInSamples() const noexcept;

    // [message thread, holding the processor's callback lock] The tempo rule: the position
    // moves to the same musical place, floor (t x old / new), though not before the place of
    // the sample played last, ceil ((t - 1) x old / new); then the tempo is stored.
    // The same tempo, or one that is not a positive number, changes nothing. Calls no callback.
    void setTempo (double newBpm) noexcept;

    // [message thread, holding the processor's callback lock] Starting or stopping puts the
    // position back to 0 and calls onPlayStateChanged (still inside the lock). Returns false,
    // doing nothing, when the state is already that.
    bool setPlaying (bool shouldPlay);

    // [message thread] Set by the header (tempo slider and label) and the bottom bar (the
    // Play/Stop toggle). The tempo callback is called by an undo that restores a tempo.
    std::function<void (double)> onTempoChanged;
    std::function<void (bool)> onPlayStateChanged;
    // [message thread] Set by the holder: whether a device plays, without which a start would
    // move nothing. The Play toggle stays off while it says no; empty, it never does.
    std::function<bool()> canStart;

private:
    // The position doubled, plus 1 while the block the processor last read is still owed.
    static constexpr juce::int64 pack (juce::int64 position, bool owed) noexcept { return position * 2 + (owed ? 1 : 0); }

    // [message thread, holding the callback lock] Settles an owed block, then applies change.
    template <typename Change>
    void movePosition (Change&& change) noexcept;

    mutable std::atomic<juce::int64> word { 0 };
    std::atomic<double> bpm { 120.0 };
    std::atomic<bool> playing { false };
    // Length of the block the processor read; written by that read, under the callback lock.
    mutable std::atomic<int> owedLength { 0 };
    // Audio thread only: the length of the running block until the processor has read it.
    mutable int unreadLength = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLStandalonePlayhead)
};
