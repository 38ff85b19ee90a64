// Replaces the global allocation functions of this test program so that a test can count the
// heap allocations and frees made on one thread while a flag is set.
#include "VLAllocationCounter.h"

#include <cstdlib>
#include <new>

namespace VLAllocationCounter
{
    thread_local bool counting = false;
    std::atomic<long> allocations { 0 };
    std::atomic<long> frees { 0 };
}

namespace
{
    void* allocate (std::size_t size)
    {
        if (VLAllocationCounter::counting)
            ++VLAllocationCounter::allocations;

        if (void* p = std::malloc (size == 0 ? 1 : size))
            return p;

        throw std::bad_alloc();
    }

    void* allocateAligned (std::size_t size, std::align_val_t alignment)
    {
        if (VLAllocationCounter::counting)
            ++VLAllocationCounter::allocations;

        const auto a = static_cast<std::size_t> (alignment);
        if (void* p = std::aligned_alloc (a, ((size + a - 1) / a) * a))
            return p;

        throw std::bad_alloc();
    }

    void release (void* p) noexcept
    {
        if (p != nullptr && VLAllocationCounter::counting)
            ++VLAllocationCounter::frees;

        std::free (p);
    }
}

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate (size); } catch (...) { return nullptr; }
}
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate (size); } catch (...) { return nullptr; }
}
void* operator new (std::size_t size, std::align_val_t a) { return allocateAligned (size, a); }
void* operator new[] (std::size_t size, std::align_val_t a) { return allocateAligned (size, a); }

void operator delete (void* p) noexcept { release (p); }
void operator delete[] (void* p) noexcept { release (p); }
void operator delete (void* p, std::size_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t) noexcept { release (p); }
void operator delete (void* p, const std::nothrow_t&) noexcept { release (p); }
void operator delete[] (void* p, const std::nothrow_t&) noexcept { release (p); }
void operator delete (void* p, std::align_val_t) noexcept { release (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { release (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { release (p); }
