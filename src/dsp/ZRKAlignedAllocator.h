/*
 * Draws container storage from the aligned operator new and returns it through the matching
 * aligned delete; without state, any instance can free what another allocated.
 */
#pragma once

#include <cstddef>
#include <new>

/** A std::allocator stand-in whose storage starts on an Alignment-byte boundary (for SIMD loads). */
template <typename T, std::size_t Alignment>
struct ZRKAlignedAllocator
{
    using value_type = T;

    /* std::allocator_traits derives a rebind only for templates whose parameters are all types;
       Alignment is a value, so containers need this one. */
    template <typename U>
    struct rebind { using other = ZRKAlignedAllocator<U, Alignment>; };

    ZRKAlignedAllocator() noexcept = default;

    template <typename U>
    ZRKAlignedAllocator (const ZRKAlignedAllocator<U, Alignment>&) noexcept {}

    T* allocate (std::size_t n)
    {
        return static_cast<T*> (::operator new (n * sizeof (T), std::align_val_t (Alignment)));
    }

    void deallocate (T* p, std::size_t) noexcept
    {
        ::operator delete (p, std::align_val_t (Alignment));
    }

    template <typename U>
    bool operator== (const ZRKAlignedAllocator<U, Alignment>&) const noexcept { return true; }

    template <typename U>
    bool operator!= (const ZRKAlignedAllocator<U, Alignment>&) const noexcept { return false; }
};
