#pragma once

#include "engine/VLManager.h"

// What the selection means to the panels: "ALL" (0) edits tracks 0 to 3 in order and shows
// track 0; 1 to 4 edit and show that one track.
namespace VLSelectedTracks
{
    template <typename Fn>
    void forEach (VLManager& manager, Fn&& fn)
    {
        if (manager.selectedTrack == 0)
        {
            for (int t = 0; t < VLManager::numTracks; ++t)
                fn (manager.getTrack (t));
        }
        else
        {
            fn (manager.getTrack (manager.selectedTrack - 1));
        }
    }

    inline int shownIndex (const VLManager& manager) { return juce::jmax (0, (int) manager.selectedTrack - 1); }

    // Whether a notification about this track is about the shown one.
    inline bool isShown (const VLManager& manager, uint8_t track) { return shownIndex (manager) == track; }
}
