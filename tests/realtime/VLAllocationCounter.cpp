// Counts the heap allocations and frees made on one thread while a flag is set. The C
// allocation functions are interposed, so that operator new (which calls them) and the
// framework's own buffers (which use malloc and realloc directly) are all seen.
#include "VLAllocationCounter.h"

#include <cerrno>
#include <cstddef>

namespace VLAllocationCounter
{
    thread_local bool counting = false;
    std::atomic<long> allocations { 0 };
    std::atomic<long> frees { 0 };
}

#if defined(__GLIBC__) && ! defined(__SANITIZE_ADDRESS__) && ! defined(__SANITIZE_THREAD__)

extern "C"
{
    void* __libc_malloc (size_t);
    void* __libc_calloc (size_t, size_t);
    void* __libc_realloc (void*, size_t);
    void* __libc_memalign (size_t, size_t);
    void __libc_free (void*);

    static void countAllocation() noexcept
    {
        if (VLAllocationCounter::counting)
            ++VLAllocationCounter::allocations;
    }

    void* malloc (size_t size)
    {
        countAllocation();
        return __libc_malloc (size);
    }

    void* calloc (size_t count, size_t size)
    {
        countAllocation();
        return __libc_calloc (count, size);
    }

    void* realloc (void* p, size_t size)
    {
        countAllocation();
        return __libc_realloc (p, size);
    }

    void* aligned_alloc (size_t alignment, size_t size)
    {
        countAllocation();
        return __libc_memalign (alignment, size);
    }

    void* memalign (size_t alignment, size_t size)
    {
        countAllocation();
        return __libc_memalign (alignment, size);
    }

    int posix_memalign (void** out, size_t alignment, size_t size)
    {
        countAllocation();
        void* p = __libc_memalign (alignment, size);

        if (p == nullptr)
            return ENOMEM;

        *out = p;
        return 0;
    }

    void free (void* p)
    {
        if (p != nullptr && VLAllocationCounter::counting)
            ++VLAllocationCounter::frees;

        __libc_free (p);
    }
}

#endif
