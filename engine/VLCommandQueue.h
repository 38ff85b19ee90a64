#pragma once

#include <array>

#include "VLMidiCCMessage.h"

// One track's control commands for one block: filled and emptied inside one audio callback,
// with a capacity fixed up front so the audio thread never allocates.
class VLCommandQueue
{
public:
    static constexpr int capacity = 512;

    void clear() noexcept { count = 0; }

    // Drops the message when the queue is full.
    bool push (const VLMidiCCMessage& message) noexcept
    {
        if (count >= capacity)
            return false;

        messages[static_cast<size_t> (count++)] = message;
        return true;
    }

    int size() const noexcept { return count; }
    bool empty() const noexcept { return count == 0; }
    const VLMidiCCMessage& operator[] (int i) const noexcept { return messages[static_cast<size_t> (i)]; }
    const VLMidiCCMessage* begin() const noexcept { return messages.data(); }
    const VLMidiCCMessage* end() const noexcept { return messages.data() + count; }

private:
    std::array<VLMidiCCMessage, capacity> messages {};
    int count = 0;
};
