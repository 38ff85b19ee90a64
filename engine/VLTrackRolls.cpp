// Dice rolls: what each randomiser draws into the track's steps.
#include "VLTrack.h"

#include "VLManager.h"

// Fills only the first getSequenceLength() entries and leaves the rest as they are. Steps mode
// turns the dice's on/off sequence into 1 or 0. Density copies the dice's per-step densities.
// Pitch, volume and pan draw each step on its own from the dice range for that aspect.
void VLTrack::drawValues (VLSequencerMode mode, std::array<int, maxSteps>& values)
{
    const int n = getSequenceLength();

    switch (mode)
    {
        case VLSequencerMode::steps:
        {
            std::array<bool, maxSteps> active {};
            dice.getStepsSequence (active);
            for (int i = 0; i < n; ++i)
                values[(size_t) i] = active[(size_t) i] ? 1 : 0;
            break;
        }
        case VLSequencerMode::density:
        {
            std::array<uint8_t, maxSteps> densities {};
            dice.getDensitySequence (densities);
            for (int i = 0; i < n; ++i)
                values[(size_t) i] = densities[(size_t) i];
            break;
        }
        case VLSequencerMode::pitch:
        case VLSequencerMode::volume:
        case VLSequencerMode::pan:
            for (int i = 0; i < n; ++i)
                values[(size_t) i] = dice.drawFrom (dice.rangeFor (mode));
            break;
    }
}

// Writes each value through Step::set with no per-step notification. Its callers post
// patternChanged once for the whole roll.
void VLTrack::writeValues (VLSequencerMode mode, const std::array<int, maxSteps>& values)
{
    const int n = getSequenceLength();

    for (int i = 0; i < n; ++i)
        steps[(size_t) i].set (mode, values[(size_t) i]);
}

void VLTrack::randomizePattern()
{
    // Zero-initialised; the rows of locked aspects are never filled, and the second loop skips
    // them by the same lock test.
    std::array<std::array<int, maxSteps>, numSequencerModes> drawn {};

    // Every unlocked aspect is drawn before any is written, in the generator's fixed order.
    for (int m = 0; m < numSequencerModes; ++m)
        if (! dice.lockFor ((VLSequencerMode) m))
            drawValues ((VLSequencerMode) m, drawn[(size_t) m]);

    for (int m = 0; m < numSequencerModes; ++m)
        if (! dice.lockFor ((VLSequencerMode) m))
            writeValues ((VLSequencerMode) m, drawn[(size_t) m]);

    // One patternChanged covers every written aspect, so roll() does not post it again for
    // patternRandomized.
    post (VLNotification::Kind::patternChanged);
}

// Runs the draw under the lock chosen by fromAudioThread and posts while still holding it.
// Example: randomizeSteps with notify true posts patternChanged, then stepsRandomized.
// randomizeAll with notify false posts only the patternChanged from randomizePattern.
template <typename Roll>
void VLTrack::roll (bool notify, bool fromAudioThread, VLNotification::Kind kind, Roll&& draw)
{
    const juce::ScopedLock sl (lockFor (fromAudioThread));
    draw();

    if (kind != VLNotification::Kind::patternRandomized)
        post (VLNotification::Kind::patternChanged);

    if (notify)
        post (kind);
}

void VLTrack::randomizeAll (bool notify, bool fromAudioThread)
{
    roll (notify, fromAudioThread, VLNotification::Kind::patternRandomized, [this] { randomizePattern(); });
}

void VLTrack::rollAspect (VLSequencerMode mode, bool notify, bool fromAudioThread, VLNotification::Kind kind)
{
    // Unlike randomizePattern, this checks no dice lock: the named aspect is drawn and written
    // even when locked.
    roll (notify, fromAudioThread, kind, [this, mode] {
        std::array<int, maxSteps> values {};
        drawValues (mode, values);
        writeValues (mode, values);
    });
}

void VLTrack::randomizeSteps (bool notify, bool fromAudioThread)
{
    rollAspect (VLSequencerMode::steps, notify, fromAudioThread, VLNotification::Kind::stepsRandomized);
}

void VLTrack::randomizeDensity (bool notify, bool fromAudioThread)
{
    rollAspect (VLSequencerMode::density, notify, fromAudioThread, VLNotification::Kind::densityRandomized);
}

void VLTrack::randomizePitch (bool notify, bool fromAudioThread)
{
    rollAspect (VLSequencerMode::pitch, notify, fromAudioThread, VLNotification::Kind::pitchRandomized);
}

void VLTrack::randomizeVolume (bool notify, bool fromAudioThread)
{
    rollAspect (VLSequencerMode::volume, notify, fromAudioThread, VLNotification::Kind::volumeRandomized);
}

void VLTrack::randomizePan (bool notify, bool fromAudioThread)
{
    rollAspect (VLSequencerMode::pan, notify, fromAudioThread, VLNotification::Kind::panRandomized);
}
