#pragma once

#include <memory>

#include "support/VLTestProcess.h"

namespace VLTest
{
    // A JACK server with the dummy backend (no sound card needed), started by the test and gone
    // with it. Its name is the test process's own, set as JACK_DEFAULT_SERVER, so that the
    // holder and the recorder of this process find it and no other test or user server is touched.
    class JackServer
    {
    public:
        JackServer (double sampleRate = 48000.0, int blockSize = 512);
        ~JackServer();

        // True once the server accepts clients.
        bool isReady() const noexcept { return ready; }
        juce::String getName() const { return name; }
        // What the server printed, for a failure message.
        juce::String getLog() const { return logFile.loadFileAsString(); }

    private:
        juce::String name;
        juce::File logFile;
        std::unique_ptr<TestProcess> process;
        bool ready = false;
    };
}
