#pragma once

#include <cstdint>
#include <memory>

namespace DspCollection
{
    /**
        A first-in first-out buffer of float samples with block writes, block reads and a peek at
        an offset from the read position. One slot is always kept free, so equal positions mean
        empty and at most capacity - 1 samples are buffered. Used by one thread at a time; not
        copyable.

        Counts and offsets are checked: a negative count, or a peek offset outside
        -capacity ... capacity - 1 from the read position, is refused like any other request that
        does not fit, changing nothing.
    */
    class SampleRingBuffer
    {
    public:
        /** Room for size samples (size + 1 zeroed slots); a size of zero or less, one whose slot
            count would not fit a 32-bit int, or a failed allocation leaves it without storage. */
        explicit SampleRingBuffer (int size);

        SampleRingBuffer (const SampleRingBuffer&) = delete;
        SampleRingBuffer& operator= (const SampleRingBuffer&) = delete;

        /** Empties the buffer and zeroes every slot. */
        void clear();

        /** Appends n samples; false, changing nothing, when they do not fit. */
        bool write (const float* source, int n);

        /** Removes the n oldest samples into destination; false, changing nothing, when fewer
            are buffered. */
        bool read (float* destination, int n);

        /**
            Copies n samples starting offset places after the read position (a negative offset
            looks back at samples already read) without moving either position. Only a span that
            contains the write position is refused, so a span beyond the buffered samples is
            copied all the same.
        */
        bool peek (float* destination, int n, int offset) const;

        /** Samples buffered. */
        int availableToRead() const;

        /** Samples that can still be written: -1 for a buffer without storage. */
        int availableToWrite() const;

        /** Number of slots: the requested size + 1, or 0 without storage. */
        int getCapacity() const { return capacity; }

    private:
        /** Copies the slots start ... start + n - 1 (wrapping at most once) to destination, unless
            the span holds the write position. */
        bool _copyOut (float* destination, int start, int n) const;

        std::unique_ptr<float[]> data;
        std::int32_t writeIndex = 0;
        std::int32_t readIndex = 0;
        std::int32_t capacity = 0;
    };
}
