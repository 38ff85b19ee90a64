#pragma once

#include <atomic>
#include <vector>

#include <juce_audio_basics/juce_audio_basics.h>

typedef struct _jack_client jack_client_t;
typedef struct _jack_port jack_port_t;

namespace VLTest
{
    // A JACK client with two inputs that records what reaches them, frame by frame, with the
    // server's frame time, so that a test hears what the application played and when. It also
    // counts the server's xruns: around one, the frame time now() reads need not match the
    // cycles played, so a test cannot place what it did in the recording.
    class JackRecorder
    {
    public:
        static constexpr const char* clientName = "recorder";

        // Its client is called name (it lists as an output device of that name).
        explicit JackRecorder (double maxSeconds = 30.0, double sampleRate = 48000.0, const char* name = clientName);
        ~JackRecorder();

        bool isOpen() const noexcept { return client != nullptr; }
        // Connects a port of another client ("Korvanti:out_1") to input 0 or 1.
        bool connect (const juce::String& sourcePort, int input);
        // Whether the server has a port of that full name.
        bool hasPort (const juce::String& name) const;

        // The server's current frame time (an estimate between cycles).
        juce::int64 now() const;
        // Frames recorded so far; the first one was at frame time getStartFrame().
        juce::int64 getNumRecorded() const noexcept { return recorded.load (std::memory_order_acquire); }
        juce::int64 getStartFrame() const noexcept { return startFrame.load (std::memory_order_acquire); }
        // The frame time just past the last frame recorded: unlike now(), a cycle that has run.
        juce::int64 getEndFrame() const noexcept { return getStartFrame() + getNumRecorded(); }
        // Waits until the recording reaches frame time frame (or timeoutMs passes).
        bool waitUntilRecorded (juce::int64 frame, int timeoutMs = 30000) const;
        // The recording so far, both inputs, index 0 at getStartFrame().
        juce::AudioBuffer<float> getRecording() const;
        // Xruns since the recorder started: those the server reported (cycles run late) and the
        // cycles that ran a block or more away from where the server's clock put them.
        int getNumXruns() const noexcept { return xruns.load (std::memory_order_acquire); }

    private:
        static int process (unsigned int numFrames, void* arg);
        static int xrun (void* arg);

        jack_client_t* client = nullptr;
        jack_port_t* ports[2] {};
        std::vector<float> data[2];
        std::atomic<juce::int64> recorded { 0 }, startFrame { -1 };
        std::atomic<int> xruns { 0 };
    };
}
