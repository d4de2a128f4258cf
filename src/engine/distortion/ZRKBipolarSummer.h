#pragma once

#include "dsp/ZRKDSPBase.h"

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

    /** The threshold at which hard selection takes the positive result for every input. */
    static constexpr float positiveEverywhereThreshold = -1.0f;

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

    /** One merge at threshold t; written as selects so that block loops vectorise. */
    static float merge (float x, float t, float& positive, float& negative, bool crossfade) noexcept
    {
        return crossfade ? crossfadeMerge (x, t, positive, negative) : hardMerge (x, t, positive, negative);
    }

    /** Crossfade over ±0.5 around t: pure negative at or below t - 0.5, even at t, pure positive from t + 0.5. */
    static float crossfadeMerge (float x, float t, float positive, float negative) noexcept
    {
        const auto high = t + crossfadeHalfWidth;
        const auto low = t - crossfadeHalfWidth;
        const auto above = x > t;
        const auto weightAbove = (x - t) * 0.5f / (high - t) + 0.5f;
        const auto weightBelow = (x - low) * -0.5f / (t - low) + 1.0f;
        const auto inside = above ? weightAbove : weightBelow;
        const auto c = x >= high ? 1.0f : (x <= low ? 1.0f : inside);
        const auto first = above ? positive : negative;
        const auto second = above ? negative : positive;
        return c * first + (1.0f - c) * second;
    }

    /**
        Hard selection: results on the wrong side of t are pulled to it and the other result
        shifted by as much; then the positive result above t (or everywhere at t = -1), the
        negative one otherwise. Both results are adjusted in place.
    */
    static float hardMerge (float x, float t, float& positive, float& negative) noexcept
    {
        const auto p = _greaterOr (t, positive);
        const auto q = _lessOr (t, negative);
        const auto shiftP = _lessOr (q - t, 0.0f);
        const auto shiftQ = _greaterOr (p - t, 0.0f);
        const auto pulledP = p > q ? p + shiftP : p;
        const auto pulledQ = pulledP > q ? q + shiftQ : q;
        positive = pulledP;
        negative = pulledQ;
        const auto selected = x > t ? pulledP : pulledQ;
        return t == positiveEverywhereThreshold ? pulledP : selected;
    }

    /** False: hard selection; true: crossfade over the window around the threshold. */
    bool smoothCrossfade = false;

private:
    // a when a > b, else b (so b when either is NaN, and b for equal zeros). Kept as a function of
    // its own so that the vectoriser turns it into one maximum instruction instead of merging it
    // into the conditions around it.
    static float _greaterOr (float a, float b) noexcept { return a > b ? a : b; }

    // a when a < b, else b: the minimum counterpart of _greaterOr.
    static float _lessOr (float a, float b) noexcept { return a < b ? a : b; }
};
