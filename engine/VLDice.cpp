/*
 * Draws random steps and densities for one track from per-aspect ranges, over the first
 * getSequenceLength steps only. drawFrom picks one value of a range; rangeFor, lockFor,
 * defaultRange and both listener calls map an aspect through clampSequencerMode to the same
 * five-slot order of steps, density, pitch, volume and pan. reset puts back the default ranges and
 * dense-step count, telling listeners only of what changed.
 */
#include "VLDice.h"

#include "VLManager.h"

VLDice::VLDice (const VLManager& m, uint8_t i) : manager (m), index (i) {}

int VLDice::getSequenceLength() const noexcept
{
    // Kept within 0..maxSteps so it can always index the step arrays.
    return juce::jlimit (0, maxSteps, static_cast<int> (manager.sequenceLength));
}

int VLDice::drawFrom (juce::Range<int> range)
{
    const int a = range.getStart();
    const int b = range.getEnd();

    // An empty or inverted range yields its start: 5..5 gives 5.
    if (a >= b)
        return a;

    // Both ends are included; computed in 64 bits so a wide stored range cannot overflow.
    const auto span = static_cast<juce::int64> (b) - a + 1;
    // Otherwise uniform with both ends: 3..4 has span 2, and nextInt (2) gives 0 or 1, so 3 or 4.
    return static_cast<int> (a + (span > std::numeric_limits<int>::max() ? random.nextInt()
                                                                          : random.nextInt (static_cast<int> (span))));
}

void VLDice::getStepsSequence (std::array<bool, maxSteps>& stepsOut)
{
    const int n = getSequenceLength();

    // A stored range can ask for more steps than the sequence has; that would never end.
    const int k = juce::jlimit (0, n, drawFrom (stepsRange));

    // Steps already on count toward k and stay on: with k = 3 and two set, one more is added; with
    // three or more set, none.
    int count = 0;
    for (int i = 0; i < n; ++i)
        count += stepsOut[(size_t) i] ? 1 : 0;

    // Ends because k is at most n, so an off step always remains to be found.
    while (count < k)
    {
        const auto position = (size_t) random.nextInt (n);

        if (! stepsOut[position])
        {
            stepsOut[position] = true;
            ++count;
        }
    }
}

void VLDice::getDensitySequence (std::array<uint8_t, maxSteps>& densities)
{
    const int n = getSequenceLength();

    std::array<uint8_t, maxSteps> candidates {};
    for (int i = 0; i < n; ++i)
    {
        densities[(size_t) i] = 0;
        candidates[(size_t) i] = static_cast<uint8_t> (i);
    }

    // More dense steps than steps draws nothing at all (the count can come from a stored state).
    if (denseSteps > n)
        return;

    int remaining = n;

    // Runs denseSteps times; each pick leaves the candidates by shifting the tail down, so no step
    // is drawn twice: n = 16 and denseSteps = 4 set four distinct steps and leave twelve at 0.
    while (remaining > n - static_cast<int> (denseSteps))
    {
        const int pick = random.nextInt (remaining);
        // Clamped to 0..5 whatever the stored range.
        const int value = juce::jlimit (0, 5, drawFrom (densityRange));

        densities[candidates[(size_t) pick]] = static_cast<uint8_t> (value);

        for (int j = pick; j < remaining - 1; ++j)
            candidates[(size_t) j] = candidates[(size_t) j + 1];

        --remaining;
    }
}

juce::Range<int>& VLDice::rangeFor (VLSequencerMode aspect) noexcept
{
    juce::Range<int>* ranges[] = { &stepsRange, &densityRange, &pitchRange, &volumeRange, &panRange };
    return *ranges[toIndex (clampSequencerMode (toIndex (aspect)))];
}

const juce::Range<int>& VLDice::rangeFor (VLSequencerMode aspect) const noexcept
{
    return const_cast<VLDice*> (this)->rangeFor (aspect);
}

bool& VLDice::lockFor (VLSequencerMode aspect) noexcept
{
    bool* locks[] = { &lockSteps, &lockDensity, &lockPitch, &lockVolume, &lockPan };
    return *locks[toIndex (clampSequencerMode (toIndex (aspect)))];
}

bool VLDice::lockFor (VLSequencerMode aspect) const noexcept
{
    return const_cast<VLDice*> (this)->lockFor (aspect);
}

juce::Range<int> VLDice::defaultRange (VLSequencerMode aspect) noexcept
{
    // In aspect order: steps 3..4, density 1..3, pitch 53..67, volume 66..127, pan -20..20.
    static constexpr int ends[numSequencerModes][2] = { { 3, 4 }, { 1, 3 }, { 53, 67 }, { 66, 127 }, { -20, 20 } };
    const auto& e = ends[toIndex (clampSequencerMode (toIndex (aspect)))];
    return { e[0], e[1] };
}

void VLDice::callRangeChanged (VLSequencerMode aspect, const juce::Range<int>& range)
{
    using Call = void (Listener::*) (uint8_t, const juce::Range<int>&);
    static constexpr Call calls[] = { &Listener::stepsChanged, &Listener::densityChanged, &Listener::pitchChanged,
                                      &Listener::volumeChanged, &Listener::panChanged };
    const auto call = calls[toIndex (clampSequencerMode (toIndex (aspect)))];
    listeners.call ([&] (Listener& l) { (l.*call) (index, range); });
}

void VLDice::callLockChanged (VLSequencerMode aspect, bool locked)
{
    using Call = void (Listener::*) (uint8_t, bool);
    static constexpr Call calls[] = { &Listener::lockStepsChanged, &Listener::lockDensityChanged, &Listener::lockPitchChanged,
                                      &Listener::lockVolumeChanged, &Listener::lockPanChanged };
    const auto call = calls[toIndex (clampSequencerMode (toIndex (aspect)))];
    listeners.call ([&] (Listener& l) { (l.*call) (index, locked); });
}

void VLDice::reset()
{
    for (int m = 0; m < numSequencerModes; ++m)
    {
        const auto aspect = (VLSequencerMode) m;

        // Only ranges that differ from their default are written and announced.
        if (rangeFor (aspect) != defaultRange (aspect))
        {
            rangeFor (aspect) = defaultRange (aspect);
            callRangeChanged (aspect, rangeFor (aspect));
        }
    }

    // The dense-step default is restored only when the sequence holds at least that many steps.
    if (getSequenceLength() >= defaultDenseSteps && denseSteps != defaultDenseSteps)
    {
        denseSteps = defaultDenseSteps;
        listeners.call ([this] (Listener& l) { l.denseStepsChanged (index, denseSteps); });
    }
}
