// Renders through processBlock at 48 kHz in 512-sample blocks and reports the real-time factor.
//   build/bench/KorvantiBench --benchmark_filter=. (HOME is pointed at a temporary folder)
#include <cstdlib>

#include <benchmark/benchmark.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "engine/VLProcessor.h"

namespace
{
    // Session rate and block size. Each processBlock call renders 512 samples, about 10.7 ms of
    // audio.
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;

    // Stands in for the host transport. render changes its fields between blocks, and the
    // processor reads them through getPosition.
    class BenchPlayHead : public juce::AudioPlayHead
    {
    public:
        juce::Optional<PositionInfo> getPosition() const override
        {
            PositionInfo info;
            info.setIsPlaying (playing);
            info.setBpm (bpm);
            info.setTimeInSamples (time);
            return info;
        }

        bool playing = true;
        double bpm = 120.0;
        juce::int64 time = 0;
    };

    // Writes a test WAV to the temp folder: a sine per channel, offset in phase by channel and
    // faded linearly from full to zero. With 48000 Hz and 0.2 s this gives 9600 frames, and with
    // 44100 Hz it gives 8820.
    juce::File writeSample (const juce::String& name, double rate, int channels, double seconds)
    {
        const auto file = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile (name);
        file.deleteFile();
        const int length = (int) (rate * seconds);
        juce::AudioBuffer<float> data (channels, length);
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < length; ++i)
                data.setSample (c, i, 0.5f * (float) std::sin (0.05 * i + c) * (1.0f - (float) i / (float) length));

        juce::WavAudioFormat wav;
        auto stream = file.createOutputStream();
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), rate, (unsigned) channels, 24, {}, 0));
        // Once the writer is created it owns the stream and deletes it, so the unique_ptr lets go
        // of it here.
        stream.release();
        writer->writeFromAudioSampleBuffer (data, 0, length);
        return file;
    }

    // One benchmark case: transport state and tempo, the step pattern written to all four tracks,
    // and the rate and channel count of the sample file.
    struct Scenario
    {
        bool playing;
        double bpm;
        VLNoteLength quantization;
        int sequenceLength;
        int density;
        bool spreadPitches;
        double fileRate;
        int fileChannels;
    };

    void render (benchmark::State& state, const Scenario& s)
    {
        VLProcessor processor;
        BenchPlayHead head;
        head.playing = s.playing;
        head.bpm = s.bpm;
        processor.setPlayHead (&head);
        processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);

        const auto file = writeSample ("korvanti-bench-" + juce::String (s.fileRate) + ".wav", s.fileRate, s.fileChannels, 0.2);
        auto& manager = processor.manager;
        manager.setSequenceLength ((uint8_t) s.sequenceLength);

        // Every track gets the same file, quantization and pattern. The third step field is either
        // 60 or spread from 0 to 127, for example 0, 65 and 127 for steps 0, 16 and 31 of 32. The
        // spread needs a sequenceLength of at least 2.
        for (int t = 0; t < 4; ++t)
        {
            auto& track = manager.getTrack (t);
            track.loadSample (file);
            track.setQuantization (s.quantization, false, true);
            track.setRange ({ 0, (uint8_t) (s.sequenceLength - 1) });
            for (int i = 0; i < s.sequenceLength; ++i)
                track.setStep ((uint8_t) i, { true, (uint8_t) s.density,
                                              (uint8_t) (s.spreadPitches ? (i * 127) / (s.sequenceLength - 1) : 60), 110, 0 });
        }

        // Waits until every track reports its sample loaded, so the timed loop measures rendering
        // only.
        for (int t = 0; t < 4; ++t)
            while (! manager.getTrack (t).sample->isLoaded())
                juce::Thread::sleep (1);

        juce::AudioBuffer<float> buffer (processor.getTotalNumOutputChannels(), blockSize);
        juce::MidiBuffer midi;
        juce::int64 rendered = 0;

        for (auto _ : state)
        {
            {
                // Renders under the processor's callback lock, as a host call would.
                const juce::ScopedLock sl (processor.getCallbackLock());
                processor.processBlock (buffer, midi);
            }
            benchmark::DoNotOptimize (buffer.getReadPointer (0));
            // The sample position moves on only while playing, so the idle case stays at time 0.
            if (head.playing)
                head.time += blockSize;
            rendered += blockSize;
        }

        // kIsRate divides the seconds of audio rendered by the measured time. For example, 200 s
        // of audio rendered in 2 s gives a real-time factor of 100.
        state.counters["realtime_factor"] = benchmark::Counter ((double) rendered / sampleRate, benchmark::Counter::kIsRate);
        processor.releaseResources();
    }

    void typical (benchmark::State& state)
    {
        render (state, { true, 120.0, VLNoteLength::sixteenth, 16, 0, false, 48000.0, 2 });
    }

    void dense (benchmark::State& state)
    {
        // Worst case: 240 bpm in sixty-fourths over 32 steps, density 5, spread pitches, and a
        // 44.1 kHz file in a 48 kHz session.
        render (state, { true, 240.0, VLNoteLength::sixtyFourth, 32, 5, true, 44100.0, 2 });
    }

    void idle (benchmark::State& state)
    {
        // Same as typical but with the transport stopped.
        render (state, { false, 120.0, VLNoteLength::sixteenth, 16, 0, false, 48000.0, 2 });
    }
}

// Each case runs for at least 2 seconds.
BENCHMARK (typical)->MinTime (2.0);
BENCHMARK (dense)->MinTime (2.0);
BENCHMARK (idle)->MinTime (2.0);

int main (int argc, char** argv)
{
    // mkdtemp replaces the Xs in place with a unique folder name. HOME then points there, so
    // anything written under the home folder goes into a folder that is deleted at the end.
    char home[] = "/tmp/korvanti-bench-XXXXXX";
    if (::mkdtemp (home) == nullptr)
        return 2;
    ::setenv ("HOME", home, 1);

    int result = 0;
    {
        // The JUCE initialiser's scope ends before the folder is deleted, so JUCE has shut down
        // first.
        const juce::ScopedJuceInitialiser_GUI juce;
        benchmark::Initialize (&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }

    juce::File (home).deleteRecursively();
    return result;
}
