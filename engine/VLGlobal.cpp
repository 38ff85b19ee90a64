/*
 * Defines the tables the header declares; both host values are computed once, during static
 * initialisation at program load.
 */
#include "VLGlobal.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace VLGlobal
{
    const juce::Range<int> diceRange[numSequencerModes] = { { 0, 32 }, { 0, 5 }, { 0, 127 }, { 0, 127 }, { -50, 50 } };

    const int pluginHostType = static_cast<int> (juce::PluginHostType().type);

    bool absoluteStepClock = [] {
        const juce::PluginHostType host;
        return host.isProTools() || host.isCubase();
    }();
}
