/*
 * Queues float samples in a circular array. Writing advances only writeIndex and reading only
 * readIndex, while read and peek share one copy routine that rejects spans containing the write
 * position. Without storage, capacity stays 0 and the ordinary checks refuse any nonzero request.
 */
#include "dsp_collection/buffers/SampleRingBuffer.h"

#include <algorithm>
#include <limits>
#include <new>

namespace DspCollection
{
    SampleRingBuffer::SampleRingBuffer (int size)
    {
        if (size <= 0 || size == std::numeric_limits<int>::max())
            return;

        data.reset (new (std::nothrow) float[static_cast<size_t> (size) + 1]);

        if (data != nullptr)
        {
            // capacity must be set before clear, which uses it as the number of slots to zero.
            capacity = size + 1;
            clear();
        }
    }

    void SampleRingBuffer::clear()
    {
        writeIndex = 0;
        readIndex = 0;
        std::fill (data.get(), data.get() + capacity, 0.0f);
    }

    bool SampleRingBuffer::write (const float* source, int n)
    {
        if (n == 0)
            return true;

        if (n < 0 || n > availableToWrite())
            return false;

        const int firstPart = std::min (n, capacity - writeIndex);
        std::copy (source, source + firstPart, data.get() + writeIndex);
        std::copy (source + firstPart, source + n, data.get());
        // With capacity 5, writeIndex 3 and n = 3, two samples fill slots 3 and 4, one goes to
        // slot 0 and writeIndex becomes 1. An exact fit to the end gives 0.
        writeIndex = n < capacity - writeIndex ? writeIndex + n : n - firstPart;
        return true;
    }

    bool SampleRingBuffer::read (float* destination, int n)
    {
        if (n < 0 || ! _copyOut (destination, readIndex, n))
            return false;

        const int end = readIndex + n;   // n < capacity here, so no overflow
        readIndex = end < capacity ? end : end - capacity;
        return true;
    }

    bool SampleRingBuffer::peek (float* destination, int n, int offset) const
    {
        if (n <= 0)
            return n == 0;

        // The sum is taken in 64 bits because an extreme offset could overflow an int.
        const auto start = std::int64_t (readIndex) + offset;

        if (start < -capacity || start >= capacity)
            return false;

        return _copyOut (destination, static_cast<int> (start < 0 ? start + capacity : start), n);
    }

    bool SampleRingBuffer::_copyOut (float* destination, int start, int n) const
    {
        if (n == 0)
            return true;

        // A span of capacity or more slots always holds the write position.
        if (n >= capacity)
            return false;

        const int end = start + n;

        if (end < capacity)
        {
            // writeIndex equal to end is allowed: that is a read of exactly everything buffered.
            if (writeIndex >= start && writeIndex < end)
                return false;

            std::copy (data.get() + start, data.get() + end, destination);
            return true;
        }

        const int wrapped = end - capacity;

        // With capacity 5, start 3 and n = 4 the span is slots 3, 4, 0, 1, so only writeIndex 2
        // passes.
        if (writeIndex >= start || writeIndex < wrapped)
            return false;

        const int firstPart = capacity - start;
        std::copy (data.get() + start, data.get() + capacity, destination);
        std::copy (data.get(), data.get() + wrapped, destination + firstPart);
        return true;
    }

    int SampleRingBuffer::availableToRead() const
    {
        const int available = writeIndex - readIndex;
        return available < 0 ? available + capacity : available;
    }

    int SampleRingBuffer::availableToWrite() const
    {
        // The extra 1 is the slot kept free. With capacity 5, writeIndex 1 and readIndex 3, one
        // sample fits and three are buffered.
        const int available = readIndex - writeIndex - 1;
        return available < 0 ? available + capacity : available;
    }
}
