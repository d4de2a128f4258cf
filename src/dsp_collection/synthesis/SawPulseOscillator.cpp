#include "dsp_collection/synthesis/SawPulseOscillator.h"

#include <algorithm>

#include "dsp_collection/synthesis/IntegerConversions.h"
#include "dsp_collection/synthesis/SharedTables.h"

namespace DspCollection
{
    namespace
    {
        /** The lower bound keeps 2^49/increment below 2^31. */
        constexpr float lowestFraction = 6.11e-5f;
        constexpr float highestFraction = 0.333f;
        /** 2^49 as a float: the reciprocal is 2^49/increment. */
        constexpr float reciprocalScale = 5.6294995e14f;

        /** y = a x - 0.5384615 y1: unity gain at DC relative to 2^-31 (a/1.5384615 = 2^-31). */
        constexpr float sawGain = 7.164020e-10f;
        constexpr float pulseGain = 3.582010e-10f;
        constexpr float outputPole = 0.5384615f;

        constexpr std::int32_t quarterCycle = 1 << 30;
        constexpr std::uint32_t halfCycleMask = 0x7fffffffu;
        /** (e r) >> 32 is the distance from the jump in samples times 2^16, used below 2
            samples; shifted down by 5 it indexes the table in steps of 1/2048 sample. */
        constexpr std::int64_t largestDistance = 131071;
        constexpr int distanceToIndexShift = 5;
        constexpr float fullPulse = -2147483648.0f;
    }

    SawPulseOscillator::SawPulseOscillator (float fA, float fB, float sr)
        : residual (stepResidualTable()),
          pitchRange (fA, fB, sr, lowestFraction * sr, highestFraction * sr)
    {
    }

    float SawPulseOscillator::_corrected (std::int32_t q, std::uint32_t inc, std::int64_t reciprocalNow, const float* table) const noexcept
    {
        const auto y = static_cast<float> (q);

        // Half the distance to the jump before it (q >= 0), half the distance since the jump
        // after it (q < 0): the residual is subtracted on the high side and added on the low
        // side, symmetric about the jump. The zero crossing of a negative q is left alone.
        const std::uint32_t aboveHalfCycle = static_cast<std::uint32_t> (q) & halfCycleMask;
        const std::int64_t e = q >= 0 ? quarterCycle - static_cast<std::int64_t> (aboveHalfCycle >> 1)
                                      : static_cast<std::int64_t> (aboveHalfCycle >> 1);

        if (static_cast<std::int64_t> (inc) <= e)
            return y;

        const float residualValue = table[std::clamp ((e * reciprocalNow) >> 32, std::int64_t (0), largestDistance) >> distanceToIndexShift];
        return q >= 0 ? y - residualValue : y + residualValue;
    }

    void SawPulseOscillator::process (float* out, int count, float s, float pitch, float pulseWidth,
                                      const std::int32_t* phaseModulation) noexcept
    {
        const float* table = residual.data();

        if (table == nullptr)
            return;

        const float target = pitchRange.targetIncrement (pitch);
        const auto incrementStep = static_cast<std::uint32_t> (
            truncateToInt32 ((static_cast<double> (target) - static_cast<std::int32_t> (increment)) * s));
        const float reciprocalTarget = reciprocalScale / target;
        const std::int32_t reciprocalStep = truncateToInt32 ((static_cast<double> (reciprocalTarget) - reciprocal) * s);

        resetRequest.take (phase);

        const std::int64_t firstReciprocal = reciprocal;
        const auto reciprocalAt = [&] (int i) { return firstReciprocal + std::int64_t (i) * reciprocalStep; };

        if (! pulseMode)
        {
            for (int i = 0; i < count; ++i)
            {
                const auto p = static_cast<std::int32_t> (phase + static_cast<std::uint32_t> (phaseModulation[i]));
                out[i] = _corrected (p, increment, reciprocalAt (i), table) * sawGain - outputPole * outputState;
                outputState = out[i];
                phase += increment;
                increment += incrementStep;
            }
        }
        else
        {
            const float pulseTarget = pulseWidth > 0.0f ? std::min (pulseWidth, 1.0f) * fullPulse : 0.0f;
            const auto pulseStep = static_cast<std::uint32_t> (
                truncateToInt32 ((static_cast<double> (pulseTarget) - pulseOffset) * s));

            for (int i = 0; i < count; ++i)
            {
                const std::uint32_t p = phase + static_cast<std::uint32_t> (phaseModulation[i]);
                // The second sawtooth falls: q = 2 offset - p. Its jump is corrected as that of
                // the rising ~q = p - 2 offset - 1, mirrored.
                const std::uint32_t risingMirror = p - 2u * static_cast<std::uint32_t> (pulseOffset) - 1u;
                const float sum = _corrected (static_cast<std::int32_t> (p), increment, reciprocalAt (i), table)
                                  - _corrected (static_cast<std::int32_t> (risingMirror), increment, reciprocalAt (i), table);
                out[i] = sum * pulseGain - outputPole * outputState;
                outputState = out[i];
                phase += increment;
                increment += incrementStep;
                pulseOffset = static_cast<std::int32_t> (static_cast<std::uint32_t> (pulseOffset) + pulseStep);
            }
        }

        if (count > 0)
            reciprocal = static_cast<std::int32_t> (std::clamp (reciprocalAt (count), std::int64_t (0), std::int64_t (2147483647)));
    }
}
