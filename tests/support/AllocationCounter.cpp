#include "support/AllocationCounter.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <new>

#include <pthread.h>

// The test binary replaces the global operator new and delete and, outside sanitiser builds, which
// keep their own allocator, the C heap functions, with versions that count calls made on one chosen
// thread. Each entry counts once and then reaches the C library's allocator directly, so a call
// through operator new is not counted again in malloc.

#if ! defined (__SANITIZE_ADDRESS__) && ! defined (__SANITIZE_THREAD__) && defined (__GLIBC__)
 #define VREX_COUNTS_C_HEAP_FUNCTIONS 1

extern "C"
{
    void* __libc_malloc (std::size_t);
    void* __libc_calloc (std::size_t, std::size_t);
    void* __libc_realloc (void*, std::size_t);
    void* __libc_memalign (std::size_t, std::size_t);
    void* __libc_valloc (std::size_t);
    void* __libc_pvalloc (std::size_t);
    void __libc_free (void*);
}
#else
 #define VREX_COUNTS_C_HEAP_FUNCTIONS 0
#endif

namespace
{
    std::atomic<bool> counting { false };
    std::atomic<pthread_t> countingThread {};  // written by each new counter while other threads allocate
    std::atomic<int> count { 0 };

    void noteHeapCall() noexcept
    {
        // pthread_self reads the thread register: safe even while the C library starts up.
        if (counting.load (std::memory_order_relaxed) && pthread_equal (pthread_self(), countingThread.load (std::memory_order_relaxed)))
            count.fetch_add (1, std::memory_order_relaxed);
    }

   #if VREX_COUNTS_C_HEAP_FUNCTIONS
    void* heapAllocate (std::size_t size) noexcept                           { return __libc_malloc (size); }
    void* heapAllocateAligned (std::size_t align, std::size_t size) noexcept { return __libc_memalign (align, size); }
    void heapFree (void* memory) noexcept                                    { __libc_free (memory); }
   #else
    void* heapAllocate (std::size_t size) noexcept                           { return std::malloc (size); }
    void* heapAllocateAligned (std::size_t align, std::size_t size) noexcept { return std::aligned_alloc (align, size); }
    void heapFree (void* memory) noexcept                                    { std::free (memory); }
   #endif

    void* allocate (std::size_t size)
    {
        noteHeapCall();

        if (auto* memory = heapAllocate (size == 0 ? 1 : size))
            return memory;

        throw std::bad_alloc();
    }

    void* allocateAligned (std::size_t size, std::align_val_t alignment)
    {
        noteHeapCall();

        const auto align = static_cast<std::size_t> (alignment);
        const auto rounded = (size + align - 1) / align * align; // aligned_alloc wants a multiple of the alignment

        if (auto* memory = heapAllocateAligned (align, rounded == 0 ? align : rounded))
            return memory;

        throw std::bad_alloc();
    }

    /** Releasing a null pointer does nothing and takes no lock, so it is not counted. */
    void noteRelease (const void* memory) noexcept
    {
        if (memory != nullptr)
            noteHeapCall();
    }

    void release (void* memory) noexcept
    {
        noteRelease (memory);
        heapFree (memory);
    }
}

namespace vrex::test
{
    AllocationCounter::AllocationCounter() noexcept
    {
        countingThread.store (pthread_self(), std::memory_order_relaxed);
        count = 0;
        counting = true;
    }

    AllocationCounter::~AllocationCounter()
    {
        counting = false;
    }

    int AllocationCounter::getCount() const noexcept
    {
        return count.load();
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
void* operator new (std::size_t size, std::align_val_t alignment) { return allocateAligned (size, alignment); }
void* operator new[] (std::size_t size, std::align_val_t alignment) { return allocateAligned (size, alignment); }
void* operator new (std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    try { return allocateAligned (size, alignment); } catch (...) { return nullptr; }
}
void* operator new[] (std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    try { return allocateAligned (size, alignment); } catch (...) { return nullptr; }
}

void operator delete (void* memory) noexcept { release (memory); }
void operator delete[] (void* memory) noexcept { release (memory); }
void operator delete (void* memory, std::size_t) noexcept { release (memory); }
void operator delete[] (void* memory, std::size_t) noexcept { release (memory); }
void operator delete (void* memory, const std::nothrow_t&) noexcept { release (memory); }
void operator delete[] (void* memory, const std::nothrow_t&) noexcept { release (memory); }
void operator delete (void* memory, std::align_val_t) noexcept { release (memory); }
void operator delete[] (void* memory, std::align_val_t) noexcept { release (memory); }
void operator delete (void* memory, std::size_t, std::align_val_t) noexcept { release (memory); }
void operator delete[] (void* memory, std::size_t, std::align_val_t) noexcept { release (memory); }
void operator delete (void* memory, std::align_val_t, const std::nothrow_t&) noexcept { release (memory); }
void operator delete[] (void* memory, std::align_val_t, const std::nothrow_t&) noexcept { release (memory); }

#if VREX_COUNTS_C_HEAP_FUNCTIONS
namespace
{
    bool isPowerOfTwo (std::size_t value) noexcept { return value != 0 && (value & (value - 1)) == 0; }
}

extern "C"
{
    void* malloc (std::size_t size)
    {
        noteHeapCall();
        return __libc_malloc (size);
    }

    void* calloc (std::size_t numElements, std::size_t size)
    {
        noteHeapCall();
        return __libc_calloc (numElements, size);
    }

    void* realloc (void* memory, std::size_t size)
    {
        noteHeapCall();
        return __libc_realloc (memory, size);
    }

    void* reallocarray (void* memory, std::size_t numElements, std::size_t size)
    {
        noteHeapCall();
        std::size_t bytes = 0;

        if (__builtin_mul_overflow (numElements, size, &bytes))
        {
            errno = ENOMEM;
            return nullptr;
        }

        return __libc_realloc (memory, bytes);
    }

    void free (void* memory)
    {
        noteRelease (memory);
        __libc_free (memory);
    }

    void* aligned_alloc (std::size_t alignment, std::size_t size)
    {
        noteHeapCall();
        return __libc_memalign (alignment, size);
    }

    void* memalign (std::size_t alignment, std::size_t size)
    {
        noteHeapCall();
        return __libc_memalign (alignment, size);
    }

    int posix_memalign (void** memory, std::size_t alignment, std::size_t size)
    {
        noteHeapCall();

        if (! isPowerOfTwo (alignment) || alignment % sizeof (void*) != 0)
            return EINVAL;

        auto* allocated = __libc_memalign (alignment, size);

        if (allocated == nullptr)
            return ENOMEM;

        *memory = allocated;
        return 0;
    }

    void* valloc (std::size_t size)
    {
        noteHeapCall();
        return __libc_valloc (size);
    }

    void* pvalloc (std::size_t size)
    {
        noteHeapCall();
        return __libc_pvalloc (size);
    }
}
#endif
