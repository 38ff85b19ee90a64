#pragma once

#include <atomic>

namespace VLAllocationCounter
{
    extern thread_local bool counting;
    extern std::atomic<long> allocations;
    extern std::atomic<long> frees;

    // Counts what the current thread allocates and frees while it lives.
    struct Scope
    {
        Scope() { counting = true; }
        ~Scope() { counting = false; }
    };

    inline void reset() { allocations = 0; frees = 0; }
}
