#include "VLJackServer.h"

#include <cstdlib>
#include <unistd.h>

#include <jack/jack.h>

namespace VLTest
{
    JackServer::JackServer (double sampleRate, int blockSize)
        : name ("korvanti-test-" + juce::String ((int) ::getpid())),
          logFile (juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile (name + ".log"))
    {
        ::setenv ("JACK_DEFAULT_SERVER", name.toRawUTF8(), 1);
        // A client must never start a server of its own behind the test's back.
        ::setenv ("JACK_NO_START_SERVER", "1", 1);
        logFile.deleteFile();

        // Synchronous: every cycle waits for every client, so a busy machine makes cycles late
        // but never skips one, and what is recorded is exactly what was played.
        process = std::make_unique<TestProcess> (juce::StringArray { "jackd", "--name", name, "--no-realtime", "--sync",
                                                                     "-d", "dummy", "-r", juce::String ((int) sampleRate),
                                                                     "-p", juce::String (blockSize) },
                                                 logFile);

        // Ready once a client can connect (a loaded machine may take a while).
        const auto end = juce::Time::getMillisecondCounter() + 30000;

        while (process->isRunning() && juce::Time::getMillisecondCounter() < end)
        {
            jack_status_t status {};
            if (auto* probe = jack_client_open ("probe", JackNoStartServer, &status))
            {
                jack_client_close (probe);
                ready = true;
                break;
            }

            juce::Thread::sleep (50);
        }
    }

    JackServer::~JackServer()
    {
        process->stop();
        logFile.deleteFile();
    }
}
