#pragma once

#include "engine/ZRKDSPBase.h"

/**
    Merges the positive-polarity and negative-polarity results of a distortion stage around a
    smoothed threshold (ramp 0, in sample units). Above the threshold the positive result wins,
    at or below it the negative one; in crossfade mode the two blend over 0.5 either side.
*/
class ZRKBipolarSummer : public ZRKDSPBase<1>
{
public:
    /** Half the width of the crossfade window, in sample units. */
    static constexpr float crossfadeHalfWidth = 0.5f;

    /**
        sample holds the stage input on entry and the merged output on return; positive and
        negative hold the two algorithms' results for it (adjusted in place in hard mode).
    */
    void process (float& sample, float& positive, float& negative) noexcept
    {
        sample = merge (sample, smoothedValues[0].getNextValue(), positive, negative, smoothCrossfade);
    }

    /** process() over arrays of numSamples, one ramp step per sample. */
    void processBlock (float* samples, float* positive, float* negative, int numSamples) noexcept;

    /** One merge at threshold t. */
    static float merge (float x, float t, float& positive, float& negative, bool crossfade) noexcept
    {
        if (crossfade)
        {
            if (x >= t + crossfadeHalfWidth || x <= t - crossfadeHalfWidth)
                return x > t ? positive : negative;

            if (x > t)
            {
                const auto c = (x - t) * 0.5f / ((t + crossfadeHalfWidth) - t) + 0.5f;
                return c * positive + (1.0f - c) * negative;
            }

            const auto c = (x - (t - crossfadeHalfWidth)) * -0.5f / (t - (t - crossfadeHalfWidth)) + 1.0f;
            return c * negative + (1.0f - c) * positive;
        }

        auto p = t > positive ? t : positive;
        auto q = t < negative ? t : negative;
        const auto dp = p - t;
        const auto dq = q - t;

        if (dq < 0.0f && p > q)
            p += dq;

        if (dp > 0.0f && p > q)
            q += dp;

        positive = p;
        negative = q;
        return (x > t || t == -1.0f) ? p : q;
    }

    /** False: hard selection; true: crossfade over the window around the threshold. */
    bool smoothCrossfade = false;
};
