#include "support/VLTestHelpers.h"

#include "engine/VLProcessor.h"

using namespace VLTest;

TEST (StepClock, SixteenthsAt120BpmStartEvery6000Samples)
{
    Rig rig;
    ASSERT_TRUE (rig.loadSample (0, writeDcWav ("dc.wav", 1, 48000.0, 2000)));

    auto& track = rig.processor->manager.getTrack (0);
    for (int i = 0; i < 16; ++i)
        track.setStep ((uint8_t) i, { true, 0, 60, 127, 0 });

    rig.playHead.playing = true;
    const auto out = rig.render (48000);

    const auto found = onsets (out, 0);
    ASSERT_GE (found.size(), 8u);
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ (found[i], (int) i * 6000 + 1) << "step " << i; // the fade-in gives sample 0 a gain of 0
}
