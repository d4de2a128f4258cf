#pragma once

#include <cstdint>
#include <memory>

#include "dsp_collection/synthesis/DenormalOffsets.h"

namespace DspCollection
{
    /**
        A delay line of a power-of-two size whose delay time, in 32-bit fixed point, glides
        linearly toward the value of each block, read with a first-order allpass interpolation:
        the fractional part f of the delay sets the coefficient (0.369 f - 1.037) f + 0.539, an
        approximation of (1 - (f + 0.3))/(1 + (f + 0.3)), and 0.3 is taken off the requested delay
        so that the interpolated fraction stays in [0.3, 1.3).

        A largest delay above maximumDelay samples (or not a number) is refused like a failed
        allocation: the line then holds 2 values and delays by at most 0.
    */
    class FractionalDelay
    {
    public:
        /** The longest line this delay builds: 2^26 samples (256 MiB). */
        static constexpr float maximumDelay = 67108864.0f;

        /** A line for delays up to largestDelay samples (at least 1). */
        explicit FractionalDelay (float largestDelay);

        FractionalDelay (const FractionalDelay&) = delete;
        FractionalDelay& operator= (const FractionalDelay&) = delete;

        /** Delays count samples of in into out by delay samples (0 ... the largest delay). */
        void process (const float* in, float* out, int count, float s, float delay) noexcept;

        /** The buffer's size in values. */
        int getSize() const noexcept { return indexMask + 1; }

    private:
        /** Sizes the line for n samples: the smallest power of two above n. */
        bool _allocate (int n);

        std::unique_ptr<float[]> buffer;
        float y1 = 0.0f;
        float scale = 0.0f;
        float inverseScale = 0.0f;
        float largest = 0.0f;
        int indexMask = 0;
        int writeIndex = 0;
        std::int32_t delayState = 0;
        int shift = 0;
        std::int32_t fractionMask = 0;
        DenormalOffsets offsets;
    };
}
