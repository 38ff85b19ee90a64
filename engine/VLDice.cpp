#include "VLDice.h"

#include "VLManager.h"

VLDice::VLDice (const VLManager& m, uint8_t i) : manager (m), index (i) {}

int VLDice::getSequenceLength() const noexcept
{
    return juce::jlimit (0, maxSteps, static_cast<int> (manager.sequenceLength));
}

int VLDice::drawFrom (juce::Range<int> range)
{
    const int a = range.getStart();
    const int b = range.getEnd();

    if (a >= b)
        return a;

    // Both ends are included; computed in 64 bits so a wide stored range cannot overflow.
    const auto span = static_cast<juce::int64> (b) - a + 1;
    return static_cast<int> (a + (span > std::numeric_limits<int>::max() ? random.nextInt()
                                                                          : random.nextInt (static_cast<int> (span))));
}

void VLDice::getStepsSequence (std::array<bool, maxSteps>& stepsOut)
{
    const int n = getSequenceLength();

    // A stored range can ask for more steps than the sequence has; that would never end.
    const int k = juce::jlimit (0, n, drawFrom (stepsRange));

    int count = 0;
    for (int i = 0; i < n; ++i)
        count += stepsOut[(size_t) i] ? 1 : 0;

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

    while (remaining > n - static_cast<int> (denseSteps))
    {
        const int pick = random.nextInt (remaining);
        const int value = juce::jlimit (0, 5, drawFrom (densityRange));

        densities[candidates[(size_t) pick]] = static_cast<uint8_t> (value);

        for (int j = pick; j < remaining - 1; ++j)
            candidates[(size_t) j] = candidates[(size_t) j + 1];

        --remaining;
    }
}

void VLDice::reset()
{
    auto setRange = [this] (juce::Range<int>& field, juce::Range<int> value, auto callback) {
        if (field != value)
        {
            field = value;
            listeners.call ([&] (Listener& l) { (l.*callback) (index, field); });
        }
    };

    setRange (stepsRange, { 3, 4 }, &Listener::stepsChanged);
    setRange (densityRange, { 1, 3 }, &Listener::densityChanged);
    setRange (pitchRange, { 53, 67 }, &Listener::pitchChanged);
    setRange (volumeRange, { 66, 127 }, &Listener::volumeChanged);
    setRange (panRange, { -20, 20 }, &Listener::panChanged);

    if (getSequenceLength() >= 4 && denseSteps != 4)
    {
        denseSteps = 4;
        listeners.call ([this] (Listener& l) { l.denseStepsChanged (index, denseSteps); });
    }
}
