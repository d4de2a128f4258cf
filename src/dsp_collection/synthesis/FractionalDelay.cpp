/*
 * Delays a signal through a power-of-two ring buffer. Allocation fixes the ring size and the
 * fixed-point format of the delay together; process then moves the delay in equal steps through a
 * block, splits it into whole and fractional samples, and interpolates with an allpass whose last
 * output carries over to the next block.
 */
#include "dsp_collection/synthesis/FractionalDelay.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "dsp_collection/synthesis/IntegerConversions.h"

namespace DspCollection
{
    namespace
    {
        constexpr float fractionOffset = 0.3f;
        /** eta = (0.369 f - 1.037) f + 0.539. */
        constexpr float etaSquare = 0.369f;
        constexpr float etaLinear = -1.037f;
        constexpr float etaConstant = 0.539f;
        /** The fallback line: two values. */
        constexpr int fallbackLength = 1;
    }

    FractionalDelay::FractionalDelay (float largestDelay)
    {
        const float requested = std::max (1.0f, largestDelay);

        if (requested <= maximumDelay && _allocate (static_cast<int> (std::ceil (requested))))
        {
            largest = requested;
            return;
        }

        // largest stays 0 on this path, so process holds its target delay at 0.
        if (! _allocate (fallbackLength))
            throw std::bad_alloc();
    }

    bool FractionalDelay::_allocate (int n)
    {
        int size = 1;
        shift = 31;
        fractionMask = 0x7fffffff;
        scale = 2147483648.0f;

        // Each doubling moves one bit from the fraction to the whole part: n = 4 ends with size 8,
        // shift 28 and scale 2^28.
        while (n >= size)
        {
            size *= 2;
            --shift;
            fractionMask >>= 1;
            scale *= 0.5f;
        }

        buffer.reset (new (std::nothrow) float[static_cast<size_t> (size)]());

        if (buffer == nullptr)
            return false;

        inverseScale = 1.0f / scale;
        indexMask = size - 1;
        return true;
    }

    void FractionalDelay::process (const float* in, float* out, int count, float s, float delay) noexcept
    {
        const auto pair = offsets.nextPair();

        if (count <= 0)
            return;

        const float target = std::max (0.0f, std::min (largest, delay) - fractionOffset) * scale;
        // With s = 1 / count the delay arrives at the target on the block's last sample, apart
        // from truncation.
        const auto step = static_cast<std::uint32_t> (truncateToInt32 ((static_cast<double> (target) - delayState) * s));
        float* line = buffer.get();

        for (int i = 0; i < count; ++i)
        {
            delayState = static_cast<std::int32_t> (static_cast<std::uint32_t> (delayState) + step);
            line[writeIndex] = in[i];
            // The input is stored first, so a whole delay of 0 reads the current sample; the mask
            // wraps negative differences.
            const int r = (writeIndex - (delayState >> shift)) & indexMask;
            writeIndex = (writeIndex + 1) & indexMask;
            const float f = static_cast<float> (delayState & fractionMask) * inverseScale;
            // A requested delay of 10.5 settles near 10.2, so f = 0.2 and eta is about 0.346.
            const float eta = (etaSquare * f + etaLinear) * f + etaConstant;
            // The offset enters y and hence y1, so the recursive state gets it too.
            const float y = (line[r] - y1) * eta + line[(r - 1) & indexMask] + pair.forSample (i);
            y1 = y;
            out[i] = y;
        }
    }
}
