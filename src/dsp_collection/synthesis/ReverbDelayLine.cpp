/*
 * Allocates and releases the line's storage and derives its mask and read offset; taps count back
 * from size, so setTap must follow create.
 */
#include "dsp_collection/synthesis/ReverbDelayLine.h"

#include <new>

namespace DspCollection
{
    bool ReverbDelayLine::create (std::uint32_t length)
    {
        free();

        if (length > maximumLength)
            return false;

        std::uint32_t bufferSize = 1;

        // Ends strictly above length: 1024 gives 2048 values and readOffset 1024, and (n + 1024) &
        // 2047 is n - 1024.
        while (bufferSize <= length)
            bufferSize *= 2;

        buffer.reset (new (std::nothrow) double[bufferSize]());

        if (buffer == nullptr)
            return false;

        size = bufferSize;
        mask = bufferSize - 1;
        readOffset = bufferSize - length;
        return true;
    }

    void ReverbDelayLine::free() noexcept
    {
        buffer.reset();
        size = 0;
        mask = 0;
        readOffset = 0;
    }
}
