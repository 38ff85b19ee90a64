#pragma once

#include <atomic>

#include <gtest/gtest.h>

namespace VLAllocationCounter
{
    // A sanitizer's runtime owns malloc and free, so the counter's own are left out there.
   #if defined(__GLIBC__) && ! defined(__SANITIZE_ADDRESS__) && ! defined(__SANITIZE_THREAD__)
    constexpr bool available = true;
   #else
    constexpr bool available = false;
   #endif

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

// Skips a test that counts allocations where the counter cannot see them.
#define VL_SKIP_WITHOUT_ALLOCATION_COUNTER() \
    if (! VLAllocationCounter::available) \
        GTEST_SKIP() << "the sanitizer's allocator replaces malloc and free here, so allocations are not counted"
