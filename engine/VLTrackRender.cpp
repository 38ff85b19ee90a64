// The per-track render of the audio callback: commands, crossfaded notes, the step clock, gains.
#include "VLTrack.h"

#include "VLGlobal.h"
#include "VLManager.h"
#include "VLMidiCommand.h"

namespace
{
    struct StepPosition
    {
        uint64_t count;
        double stepStart, stepLength, phase;
    };

    // Positions that land exactly on a step boundary must not round to the sample before it.
    constexpr double boundaryEpsilon = 1.0e-9;

    // A start this close before a pair boundary (in pairs) counts as starting on it.
    constexpr double snapDistance = 0.001;

    // Where a position (in step pairs) lies: which step since position 0 and how far into it.
    StepPosition locate (double x, double swing) noexcept
    {
        const double pair = std::floor (x);
        const double f = x - pair;

        // The second step begins exactly on its boundary (f == swing), not one sample late.
        if (f >= swing)
            return { (uint64_t) (2.0 * pair + 1.0), swing, 1.0 - swing, (f - swing) / (1.0 - swing) };

        return { (uint64_t) (2.0 * pair), 0.0, swing, f / swing };
    }
}

void VLTrack::updatePlayer()
{
    // A load finished since the last block: the kept player only needs its source re-prepared.
    if (player != nullptr && sample->isLoaded() && ! sample->isPrepared())
    {
        player->stopNote();
        sample->prepareToPlay (blockSize, sampleRate);
    }
}

int VLTrack::getRenderChannels() const noexcept
{
    return juce::jlimit (1, 2, (int) sample->numChannels.load());
}

void VLTrack::applyCommand (int action, uint8_t value)
{
    const int v = juce::jmin ((int) value, 127);
    const bool full = v == 127;

    switch (action)
    {
        case 0:  if (full) randomizeAll (true, true); break;
        case 1:  if (full) randomizeSteps (true, true); break;
        case 2:  if (full) randomizeDensity (true, true); break;
        case 3:  if (full) randomizePitch (true, true); break;
        case 4:  if (full) randomizeVolume (true, true); break;
        case 5:  if (full) randomizePan (true, true); break;
        case 6:  sample->setStartPosition (v / 127.0, juce::sendNotificationAsync); break;
        case 7:  setInfinity (full, true, true); break;
        case 8:  setInfinityTimes ((uint8_t) ((float) v / 127.0f * 31.0f + 1.0f), true, true); break;
        case 9:  setShuffle (v / 127.0 * 100.0, true, true); break;
        case 10: setQuantization (clampNoteLength ((int) ((float) v / 127.0f * 11.0f)), true, true, true); break;
        case 11: setVolume (v / 127.0 * 100.0, true, true); break;
        case 12: setRangeStart ((uint8_t) ((float) v / 127.0f * 15.0f), true, true); break;
        case 13: setRangeEnd ((uint8_t) ((float) v / 127.0f * 15.0f + 1.0f), true, true); break;
        case 14: setSolo (full, true, true); break;
        case 15: setMute (full, true, true); break;
        default: break; // fast-preset loads are the processor's
    }
}

void VLTrack::render (juce::AudioBuffer<float>& buffer, int startSample, int numSamples, const VLCommandQueue& commands,
                      int64_t windowPosition)
{
    for (const auto& message : commands)
        if (message.command >= 0 && message.command < VLGlobal::numMidiCommands)
            applyCommand (VLGlobal::midiCommands[(size_t) message.command].action, message.value);

    if (numSamples <= 0)
        return;

    const juce::AudioSourceChannelInfo window (&buffer, startSample, numSamples);

    // The sounding note goes on through the window; it is rendered only as far as needed, so
    // that a note replaced later in the window is not rendered in vain.
    pendingFrom = (started && sample->isLoaded() && player != nullptr) ? 0 : -1;

    // A track silenced (or let through) while stopped starts at that gain, with no ramp.
    if (! started)
        muteSoloGain.setCurrentAndTargetValue (muteSoloGain.getTargetValue());

    finishPendingTail (window);

    if (playhead.isPlaying)
        runStepClock (window, windowPosition);

    renderPending (window, numSamples);
    applyGains (window);

    if (started)
    {
        if (playhead.isPlaying)
        {
            updatePlayingStep (windowPosition);
        }
        else
        {
            // The transport stopped: fade this block out and silence the note.
            for (int c = 0; c < buffer.getNumChannels(); ++c)
                buffer.applyGainRamp (c, startSample, numSamples, 1.0f, 0.0f);

            if (sample->isLoaded())
            {
                sample->stopNote();
                if (player != nullptr)
                    player->stopNote();
            }

            infinityCounter = 0;
            started = false;
        }
    }

    startedShown.store (started, std::memory_order_relaxed);
}

void VLTrack::renderPending (const juce::AudioSourceChannelInfo& window, int upTo)
{
    if (pendingFrom < 0 || upTo <= pendingFrom || player == nullptr)
        return;

    upTo = juce::jmin (upTo, window.numSamples);
    player->getNextAudioBlock ({ window.buffer, window.startSample + pendingFrom, upTo - pendingFrom });
    pendingFrom = upTo;
}

void VLTrack::renderIntoTail (int start, int numChannels)
{
    // (Taking the write pointers also marks the tail as holding sound.)
    juce::AudioBuffer<float> view (tailBuffer.getArrayOfWritePointers(), juce::jlimit (1, tailBuffer.getNumChannels(), numChannels),
                                   tailBuffer.getNumSamples());
    player->getNextAudioBlock ({ &view, start, crossfadeLength - start });
}

void VLTrack::finishPendingTail (const juce::AudioSourceChannelInfo& window)
{
    if (tailPosition >= (uint64_t) crossfadeLength)
        return;

    renderPending (window, crossfadeLength - (int) tailPosition);

    // The crossfade begun at the end of the last block goes on where it left off, however
    // short this block is.
    const int p = (int) tailPosition;
    const int count = juce::jmin (crossfadeLength - p, window.numSamples);
    auto& buffer = *window.buffer;

    for (int c = 0; c < buffer.getNumChannels(); ++c)
    {
        auto* data = buffer.getWritePointer (c, window.startSample);
        for (int k = 0; k < count; ++k)
            data[k] *= (float) (p + k) / (float) crossfadeLength;
    }

    if (! tailBuffer.hasBeenCleared())
    {
        const int channels = juce::jmin (buffer.getNumChannels(), tailBuffer.getNumChannels());
        for (int c = 0; c < channels; ++c)
            buffer.addFrom (c, window.startSample, tailBuffer, c, p, count);
    }

    tailPosition += (uint64_t) count;

    if (tailPosition >= (uint64_t) crossfadeLength)
    {
        tailPosition = crossfadeLength;
        tailBuffer.clear();
    }
}

void VLTrack::runStepClock (const juce::AudioSourceChannelInfo& window, int64_t windowPosition)
{
    const int64_t first = windowPosition + window.startSample;
    int s = 0;

    while (s < window.numSamples)
    {
        // Between events nothing happens but the phase moving on: jump to just before the
        // next one and evaluate sample by sample only there (the result is the same).
        const int next = (int) juce::jmin<int64_t> (window.numSamples, nextPossibleEvent (first, s));

        if (next > s)
        {
            const auto at = locate ((double) (first + next - 1) / playhead.pairLengths[toIndex (activeQuantization)]
                                        + boundaryEpsilon,
                                    swing);
            lastStepPhase = at.phase;
            lastStepCount = at.count;
            s = next;
            continue;
        }

        clockSample (window, first, s);
        ++s;
    }
}

int64_t VLTrack::nextPossibleEvent (int64_t first, int s) const noexcept
{
    const double L = playhead.pairLengths[toIndex (activeQuantization)];

    if (! started || snapHeld || ! (L > 0.0) || first + s < 1)
        return s;

    // Only a clock that stands where the sample before s left it may skip: after a jump of the
    // transport, a change of tempo, shuffle or quantization, the next sample is evaluated as is.
    const double x = (double) (first + s - 1) / L + boundaryEpsilon;
    const auto at = locate (x, swing);

    if (at.count != lastStepCount || at.phase != lastStepPhase)
        return s;

    // Events are step boundaries and density hits; both come at known fractions of a pair.
    constexpr int64_t margin = 2;
    const double pair = std::floor (x);
    double nextX = pair + (x - pair >= swing ? 1.0 : swing);

    const auto& step = steps[currentStep];
    if (step.active && step.density != 0 && at.phase < 1.0)
    {
        const double hits = VLGlobal::densityValues[juce::jmin ((int) step.density, VLGlobal::maxDensity)];
        const double nextHit = (std::floor (at.phase * hits) + 1.0) / hits;
        if (nextHit < 1.0)
            nextX = std::min (nextX, pair + at.stepStart + nextHit * at.stepLength);
    }

    return (int64_t) std::floor ((nextX - boundaryEpsilon) * L) - first - margin;
}

void VLTrack::clockSample (const juce::AudioSourceChannelInfo& window, int64_t first, int s)
{
    const bool absolute = VLGlobal::absoluteStepClock;

    // A start plays in the quantization asked for, from its first sample.
    if (! started)
        activeQuantization = requestedQuantization;

    const double L = playhead.pairLengths[toIndex (activeQuantization)];

    if (! (L > 0.0))
        return;

    double x = (double) (first + s) / L + boundaryEpsilon;

    if (! started)
    {
        // A start just before a pair boundary snaps onto it. The clock then holds there until
        // the position reaches the boundary, unless the transport moves away first.
        const double c = std::ceil (x);
        snapHeld = c - x < snapDistance;

        if (snapHeld)
            x = snapPoint = c;
    }
    else if (snapHeld)
    {
        if (x < snapPoint && x >= snapPoint - snapDistance)
            return;

        snapHeld = false;
    }

    const auto at = locate (x, swing);
    const bool boundary = at.count != lastStepCount && lastStepPhase > at.phase;

    if ((! started && x >= 0.0) || boundary)
    {
        const int rangeStart = juce::jmin ((int) range.start, maxSteps - 1);
        const int rangeEnd = juce::jlimit (rangeStart, maxSteps - 1, (int) range.end);
        bool atRangeStart = false;

        if (absolute)
        {
            currentStep = (uint8_t) (rangeStart + (int) (at.count % (uint64_t) (rangeEnd - rangeStart + 1)));
            atRangeStart = currentStep == rangeStart;
        }
        else if (started)
        {
            const int next = currentStep + 1;

            if (next >= rangeStart && next <= rangeEnd)
            {
                currentStep = (uint8_t) next;
                atRangeStart = next == rangeStart;
            }
            else
            {
                currentStep = (uint8_t) rangeStart;
                atRangeStart = true;
            }
        }
        else
        {
            currentStep = (uint8_t) rangeStart;
        }

        if (atRangeStart)
        {
            activeQuantization = requestedQuantization;

            if (started && infinity && ++infinityCounter >= infinityTimes)
            {
                randomizePattern();
                infinityCounter = 0;
            }
        }

        const auto offsetInStep = (uint64_t) (at.stepLength * at.phase * playhead.pairLengths[toIndex (activeQuantization)]);

        if (steps[currentStep].active && (offsetInStep == 0 || started))
            setupAndStartPlayer (window, (uint32_t) s, offsetInStep);

        started = true;
    }
    else if (started && steps[currentStep].active && at.phase < 1.0 && steps[currentStep].density != 0)
    {
        // A hit each time the phase crosses a multiple of 1 / hits (compared as hit indices,
        // so that exact multiples are not lost to rounding).
        const int d = juce::jmin ((int) steps[currentStep].density, VLGlobal::maxDensity);
        const double hits = VLGlobal::densityValues[d];
        const double hit = std::floor (at.phase * hits);

        if (hit > std::floor (lastStepPhase * hits))
        {
            const double within = at.phase - hit / hits;
            setupAndStartPlayer (window, (uint32_t) s, (uint64_t) (L * (at.stepLength * within)));
        }
    }

    lastStepPhase = at.phase;
    lastStepCount = at.count;
}

void VLTrack::setupAndStartPlayer (const juce::AudioSourceChannelInfo& window, uint32_t s, uint64_t offsetInStep)
{
    if (player == nullptr || ! sample->isLoaded() || tailBuffer.getNumChannels() == 0)
        return;

    auto& buffer = *window.buffer;
    const int at = window.startSample + (int) s;
    const int r = window.numSamples - (int) s;
    const int channels = juce::jmin (buffer.getNumChannels(), tailBuffer.getNumChannels());

    if (sample->isPlaying())
    {
        renderPending (window, (int) s + juce::jmin (r, crossfadeLength));

        // Keep the sounding note's next 16 samples, to fade out under the new one.
        if (r > 0)
        {
            const int m = juce::jmin (r, crossfadeLength);

            for (int c = 0; c < channels; ++c)
            {
                if (! buffer.hasBeenCleared())
                    tailBuffer.copyFrom (c, 0, buffer, c, at, m);
                else if (! tailBuffer.hasBeenCleared())
                    tailBuffer.clear (c, 0, m);
            }
        }

        if (r < crossfadeLength)
            renderIntoTail (juce::jmax (0, r), channels);

        for (int c = 0; c < tailBuffer.getNumChannels(); ++c)
            tailBuffer.applyGainRamp (c, 0, crossfadeLength, 1.0f, 0.0f);
    }

    const auto& step = steps[currentStep];
    const double ratio = sample->fileSampleRate.load() / sampleRate * std::pow (2.0, (step.pitch - 60) / 12.0);

    const float dB = (float) step.volume / 127.0f * 24.0f - 24.0f;
    const float gain = dB > -24.0f ? std::pow (10.0f, 0.05f * dB) : 0.0f;

    double startPosition, endPosition;
    {
        const juce::ScopedLock sl (sample->lock);
        startPosition = sample->startPosition;
        endPosition = sample->endPosition;
    }

    const auto readPosition = (juce::int64) std::floor ((double) offsetInStep * ratio
                                                        + (double) sample->length.load() * startPosition);
    sample->startNoteAt (readPosition, gain);

    player->startNote ({ sample->getDataGeneration(), readPosition, juce::jmax (0.0, ratio), gain, endPosition });
    player->pan = (float) step.pan / 50.0f;

    if (r <= 0)
        return;

    // The new note's first samples now (they take the crossfade); the rest when needed.
    const int m = juce::jmin (r, crossfadeLength);
    player->getNextAudioBlock ({ &buffer, at, m });
    pendingFrom = (int) s + m;
    tailPosition = (uint64_t) m;

    for (int c = 0; c < buffer.getNumChannels(); ++c)
    {
        auto* data = buffer.getWritePointer (c, at);
        for (int k = 0; k < m; ++k)
            data[k] *= (float) k / (float) crossfadeLength;
    }

    if (! tailBuffer.hasBeenCleared())
        for (int c = 0; c < channels; ++c)
            buffer.addFrom (c, at, tailBuffer, c, 0, m);

    if (tailPosition == (uint64_t) crossfadeLength)
        tailBuffer.clear();
}

void VLTrack::applyGains (const juce::AudioSourceChannelInfo& window)
{
    auto& buffer = *window.buffer;
    const int channels = buffer.getNumChannels();

    auto applySmoothed = [&] (juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>& gain) {
        if (! gain.isSmoothing())
        {
            const float g = gain.getTargetValue();
            if (g == 0.0f)
                buffer.clear (window.startSample, window.numSamples);
            else if (g != 1.0f)
                buffer.applyGain (window.startSample, window.numSamples, g);
            return;
        }

        // During a ramp every channel's sample j gets the same value.
        for (int j = 0; j < window.numSamples; ++j)
        {
            const float g = gain.getNextValue();
            for (int c = 0; c < channels; ++c)
                buffer.getWritePointer (c)[window.startSample + j] *= g;
        }
    };

    if (started)
        applySmoothed (muteSoloGain);

    applySmoothed (volumeGain);
}

void VLTrack::updatePlayingStep (int64_t windowPosition)
{
    const double L = playhead.pairLengths[toIndex (activeQuantization)];

    if (! (L > 0.0))
        return;

    const auto ahead = locate ((double) (windowPosition + 2 * (int64_t) blockSize) / L, swing);
    int shown = currentStep;

    if (ahead.count != lastStepCount && ahead.phase < lastStepPhase)
    {
        const int next = currentStep + 1;
        shown = (next >= range.start && next <= range.end) ? next : range.start;
    }

    playingStep.store ((uint8_t) shown, std::memory_order_relaxed);
}
