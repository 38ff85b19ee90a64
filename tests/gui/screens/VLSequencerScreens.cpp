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
                const bool active = ((i * (t + 2) + t * 3) % 7) < 3;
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

// The selected track's sample as 32 bars, its start and end markers dragged in: the bars
// between them in the accent gradient, the rest dark.
VL_SCREEN_STATE (sequencerThumbnail)
{
    fillPattern (harness.manager());
    const auto file = writeAudioFile (getTestHome().getChildFile ("screens/Tom Low 03.wav"), AudioFileType::wav, 2, 48000.0,
                                      40000, [] (int channel, int i)
                                      {
                                          // A hit, a quieter second hit, a long tail.
                                          const auto hit = [i] (int at, float level, float decay)
                                          { return i < at ? 0.0f : level * std::exp (-(float) (i - at) / decay); };
                                          const auto envelope = hit (0, 0.95f, 6000.0f) + hit (17500, 0.6f, 3000.0f);
                                          return envelope * std::sin ((float) i * (channel == 0 ? 0.031f : 0.029f));
                                      });
    harness.rig().loadSample (1, file);

    auto& view = harness.editor().controlPanel->thumbnailView;
    pumpUntil ([&view] { return view.shownTrack == 2; });
    pumpUntil ([&harness] {
        auto& sample = *harness.manager().getTrack (1).sample;
        const juce::ScopedLock sl (sample.lock);
        return ! sample.thumbnailPath.isEmpty();
    });

    const auto y = view.getHeight() * 0.5f;
    drag (view, { 2.0f, y }, { view.getWidth() * 0.12f, y }, {}, 4);
    drag (view, { view.getWidth() - 3.0f, y }, { view.getWidth() * 0.72f, y }, {}, 4);
}
