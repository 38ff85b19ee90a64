#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_events/juce_events.h>

#include "VLCommandQueue.h"
#include "VLMidiCommand.h"
#include "VLMidiNoteMessage.h"

// Binds controller numbers to the commands of VLGlobal::midiCommands, filters the input
// channel, turns each block's control changes into per-track command queues and keeps the
// list of MIDI input devices up to date.
class VLMidiManager : private juce::Timer
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void midiInputsUpdated() {}
        virtual void midiOutputsUpdated() {}
        virtual void midiConnectionsUpdated() {}
    };

    using DeviceList = juce::Array<juce::MidiDeviceInfo>;
    using DeviceEnumerator = std::function<DeviceList()>;

    static constexpr int none = 255; // no controller, or no command
    static constexpr int numControllers = 128;
    static constexpr int devicePollMs = 2000;

    // The system's MIDI inputs; empty, without asking the system, when it offers no usable
    // MIDI sequencer (so a machine without one stays quiet).
    static DeviceList systemInputDevices();

    // [message thread] Scans the devices once through `enumerateDevices` (the system's
    // inputs when empty), starts the device poll and sets the default bindings.
    explicit VLMidiManager (DeviceEnumerator enumerateDevices = {});
    ~VLMidiManager() override;

    // [message thread] Bindings. Commands are 0..93, controllers 0..127; anything else is none.
    void resetMappings();
    void clearMappings();
    // Binds `cc` (none unbinds) to `command`; returns the command that lost `cc`, or none.
    int assignCC (int command, int cc);
    int getCCForCommand (int command) const noexcept;
    int getCommandIndexForCC (int cc) const noexcept;
    const VLMidiCommand* getCommandForCC (int cc) const noexcept;

    // [message thread] 0 = every channel, 1..16 = that channel only; clamped to 0..16.
    void setInputChannel (int channel) noexcept;
    int getInputChannel() const noexcept { return inputChannel.load (std::memory_order_relaxed); }

    // The plug-in MIDI output the settings panel shows: 0..3 = track 1..4, 4 = all. Fixed.
    int getPluginMidiOutput() const noexcept { return pluginMidiOutput; }

    // [prepareToPlay's thread] Stored under the manager's own lock.
    void setSampleRate (double rate);
    double getSampleRate() const;

    // [audio thread] Empties the four queues, queues every bound control change of `midi`
    // for its target track (target 0: all four, in track order) with its position less
    // `startOffset` (never negative), then empties `midi`. No allocation, no lock.
    void collectCommands (juce::MidiBuffer& midi, std::array<VLCommandQueue, 4>& queues, int startOffset) noexcept;

    // [audio thread] The outgoing message slot: copies and clears it when it is pending.
    bool hasPendingOutput() const noexcept { return pendingMessage.pending; }
    bool takePendingOutput (juce::MidiMessage& message) noexcept;

    // [message thread] Devices found by the last scan.
    const DeviceList& getInputDevices() const noexcept { return inputDevices; }

    // [message thread] One device scan, as the 2000 ms timer runs it: when the list changed,
    // it is replaced and every listener's midiInputsUpdated is called.
    void pollDevices();

    // [message thread] A listener is added once, however often it is passed.
    void addListener (Listener* listener);
    void removeListener (Listener* listener);

private:
    void timerCallback() override;
    void publishBindings() noexcept;

    // Controller -> command, none when unbound.
    using CCTable = std::array<uint8_t, numControllers>;

    // Triple buffer: the message thread fills its own table and swaps it into the middle;
    // the audio thread swaps the middle for its own table when a newer one waits there.
    // Each side only ever touches a table it owns, so a block never sees half an edit.
    struct alignas (64) PublishedTable
    {
        CCTable commandForCC;
    };

    static constexpr uint8_t freshBit = 0x4;

    std::atomic<uint8_t> inputChannel { 0 };
    VLMidiNoteMessage pendingMessage;
    double sampleRate = 44100.0;
    DeviceList inputDevices;
    DeviceEnumerator enumerateDevices;

    // Message-thread view of the bindings; the audio thread reads only published copies.
    std::array<uint8_t, VLGlobal::numMidiCommands> commandToCC {};
    CCTable ccToCommand {};

    std::array<PublishedTable, 3> tables {};
    uint8_t writerTable = 0;                     // message thread only
    uint8_t readerTable = 1;                     // audio thread only
    std::atomic<uint8_t> middleTable { 2 };      // index, with freshBit when unread

    const uint8_t pluginMidiOutput = 0;
    juce::ListenerList<Listener> listeners;
    juce::CriticalSection lock; // guards sampleRate

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VLMidiManager)
};
