#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>

class VLProcessor;
class VLManager;

// Shared helpers for every test program: a fresh HOME, message-loop pumping, audio fixtures,
// a play head the test drives and offline rendering through processBlock.
namespace VLTest
{
    // The temporary folder HOME points at for this test process.
    juce::File getTestHome();

    // How many times longer a wait for the program lasts in this build than in a plain one: the
    // sanitizer builds run that much slower (tests/CMakeLists.txt sets it).
    int waitScale();
    // A wait that takes milliseconds in a plain build, as long as it lasts in this one.
    int scaledMs (int milliseconds);

    // Ends the running test case here, with why as its failure. Thrown, so it leaves a helper
    // however deep (gtest reports it and goes on with TearDown): what follows a wait that ran
    // out would act on what is not there.
    struct TestEnded : std::runtime_error
    {
        using std::runtime_error::runtime_error;
    };
    [[noreturn]] void endTest (const juce::String& why);

    // Pumps the message loop until cond() holds or timeoutMs (scaled to the build) passes;
    // returns cond().
    bool pumpUntil (const std::function<bool()>& cond, int timeoutMs = 5000);
    // The same for a wait the test cannot go on without: when it runs out, ends the test with
    // "waited ... for " and what.
    void pumpUntilOrEnd (const std::function<bool()>& cond, const juce::String& what, int timeoutMs = 5000);
    // Pumps the message loop for a while (lets timers and posted messages run).
    void pumpFor (int milliseconds);

    enum class AudioFileType { wav, aiff };

    // Writes a test file; value (channel, index) gives each sample.
    juce::File writeAudioFile (const juce::File& file, AudioFileType type, int numChannels, double sampleRate,
                               int numSamples, const std::function<float (int, int)>& value, int bitsPerSample = 24);
    // A constant (DC) sample, the easiest signal to find onsets and gains in.
    juce::File writeDcWav (const juce::String& name, int numChannels = 1, double sampleRate = 48000.0,
                           int numSamples = 48000, float level = 0.5f);

    // Loads a file into a track and waits for the load to be reported; false when it failed.
    bool loadSample (VLManager& manager, int track, const juce::File& file);

    // A play head the test controls; advance() moves it like a host between blocks.
    class TestPlayHead : public juce::AudioPlayHead
    {
    public:
        juce::Optional<PositionInfo> getPosition() const override;

        bool playing = false;
        double bpm = 120.0;
        juce::int64 timeInSamples = 0;
        juce::Optional<double> ppqPosition;
        bool reportsPosition = true;
        bool reportsBpm = true;
    };

    // A processor prepared for offline rendering, with its own play head.
    struct Rig
    {
        explicit Rig (double sampleRate = 48000.0, int blockSize = 512);
        ~Rig();

        // Renders numSamples in blocks of blockSize (the play head advances while playing).
        // Returns every output channel of every bus, end to end.
        juce::AudioBuffer<float> render (int numSamples, int blockSize = -1, juce::MidiBuffer* midiForFirstBlock = nullptr);
        // One processBlock call of exactly numSamples.
        void processOnce (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi);

        // Loads a file into a track and waits for the load to be reported.
        bool loadSample (int track, const juce::File& file);

        std::unique_ptr<VLProcessor> processor;
        TestPlayHead playHead;
        double sampleRate;
        int blockSize;
    };

    // Reads WAV data from ".held" files, but makes every reader wait until the test lets it
    // go: a load can be held in the middle for as long as a test needs.
    struct HeldFormat : juce::WavAudioFormat
    {
        bool canHandleFile (const juce::File& file) override { return file.hasFileExtension ("held"); }

        juce::AudioFormatReader* createReaderFor (juce::InputStream* stream, bool deleteStreamIfOpeningFails) override
        {
            entered.signal();
            release.wait (scaledMs (5000));
            auto* reader = juce::WavAudioFormat::createReaderFor (stream, deleteStreamIfOpeningFails);
            ++finished;
            return reader;
        }

        juce::WaitableEvent entered, release { true };
        std::atomic<int> finished { 0 };
    };

    // The first index at or after `from` whose magnitude exceeds threshold, or -1.
    int firstOnset (const juce::AudioBuffer<float>& buffer, int channel, int from = 0, float threshold = 1.0e-6f);
    // Indices where the signal rises from silence (below threshold) to sound.
    std::vector<int> onsets (const juce::AudioBuffer<float>& buffer, int channel, float threshold = 1.0e-6f);
}
