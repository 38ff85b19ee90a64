// The control panel: each sequencer mode with its stepper, "ALL" selected, cut sample names
// read in full over their buttons, infinity on.
#include "gui/support/VLScreens.h"

using namespace VLTest;

namespace
{
    // Four samples with names short and long, a shaped sound each, so buttons and thumbnail show.
    void loadKit (EditorHarness& harness)
    {
        const char* names[] = { "Kick Deep 01", "Snare Crack Room 02", "Closed Hat Tight", "Clap Wide" };
        const auto folder = getTestHome().getChildFile ("screens");

        for (int t = 0; t < VLManager::numTracks; ++t)
        {
            const auto file = writeAudioFile (folder.getChildFile (juce::String (names[t]) + ".wav"), AudioFileType::wav, 1,
                                              48000.0, 24000, [t] (int, int i)
                                              {
                                                  const auto decay = std::exp (-(float) i / (2000.0f + 1500.0f * (float) t));
                                                  return 0.9f * decay * std::sin ((float) i * (0.02f + 0.015f * (float) t));
                                              });
            harness.rig().loadSample (t, file);
        }

        auto& track = harness.manager().getTrack (1);
        track.setRange ({ 2, 13 });
        track.setShuffle (35.0, true, false);
        track.setVolume (72.0, false);
        track.sample->setStartPosition (0.1, juce::dontSendNotification);
        track.sample->setEndPosition (0.8, juce::dontSendNotification);
        pumpFor (50);
    }

    void showMode (EditorHarness& harness, VLSequencerMode mode)
    {
        loadKit (harness);
        auto& p = *harness.editor().controlPanel;
        click (p.trackSelectorButtons[2]);
        click (p.dicePanel.modeButtons[(size_t) toIndex (mode)]);
        pumpFor (50);
    }

    // A short flat sound under that name, for a name to show over its button.
    juce::File writeNamedSound (const juce::String& fileName)
    {
        return writeAudioFile (getTestHome().getChildFile ("screens").getChildFile (fileName), AudioFileType::wav, 1,
                               48000.0, 4800, [] (int, int) { return 0.25f; });
    }

    // The pointer over a track's sample button, which shows the name's pop-up.
    void hoverOverSample (EditorHarness& harness, int track)
    {
        auto& button = harness.editor().controlPanel->sampleButtons[(size_t) track];
        mouseMove (button, button.getLocalBounds().getCentre().toFloat());
        pumpFor (50);
    }
}

VL_SCREEN_STATE (controlSteps) { showMode (harness, VLSequencerMode::steps); }
VL_SCREEN_STATE (controlDensity) { showMode (harness, VLSequencerMode::density); }
VL_SCREEN_STATE (controlPitch) { showMode (harness, VLSequencerMode::pitch); }
VL_SCREEN_STATE (controlVolume) { showMode (harness, VLSequencerMode::volume); }
VL_SCREEN_STATE (controlPan) { showMode (harness, VLSequencerMode::pan); }

VL_SCREEN_STATE (controlAllSelected)
{
    loadKit (harness);
    auto& p = *harness.editor().controlPanel;
    click (p.trackSelectorButtons[2]);
    click (p.trackSelectorButtons[0]);
    pumpFor (50);
}

VL_SCREEN_STATE (controlSampleHover)
{
    loadKit (harness);
    hoverOverSample (harness, 1);
}

// A wide name in capitals over the lowest button.
VL_SCREEN_STATE (controlSampleHoverCapitals)
{
    loadKit (harness);
    harness.rig().loadSample (3, writeNamedSound ("KICK DEEP ROOM WIDE 04.wav"));
    hoverOverSample (harness, 3);
}

// A name in a script the embedded faces lack, read in full over its button.
VL_SCREEN_STATE (controlSampleHoverOtherScript)
{
    loadKit (harness);
    harness.rig().loadSample (2, writeNamedSound (juce::CharPointer_UTF8 ("\xce\x9a\xcf\x8d\xce\xbc\xce\xb2\xce\xb1\xce\xbb\xce\xbf \xce\x92\xce\xb1\xce\xb8\xcf\x8d 03.wav")));
    hoverOverSample (harness, 2);
}

VL_SCREEN_STATE (controlInfinityOn)
{
    loadKit (harness);
    auto& p = *harness.editor().controlPanel;
    click (p.trackSelectorButtons[2]);
    click (p.infinityButton);
    for (int i = 0; i < 3; ++i)
        click (p.infinityStepper.incButton);
    pumpFor (50);
}
