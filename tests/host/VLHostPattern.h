#pragma once

#include "support/VLTestHelpers.h"

#include "engine/VLProcessor.h"

namespace VLTest
{
    // A pattern made with the engine in this process, to be handed to a hosted plug-in as its
    // state: the sample on "Track 2" at full volume, every nth of sixteen sixteenths on.
    inline bool setHostPattern (Rig& rig, const juce::File& sample, int every)
    {
        if (! rig.loadSample (1, sample))
            return false;

        auto& track = rig.processor->manager.getTrack (1);
        track.setVolume (100.0, false);
        for (int i = 0; i < 16; ++i)
            track.setStep ((uint8_t) i, { i % every == 0, 0, 60, 127, 0 });
        return true;
    }
}
