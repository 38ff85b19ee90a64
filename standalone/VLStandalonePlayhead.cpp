#include "VLStandalonePlayhead.h"

#include <cmath>

VLStandalonePlayhead::~VLStandalonePlayhead() = default;

VLStandalonePlayhead* VLStandalonePlayhead::of (const juce::AudioProcessor& processor) noexcept
{
    return dynamic_cast<VLStandalonePlayhead*> (processor.getPlayHead());
}

juce::Optional<juce::AudioPlayHead::PositionInfo> VLStandalonePlayhead::getPosition() const
{
    auto current = word.load (std::memory_order_acquire);

    // The first read of a block marks it owed. Changes are kept out by the callback lock, so
    // the mark cannot race with one; only this thread's own advance touches the word outside it.
    if (unreadLength > 0 && (current & 1) == 0)
    {
        owedLength.store (unreadLength, std::memory_order_relaxed);
        current |= 1;
        word.store (current, std::memory_order_release);
        unreadLength = 0;
    }

    PositionInfo info;
    info.setBpm (bpm.load (std::memory_order_relaxed));
    info.setTimeInSamples (current >> 1);
    info.setIsPlaying (playing.load (std::memory_order_relaxed));
    info.setTimeInSeconds (0.0);
    info.setPpqPosition (0.0);
    info.setPpqPositionOfLastBarStart (0.0);
    info.setIsRecording (false);
    info.setIsLooping (false);
    return info;
}

void VLStandalonePlayhead::beginBlock (int numSamples) noexcept
{
    unreadLength = juce::jmax (0, numSamples);
}

void VLStandalonePlayhead::endBlock() noexcept
{
    if (unreadLength > 0)
    {
        // No processor read this block (none yet, or suspended): nothing depends on exactly
        // where a change lands, but the position still runs on.
        word.fetch_add (2 * (juce::int64) unreadLength, std::memory_order_acq_rel);
        unreadLength = 0;
        return;
    }

    // A change may have settled the block already (then the owed bit is gone).
    auto current = word.load (std::memory_order_acquire);

    while ((current & 1) != 0)
        if (word.compare_exchange_weak (current, pack ((current >> 1) + owedLength.load (std::memory_order_relaxed), false),
                                        std::memory_order_acq_rel, std::memory_order_acquire))
            break;
}

juce::int64 VLStandalonePlayhead::getTimeInSamples() const noexcept
{
    const auto current = word.load (std::memory_order_acquire);
    return (current >> 1) + ((current & 1) != 0 ? owedLength.load (std::memory_order_relaxed) : 0);
}

template <typename Change>
void VLStandalonePlayhead::movePosition (Change&& change) noexcept
{
    auto current = word.load (std::memory_order_acquire);

    for (;;)
    {
        auto position = current >> 1;
        if ((current & 1) != 0)
            position += owedLength.load (std::memory_order_relaxed);

        if (word.compare_exchange_weak (current, pack (change (position), false),
                                        std::memory_order_acq_rel, std::memory_order_acquire))
            return;
    }
}

void VLStandalonePlayhead::setTempo (double newBpm) noexcept
{
    const double oldBpm = bpm.load (std::memory_order_relaxed);

    if (! std::isfinite (newBpm) || newBpm <= 0.0 || newBpm == oldBpm)
        return;

    // In double precision (a single-precision position moves back by up to the float's step
    // past 2^24 samples, six minutes of play), and never before the place of the sample played
    // last, which a faster tempo's floor can fall under by a fraction of a sample: either way
    // the clock would play a step boundary it has just played again.
    movePosition ([oldBpm, newBpm] (juce::int64 t) {
        const auto same = (juce::int64) std::floor ((double) t * oldBpm / newBpm);
        const auto lastPlayed = (juce::int64) std::ceil ((double) (t - 1) * oldBpm / newBpm);
        return juce::jmax (same, lastPlayed);
    });

    bpm.store (newBpm, std::memory_order_relaxed);
}

bool VLStandalonePlayhead::setPlaying (bool shouldPlay)
{
    if (shouldPlay == playing.load (std::memory_order_relaxed))
        return false;

    // Every start begins at 0, where each track's range starts.
    movePosition ([] (juce::int64) { return (juce::int64) 0; });
    playing.store (shouldPlay, std::memory_order_relaxed);

    if (onPlayStateChanged)
        onPlayStateChanged (shouldPlay);

    return true;
}
