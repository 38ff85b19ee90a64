/*
 * Records two JACK inputs into buffers allocated up front, so a test can read back what arrived
 * and at which server frame time. The constructor opens the client, registers its inputs, installs
 * the process and xrun callbacks and activates; if any step fails the client stays null and the
 * queries return false or 0. The audio thread's process() is the only writer of the samples, the
 * frame count and the start frame, and publishes them through atomics that the test thread reads.
 */
#include "VLJackRecorder.h"

#include <cstdlib>

#include <jack/jack.h>

#include <juce_events/juce_events.h>

namespace VLTest
{
    JackRecorder::JackRecorder (double maxSeconds, double sampleRate, const char* name)
    {
        // Sized once, e.g. 30 s at 48000 Hz gives 1,440,000 frames per input, so process() never
        // allocates.
        for (auto& d : data)
            d.assign ((size_t) (maxSeconds * sampleRate), 0.0f);

        jack_status_t status {};
        client = jack_client_open (name, JackNoStartServer, &status);

        if (client == nullptr)
            return;

        for (int i = 0; i < 2; ++i)
            ports[i] = jack_port_register (client, ("in_" + juce::String (i + 1)).toRawUTF8(), JACK_DEFAULT_AUDIO_TYPE,
                                           JackPortIsInput, 0);

        jack_set_process_callback (client, &JackRecorder::process, this);
        jack_set_xrun_callback (client, &JackRecorder::xrun, this);

        // A failed activation ends like a failed open: the client is closed and nulled.
        if (jack_activate (client) != 0)
        {
            jack_client_close (client);
            client = nullptr;
        }
    }

    JackRecorder::~JackRecorder()
    {
        if (client != nullptr)
        {
            jack_deactivate (client);
            jack_client_close (client);
        }
    }

    int JackRecorder::process (unsigned int numFrames, void* arg)
    {
        auto& self = *static_cast<JackRecorder*> (arg);
        // Relaxed is enough here because only this callback ever stores recorded.
        const auto done = self.recorded.load (std::memory_order_relaxed);

        // The server's clock settles slowly after an xrun (for a second or more); meanwhile the
        // frame time read between cycles can be blocks away from the cycle being played.
        const auto offClock = (juce::int64) jack_frame_time (self.client) - (juce::int64) jack_last_frame_time (self.client);
        if (std::abs (offClock) >= (juce::int64) numFrames)
            self.xruns.fetch_add (1, std::memory_order_acq_rel);

        // startFrame stays -1 until the first cycle runs; waitUntilRecorded waits for it.
        if (done == 0)
            self.startFrame.store (jack_last_frame_time (self.client), std::memory_order_release);

        const auto room = (juce::int64) self.data[0].size() - done;
        // Once the buffer is full, n is 0: nothing is copied and the count stops growing.
        const auto n = (int) juce::jmin ((juce::int64) numFrames, room);

        for (int i = 0; i < 2 && n > 0; ++i)
        {
            const auto* in = static_cast<const float*> (jack_port_get_buffer (self.ports[i], numFrames));
            std::copy (in, in + n, self.data[i].begin() + done);
        }

        // Released after the copies, so a reader that acquires the count also sees those samples.
        self.recorded.store (done + juce::jmax (0, n), std::memory_order_release);
        return 0;
    }

    int JackRecorder::xrun (void* arg)
    {
        static_cast<JackRecorder*> (arg)->xruns.fetch_add (1, std::memory_order_acq_rel);
        return 0;
    }

    bool JackRecorder::connect (const juce::String& sourcePort, int input)
    {
        return client != nullptr && jack_connect (client, sourcePort.toRawUTF8(), jack_port_name (ports[input])) == 0;
    }

    bool JackRecorder::hasPort (const juce::String& name) const
    {
        return client != nullptr && jack_port_by_name (client, name.toRawUTF8()) != nullptr;
    }

    juce::int64 JackRecorder::now() const
    {
        return client != nullptr ? (juce::int64) jack_frame_time (client) : 0;
    }

    bool JackRecorder::waitUntilRecorded (juce::int64 frame, int timeoutMs) const
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

        while (getStartFrame() < 0 || getEndFrame() < frame)
        {
            // A full buffer can never reach the frame, so it fails at once rather than waiting out
            // the timeout.
            if (juce::Time::getMillisecondCounter() > end || getNumRecorded() >= (juce::int64) data[0].size())
                return false;

            // Waits in 5 ms slices of the message loop, so message-thread work goes on meanwhile.
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        }

        return true;
    }

    juce::AudioBuffer<float> JackRecorder::getRecording() const
    {
        // Only the counted frames are copied, while process() may still be writing past them.
        const auto n = (int) getNumRecorded();
        juce::AudioBuffer<float> copy (2, n);

        for (int i = 0; i < 2; ++i)
            copy.copyFrom (i, 0, data[i].data(), n);

        return copy;
    }
}
