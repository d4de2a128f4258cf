/*
 * Low-passes a modulation signal and converts it to 32-bit phase offsets, folding the filter
 * coefficient and the fixed-point scale into the gain. The constructor derives coefficient and
 * pole; process ramps the scaled gain and carries it and the filter state from block to block.
 */
#include "dsp_collection/synthesis/PhaseModScaler.h"

#include <algorithm>
#include <cmath>

#include "dsp_collection/generators/CircleConstants.h"
#include "dsp_collection/synthesis/IntegerConversions.h"

namespace DspCollection
{
    namespace
    {
        constexpr float lowestCutoff = 5.0f;
        constexpr float highestCutoffFraction = 0.499f;
        constexpr float highestAngle = 1.5676548f;   // 0.499 pi
        constexpr float coefficientScale = 536870912.0f;  // 2^29
        constexpr int outputShift = 4;
        constexpr float quietestGain = 1e-8f;
        /** The fixed anti-denormal offsets of the even and the odd samples. */
        constexpr float evenOffset = 1e-15f;
        constexpr float oddOffset = -2.8e-16f;
    }

    PhaseModScaler::PhaseModScaler (float sr, float cutoffFrequency)
    {
        const float c = std::max (cutoffFrequency, lowestCutoff) / sr;
        const float w = sr > 0.0f && c < highestCutoffFraction ? CircleConstants::piFloat * c : highestAngle;
        // e/2 = tan (w)/(1 + tan (w)): the bilinear one-pole lowpass.
        const float e = 2.0f * std::sin (w) / (std::cos (w) + std::sin (w));
        scaledCoefficient = e * coefficientScale;
        pole = 1.0f - e;
    }

    void PhaseModScaler::process (const float* in, std::int32_t* out, int count, float s, float gain) noexcept
    {
        if (count <= 0)
            return;

        // The target holds gain times e times 2^29, so one product per sample applies all three.
        const float target = std::clamp (gain, quietestGain, 1.0f) * scaledCoefficient;
        const float gainStep = (target - gainValue) * s;

        for (int i = 0; i < count; ++i)
        {
            const float f = gainValue * in[i] + pole * state + ((i & 1) == 0 ? evenOffset : oddOffset);
            // At DC with input and gain 1, state and f settle at 2^29; their sum 2^30 shifted by 4
            // is 2^34.
            out[i] = static_cast<std::int32_t> (roundHalfAwayWrapped (state + f) << outputShift);
            state = f;
            // Stepping after use leaves the target to the next block's first sample when s is
            // 1/count.
            gainValue += gainStep;
        }
    }
}
