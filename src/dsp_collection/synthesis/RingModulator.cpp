/*
 * Multiplies two signals, smooths the product recursively and subtracts a slow average of it. The
 * previous inputs, m and h persist between calls, so consecutive blocks form one continuous
 * signal.
 */
#include "dsp_collection/synthesis/RingModulator.h"

#include <algorithm>

namespace DspCollection
{
    namespace
    {
        /** k = 31.4/sr (about 2 pi 5 Hz/sr), at most 0.5. */
        constexpr float dcTrackerScale = 31.4f;
        constexpr float lowestRate = 62.8f;
        /** m = (a + a1) 5/12 (b + b1) - 2/3 m: gain 5/12 4/(1 + 2/3) = 1 at DC. */
        constexpr float productGain = 0.41666666f;
        constexpr float smoothingPole = 0.6666667f;
    }

    RingModulator::RingModulator (float sr)
        : k (dcTrackerScale / std::max (lowestRate, sr))
    {
    }

    void RingModulator::process (const float* inA, const float* inB, float* out, int count) noexcept
    {
        const auto pair = offsets.nextPair();

        for (int i = 0; i < count; ++i)
        {
            m = (inA[i] + a1) * productGain * (inB[i] + b1) - smoothingPole * m + pair.forSample (i);
            a1 = inA[i];
            b1 = inB[i];
            // The output uses h from before this sample; h then closes the fraction k of the gap,
            // so a constant m fades from the output.
            out[i] = m - h;
            h = h + (m - h) * k;
        }
    }
}
