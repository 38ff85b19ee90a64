// The sequencer rows: a pattern in each sequencer mode, a playing step, a row being dragged.
#include "gui/support/VLScreens.h"

using namespace VLTest;

namespace
{
    // Four tracks of a busy pattern, with values all over their ranges and a narrowed play range.
    void fillPattern (VLManager& manager)
    {
        for (int t = 0; t < VLManager::numTracks; ++t)
        {
            auto& track = manager.getTrack (t);

            for (int i = 0; i < VLTrack::maxSteps; ++i)
            {
                const bool active = ((i * (t + 3) + t) % 5) < 2 + (t == 0 ? 1 : 0);
                track.setStep ((uint8_t) i, { active, (uint8_t) ((i + t) % 6), (uint8_t) (36 + (i * 7 + t * 11) % 60),
                                              (uint8_t) ((i * 37 + t * 19) % 128), (int8_t) ((i * 13 + t * 29) % 101 - 50) });
            }
        }

        manager.getTrack (1).setRange ({ 2, 13 });
        manager.getTrack (3).setRange ({ 4, 11 });
        pumpFor (30);
    }

    void showMode (EditorHarness& harness, VLSequencerMode mode)
    {
        auto& manager = harness.manager();
        fillPattern (manager);
        manager.sequencerMode = mode;
        manager.callListeners ([mode] (VLManager::Listener& l) { l.sequencerModeChanged (mode); });
    }
}

VL_SCREEN_STATE (sequencerSteps)
{
    showMode (harness, VLSequencerMode::steps);
}

VL_SCREEN_STATE (sequencerDensity)
{
    showMode (harness, VLSequencerMode::density);
}

VL_SCREEN_STATE (sequencerPitch)
{
    showMode (harness, VLSequencerMode::pitch);
}

VL_SCREEN_STATE (sequencerVolume)
{
    showMode (harness, VLSequencerMode::volume);
}

VL_SCREEN_STATE (sequencerPan32Steps)
{
    harness.manager().setSequenceLength (32);
    pumpFor (30);
    showMode (harness, VLSequencerMode::pan);
}

VL_SCREEN_STATE (sequencerPlaying)
{
    fillPattern (harness.manager());
    harness.manager().getTrack (0).setSolo (true, true, false);
    harness.manager().getTrack (2).setMute (true, false);
    auto& rig = harness.rig();
    rig.playHead.playing = true;
    rig.render ((int) (rig.sampleRate * 0.6));
    pumpFor (50);
}

VL_SCREEN_STATE (sequencerPlayingPitch)
{
    showMode (harness, VLSequencerMode::pitch);
    auto& rig = harness.rig();
    rig.playHead.playing = true;
    rig.render ((int) (rig.sampleRate * 0.6));
    pumpFor (50);
}

// Row 1 dragged by its handle over row 3: the picture of the row follows the pointer and the
// row under it is lit.
VL_SCREEN_STATE (sequencerRowDragged)
{
    fillPattern (harness.manager());
    auto& panel = *harness.editor().sequencerPanel;
    auto& handle = *panel.dragButtons[1];
    const auto from = panel.getLocalPoint (&handle, centreOf (handle));
    const auto over = from.withY (panel.rows[3]->getBounds().toFloat().getCentreY() - 8.0f);

    mouseDown (handle, centreOf (handle));
    mouseDrag (panel, (from + over) * 0.5f);
    mouseDrag (panel, over);

    Screens::afterPicture ([&panel, over] { mouseUp (panel, over); });
}
