#include "VLArdourSession.h"

#include "support/VLTestHelpers.h"
#include "support/VLTestProcess.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <cstring>

namespace VLTest
{
    namespace
    {
        // Debian's layout: the tools in PATH are wrappers that set up Ardour's libraries; the
        // plug-in scanner has no wrapper.
        const juce::String libraryFolder ("/usr/lib/ardour7");
        const juce::String sessionName ("session");

        juce::File findInPath (const juce::String& name)
        {
            for (const auto& folder : juce::StringArray::fromTokens (juce::SystemStats::getEnvironmentVariable ("PATH", {}), ":", {}))
                if (const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (folder).getChildFile (name); file.existsAsFile())
                    return file;
            return {};
        }

        juce::String tail (const juce::File& log)
        {
            juce::StringArray lines;
            lines.addLines (log.loadFileAsString());
            lines.removeRange (0, lines.size() - 30);
            return lines.joinIntoString ("\n");
        }

        // Runs a tool with its output into log; its exit code, or -1 when it was ended by a
        // signal or by the timeout.
        int run (const juce::StringArray& arguments, const juce::File& log, int timeoutMs)
        {
            log.deleteFile();
            TestProcess tool (arguments, log);
            const auto code = tool.waitForExit (timeoutMs);
            if (code == -1)
                log.appendText ("\n[ended by a signal or after " + juce::String (timeoutMs) + " ms]\n");
            return code;
        }

        juce::MemoryBlock readChunkBytes (const juce::XmlElement& chunk)
        {
            juce::MemoryOutputStream bytes;
            juce::Base64::convertFromBase64 (bytes, chunk.getAllSubText().trim());
            return bytes.getMemoryBlock();
        }
    }

    juce::String ArdourSession::findMissingTools()
    {
        juce::StringArray missing;
        for (const auto* tool : { "ardour7-lua", "ardour7-export" })
            if (findInPath (tool) == juce::File())
                missing.add (tool);
        if (! juce::File (libraryFolder).getChildFile ("ardour-vst3-scanner").existsAsFile())
            missing.add (libraryFolder + "/ardour-vst3-scanner");
        return missing.joinIntoString (", ");
    }

    ArdourSession::ArdourSession (const juce::File& vst3Bundle)
        : folder (getTestHome().getChildFile ("ardour")),
          sessionFile (folder.getChildFile (sessionName).getChildFile (sessionName + ".ardour"))
    {
        folder.createDirectory();

        // Ardour looks for VST3 bundles in ~/.vst3 and loads only those its scanner has indexed
        // in its cache; without its interface nothing runs the scanner, so the test does.
        const auto installed = getTestHome().getChildFile (".vst3").getChildFile (vst3Bundle.getFileName());
        installed.getParentDirectory().createDirectory();
        if (! vst3Bundle.createSymbolicLink (installed, true))
            endTest ("could not link " + vst3Bundle.getFullPathName() + " into " + installed.getFullPathName());

        const auto scanLog = folder.getChildFile ("scan.log");
        const auto scanned = run ({ "env", "LD_LIBRARY_PATH=" + libraryFolder, libraryFolder + "/ardour-vst3-scanner", "-q",
                                    installed.getFullPathName() },
                                  scanLog, 30000);
        const auto cache = getTestHome().getChildFile (".cache/ardour7/vst");
        if (scanned != 0 || cache.findChildFiles (juce::File::findFiles, false, "*.v3i").isEmpty())
            endTest ("Ardour's scanner did not index the plug-in (exit " + juce::String (scanned) + "):\n" + tail (scanLog));

        // Lua cannot make the session range; a range marker stands in for it until setRange.
        const auto script = folder.getChildFile ("make-session.lua");
        script.replaceWithText ("local folder, name, plugin, rate = " + sessionFile.getParentDirectory().getFullPathName().quoted()
                                + ", " + sessionName.quoted() + ", " + vst3Bundle.getFileNameWithoutExtension().quoted()
                                + ", " + juce::String ((int) sampleRate) + R"lua(
AudioEngine:set_backend ("None (Dummy)", "", "")
AudioEngine:set_sample_rate (rate)
assert (AudioEngine:start (false) == 0, "the audio engine did not start")
assert (create_session (folder, name, rate), "no session was made")
local instrument = ARDOUR.LuaAPI.new_plugin_info (plugin, ARDOUR.PluginType.VST3)
assert (not instrument:isnil (), "Ardour does not know the plug-in")
local tracks = Session:new_midi_track (ARDOUR.ChanCount (ARDOUR.DataType ("midi"), 1),
    ARDOUR.ChanCount (ARDOUR.DataType ("audio"), 2), false, instrument, nil, nil, 1, "Drums",
    ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true, false)
assert (tracks:size () == 1, "no track was made")
-- Ardour connects a new track to the master bus on a thread of its own, which a session saved at
-- once may beat: the export would be silent.
local output, master = tracks:front ():output (), Session:master_out ():input ()
for i = 0, 1 do
    assert (output:connect (output:audio (i), master:audio (i):name (), nil) == 0, "the track is not on the master bus")
end
local map = Temporal.TempoMap.fetch_writable ()
map:set_tempo (Temporal.Tempo (120, 120, 4), Temporal.timepos_t (0))
Temporal.TempoMap.update (map)
Session:locations ():add_range (Temporal.timepos_t (0), Temporal.timepos_t (rate))
Session:save_state ("", false, false, false, false, false)
close_session ()
)lua");

        const auto luaLog = folder.getChildFile ("make-session.log");
        if (run ({ "ardour7-lua", script.getFullPathName() }, luaLog, 30000) == 0)
            session = juce::parseXML (sessionFile);
        if (session == nullptr)
            endTest ("Ardour did not make the session:\n" + tail (luaLog));

        findPluginChunk();
    }

    juce::XmlElement& ArdourSession::findPluginChunk()
    {
        if (auto* routes = session->getChildByName ("Routes"))
            for (auto* route : routes->getChildIterator())
                for (auto* processor : route->getChildWithTagNameIterator ("Processor"))
                    if (processor->getStringAttribute ("type") == "vst3")
                        if (auto* state = processor->getChildByName ("vst3"))
                            if (auto* chunk = state->getChildByName ("chunk"))
                                return *chunk;

        endTest ("the session holds no VST3 plug-in's state:\n" + session->toString().substring (0, 4000));
    }

    void ArdourSession::setPluginState (const juce::MemoryBlock& componentState)
    {
        // Ardour keeps a VST3 plug-in's state as a VST3 preset file: a header naming the class,
        // the component's state, then the list of the file's chunks.
        auto& chunk = findPluginChunk();
        const auto saved = readChunkBytes (chunk);
        if (saved.getSize() < 48 || std::memcmp (saved.getData(), "VST3", 4) != 0)
            endTest ("Ardour's saved plug-in state is no VST3 preset: " + chunk.getAllSubText().substring (0, 200));

        constexpr juce::int64 headerSize = 48;
        juce::MemoryOutputStream preset;
        preset.write (saved.getData(), 8); // "VST3", version
        preset.write (static_cast<const char*> (saved.getData()) + 8, 32); // class ID
        preset.writeInt64 (headerSize + (juce::int64) componentState.getSize());
        preset << componentState;
        preset.write ("List", 4);
        preset.writeInt (1);
        preset.write ("Comp", 4);
        preset.writeInt64 (headerSize);
        preset.writeInt64 ((juce::int64) componentState.getSize());

        chunk.deleteAllTextElements();
        chunk.addTextElement (juce::Base64::toBase64 (preset.getData(), preset.getDataSize()));
        save();
    }

    void ArdourSession::setRange (double startSeconds, double endSeconds)
    {
        // Positions in the file are in Ardour's superclock ticks, "a" marking audio time.
        const auto* tempoMap = session->getChildByName ("TempoMap");
        const auto ticksPerSecond = tempoMap != nullptr ? tempoMap->getStringAttribute ("superclocks-per-second").getLargeIntValue() : 0;
        auto* locations = session->getChildByName ("Locations");
        auto* range = locations != nullptr ? locations->getChildByName ("Location") : nullptr;
        if (ticksPerSecond <= 0 || range == nullptr)
            endTest ("the session has no tempo map or no range:\n" + session->toString().substring (0, 4000));

        const auto position = [ticksPerSecond] (double seconds) { return "a" + juce::String ((juce::int64) std::llround (seconds * (double) ticksPerSecond)); };
        range->setAttribute ("name", "session");
        range->setAttribute ("flags", "IsSessionRange");
        range->setAttribute ("start", position (startSeconds));
        range->setAttribute ("end", position (endSeconds));
        expectedLength = juce::roundToInt ((endSeconds - startSeconds) * sampleRate);
        save();
    }

    juce::AudioBuffer<float> ArdourSession::exportRange()
    {
        const auto name = "export-" + juce::String (++exports);
        const auto file = folder.getChildFile (name + ".wav");
        const auto log = folder.getChildFile (name + ".log");
        juce::String outcome;

        // The exporter now and then aborts on its way out after it has written the whole file, or,
        // on a busy machine, hangs before it renders anything, with or without a plug-in: a
        // complete file counts, whatever the exit code; no complete file, another run (a hang came
        // twice in a row about once in ten runs on an overloaded machine). A run takes a few
        // seconds, on a busy machine too.
        for (int attempt = 0; attempt < 3; ++attempt)
        {
            file.deleteFile();
            const auto code = run ({ "ardour7-export", "-b", "float", "-s", juce::String ((int) sampleRate), "-o",
                                     file.getFullPathName(), sessionFile.getParentDirectory().getFullPathName(), sessionName },
                                   log, 15000);
            outcome << "run " << (attempt + 1) << ", exit " << code << ":\n" << tail (log) << "\n";

            juce::WavAudioFormat wav;
            std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file.createInputStream().release(), true));
            if (reader == nullptr || reader->lengthInSamples != expectedLength)
                continue;

            juce::AudioBuffer<float> audio ((int) reader->numChannels, expectedLength);
            if (reader->read (&audio, 0, expectedLength, 0, true, true))
                return audio;
        }

        endTest ("the exporter wrote no complete file of " + juce::String (expectedLength) + " samples:\n" + outcome);
    }

    void ArdourSession::save()
    {
        if (! session->writeTo (sessionFile))
            endTest ("could not write " + sessionFile.getFullPathName());
    }
}
