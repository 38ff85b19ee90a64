/*
 * Maps controller numbers to command rows, and turns incoming control changes into per-track
 * command queues. commandToCC and ccToCommand are kept as inverse maps. Each edit publishes a copy
 * of ccToCommand through three tables. The writer fills its own table and swaps it into
 * middleTable with freshBit set. collectCommands takes the middle table only when that bit is set.
 * A timer polls the input devices and tells listeners when the list changes.
 */
#include "VLMidiManager.h"

#include <algorithm>
#include <cmath>

VLMidiManager::DeviceList VLMidiManager::systemInputDevices()
{
   #if JUCE_LINUX || JUCE_BSD
    // Without a sequencer the framework's scan fails loudly on every poll.
    const juce::File sequencer ("/dev/snd/seq");

    // Without the sequencer device, or without write access to it, the list is empty.
    if (! sequencer.exists() || ! sequencer.hasWriteAccess())
        return {};
   #endif

    return juce::MidiInput::getAvailableDevices();
}

VLMidiManager::VLMidiManager (DeviceEnumerator enumerator)
    : enumerateDevices (enumerator ? std::move (enumerator) : DeviceEnumerator (&VLMidiManager::systemInputDevices))
{
    for (auto& table : tables)
        table.commandForCC.fill (none);

    inputDevices = enumerateDevices();
    startTimer (devicePollMs);
    resetMappings();
}

VLMidiManager::~VLMidiManager()
{
    stopTimer();
}

void VLMidiManager::resetMappings()
{
    ccToCommand.fill (none);

    for (int command = 0; command < VLGlobal::numMidiCommands; ++command)
    {
        // Command 0 gets CC 14, and command 93 gets CC 107.
        const auto cc = static_cast<uint8_t> (14 + command);
        commandToCC[static_cast<size_t> (command)] = cc;
        ccToCommand[cc] = static_cast<uint8_t> (command);
    }

    publishBindings();
}

void VLMidiManager::clearMappings()
{
    ccToCommand.fill (none);
    commandToCC.fill (none);
    publishBindings();
}

int VLMidiManager::assignCC (int command, int cc)
{
    if (command < 0 || command >= VLGlobal::numMidiCommands)
        return none;

    if (cc < 0 || cc >= numControllers)
        cc = none;

    const auto c = static_cast<size_t> (command);
    int previousOwner = none;

    // A CC bound to another command is taken from it. For example, with CC 20 on command 6,
    // assigning CC 20 to command 0 (on CC 14) unbinds command 6, frees CC 14 and returns 6.
    if (cc != none && ccToCommand[static_cast<size_t> (cc)] != none && ccToCommand[static_cast<size_t> (cc)] != command)
    {
        previousOwner = ccToCommand[static_cast<size_t> (cc)];
        commandToCC[static_cast<size_t> (previousOwner)] = none;
    }

    if (commandToCC[c] != none)
        ccToCommand[commandToCC[c]] = none;

    commandToCC[c] = static_cast<uint8_t> (cc);

    if (cc != none)
        ccToCommand[static_cast<size_t> (cc)] = static_cast<uint8_t> (command);

    publishBindings();
    return previousOwner;
}

int VLMidiManager::getCCForCommand (int command) const noexcept
{
    if (command < 0 || command >= VLGlobal::numMidiCommands)
        return none;

    return commandToCC[static_cast<size_t> (command)];
}

int VLMidiManager::getCommandIndexForCC (int cc) const noexcept
{
    if (cc < 0 || cc >= numControllers)
        return none;

    return ccToCommand[static_cast<size_t> (cc)];
}

const VLMidiCommand* VLMidiManager::getCommandForCC (int cc) const noexcept
{
    const int command = getCommandIndexForCC (cc);
    return command < VLGlobal::numMidiCommands ? &VLGlobal::midiCommands[static_cast<size_t> (command)] : nullptr;
}

void VLMidiManager::setInputChannel (int channel) noexcept
{
    // Channel 0 accepts every channel; 1 to 16 accept that channel only.
    inputChannel.store (static_cast<uint8_t> (juce::jlimit (0, 16, channel)), std::memory_order_relaxed);
}

void VLMidiManager::setSampleRate (double rate)
{
    if (! std::isfinite (rate) || rate <= 0.0)
        return;

    const juce::ScopedLock sl (lock);

    if (rate != sampleRate)
        sampleRate = rate;
}

double VLMidiManager::getSampleRate() const
{
    const juce::ScopedLock sl (lock);
    return sampleRate;
}

void VLMidiManager::publishBindings() noexcept
{
    tables[writerTable].commandForCC = ccToCommand;
    // The written table becomes the middle one, marked fresh; the previous middle table becomes
    // the writer's next one.
    writerTable = static_cast<uint8_t> (middleTable.exchange (static_cast<uint8_t> (writerTable | freshBit), std::memory_order_acq_rel) & ~freshBit);
}

void VLMidiManager::collectCommands (juce::MidiBuffer& midi, std::array<VLCommandQueue, 4>& queues, int startOffset) noexcept
{
    for (auto& queue : queues)
        queue.clear();

    // The relaxed load is only a check; the acq_rel exchange is what makes the table's contents
    // visible.
    if ((middleTable.load (std::memory_order_relaxed) & freshBit) != 0)
        readerTable = static_cast<uint8_t> (middleTable.exchange (readerTable, std::memory_order_acq_rel) & ~freshBit);

    const CCTable& commandForCC = tables[readerTable].commandForCC;
    const int channel = inputChannel.load (std::memory_order_relaxed);

    for (const auto event : midi)
    {
        // Only three-byte control changes (status 0xB0 to 0xBF) are considered.
        if (event.numBytes < 3 || (event.data[0] & 0xf0) != 0xb0)
            continue;

        // The channel nibble runs 0 to 15, so 1 is added to match the 1 to 16 setting.
        if (channel != 0 && (event.data[0] & 0x0f) + 1 != channel)
            continue;

        const uint8_t controller = event.data[1];

        if (controller >= numControllers)
            continue;

        const uint8_t command = commandForCC[controller];

        if (command >= VLGlobal::numMidiCommands)
            continue;

        // Hosts may pass data bytes with the top bit set; values stay 0..127.
        const VLMidiCCMessage message { command,
                                        std::min<uint8_t> (event.data[2], 127),
                                        std::max (0, event.samplePosition - startOffset) };
        const int target = VLGlobal::midiCommands[command].target;

        // Target 0 pushes the message to all four queues.
        for (int track = 0; track < 4; ++track)
            if (target == 0 || target == track + 1)
                queues[static_cast<size_t> (track)].push (message);
    }

    // The whole buffer is cleared, including the events skipped above.
    midi.clear();
}

bool VLMidiManager::takePendingOutput (juce::MidiMessage& message) noexcept
{
    if (! pendingMessage.pending)
        return false;

    message = pendingMessage.message;
    pendingMessage.pending = false;
    return true;
}

void VLMidiManager::pollDevices()
{
    auto devices = enumerateDevices();

    // Listeners hear only of an actual change in the list.
    if (devices == inputDevices)
        return;

    inputDevices.swapWith (devices);
    listeners.call ([] (Listener& l) { l.midiInputsUpdated(); });
}

void VLMidiManager::addListener (Listener* listener)
{
    listeners.add (listener);
}

void VLMidiManager::removeListener (Listener* listener)
{
    listeners.remove (listener);
}

void VLMidiManager::timerCallback()
{
    pollDevices();
}
