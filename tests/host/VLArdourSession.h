#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

namespace VLTest
{
    // An Ardour 7 session made and exported by Ardour's own headless tools (Debian's `ardour`
    // package): one MIDI track playing a VST3 instrument, at 48 kHz and 120 BPM. Everything it
    // writes, Ardour's configuration and plug-in cache among it, lies under HOME.
    // Each step ends the test case with Ardour's own output when it fails.
    class ArdourSession
    {
    public:
        // The tools this machine lacks, or an empty string when it has them all.
        static juce::String findMissingTools();

        // Installs the bundle in HOME's VST3 folder, has Ardour scan it and makes the session.
        explicit ArdourSession (const juce::File& vst3Bundle);

        // Stores the plug-in's component state, as Ardour keeps it in the session.
        void setPluginState (const juce::MemoryBlock& componentState);
        // The session range, the part the exporter renders.
        void setRange (double startSeconds, double endSeconds);
        // Exports the session range to a 32-bit float WAV file and reads it back.
        juce::AudioBuffer<float> exportRange();

        static constexpr double sampleRate = 48000.0;

    private:
        juce::XmlElement& findPluginChunk();
        void save();

        const juce::File folder, sessionFile;
        std::unique_ptr<juce::XmlElement> session;
        int expectedLength = 0;
        int exports = 0;
    };
}
