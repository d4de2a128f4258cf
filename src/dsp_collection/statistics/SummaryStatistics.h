#pragma once

/**
    Reductions of a single-precision sample to one number. Plain means use the blocked sum of
    groups of 16 (see BlockedSum.h) narrowed to float and divided by n in float; the weighted
    routines and the variance accumulate groups of four single-precision terms in double. The
    order statistics select on a private copy, so no routine changes its input.
*/
namespace DspCollection
{
    /** Sum x / n; NaN for n = 0. */
    float mean (const float* x, int n);

    /** Sum w x / Sum w, or mean (x) when Sum w is below the guard value. */
    float weightedMean (const float* w, const float* x, int n);

    /** Sample variance with divisor n - 1; 0 for n < 2. */
    float variance (const float* x, int n);

    /** Unbiased weighted variance with reliability weights, S V1 / (V1^2 - V2), or variance (x)
        when V1^2 <= V2. */
    float weightedVariance (const float* w, const float* x, int n);

    /** Mean of |x[i] - centre|; NaN for n = 0. */
    float meanAbsoluteDeviation (const float* x, int n, float centre);

    /** The middle value, the mean of the two middle values for even n; NaN for n <= 0. */
    float median (const float* x, int n);

    /** median (|x[i] - median (x)|), with no consistency factor; NaN for n <= 0. */
    float medianAbsoluteDeviation (const float* x, int n);

    /** The linearly interpolated quantile at position n p - 0.5 (the i-th smallest value at
        probability (i + 0.5) / n, constant beyond the first and last); NaN for n <= 0 or a NaN p. */
    float quantile (const float* x, float p, int n);

    /** exp (Sum ln x / n) from renormalised running products (NaN for n <= 0); 0 when a value is zero, negative
        or drives a product below the smallest normal double. */
    float geometricMean (const float* x, int n);

    /** n / Sum (1 / x); 0 when a value is below the guard value or NaN. */
    float harmonicMean (const float* x, int n);
}
