#pragma once

// Shared steps of the control panel's tests.
#include "gui/support/VLGuiBench.h"

namespace VLTest::Control
{
    inline VLControlPanel& panel (VLEditor& e) { return *e.controlPanel; }

    // Lets the engine's posted notifications reach the interface.
    inline void settle() { pumpFor (40); }

    inline int undoPosition (VLManager& m) { return m.undoManager.position; }

    // Selects a track (0 = "ALL") with a real click on its selector button.
    inline void select (VLEditor& e, int track)
    {
        click (panel (e).trackSelectorButtons[(size_t) track]);
        settle();
    }

    // Dice whose every roll is known: all steps active, density 2 on every step, pitch 70,
    // volume 50, pan R10 (a cleared step differs from each).
    inline void makeDiceCertain (VLTrack& track)
    {
        auto& dice = track.dice;
        dice.stepsRange = { 32, 32 };
        dice.densityRange = { 2, 2 };
        dice.pitchRange = { 70, 70 };
        dice.volumeRange = { 50, 50 };
        dice.panRange = { 10, 10 };
        dice.denseSteps = 16;
    }

    // Whether step i shows the certain roll of an aspect.
    inline bool isRolled (const VLTrack::Step& s, VLSequencerMode aspect)
    {
        switch (aspect)
        {
            case VLSequencerMode::steps:   return s.active;
            case VLSequencerMode::density: return s.density == 2;
            case VLSequencerMode::pitch:   return s.pitch == 70;
            case VLSequencerMode::volume:  return s.volume == 50;
            case VLSequencerMode::pan:     return s.pan == 10;
        }
        return false;
    }

    // Whether the first `steps` steps of the track all show (or all lack) each aspect's roll.
    inline ::testing::AssertionResult rolledExactly (const VLTrack& track, std::initializer_list<VLSequencerMode> rolled,
                                                     int steps = 16)
    {
        for (int m = 0; m < numSequencerModes; ++m)
        {
            const auto aspect = (VLSequencerMode) m;
            const bool expected = std::find (rolled.begin(), rolled.end(), aspect) != rolled.end();

            for (int i = 0; i < steps; ++i)
                if (isRolled (track.steps[(size_t) i], aspect) != expected)
                    return ::testing::AssertionFailure() << "track " << (int) track.index << " aspect " << m << " step " << i
                                                         << (expected ? " not rolled" : " rolled");
        }

        return ::testing::AssertionSuccess();
    }
}
