#pragma once

/**
    Sums, norms and index searches over single-precision arrays. The long sums are blocked (see
    BlockedSum.h): groups of 16 for the sum and the inner product, of 8 for the energy and what is
    built on it, rounded to single precision once at the end. A count of zero or less sums to 0.
*/
namespace DspCollection
{
    /** Sum of x[i]. */
    float vectorSum (const float* x, int n);

    /** Sum of x[i]^2. */
    float vectorEnergy (const float* x, int n);

    /** sqrt (vectorEnergy). */
    float vectorNorm (const float* x, int n);

    /** vectorEnergy / n; n must be at least 1. */
    float vectorMeanSquare (const float* x, int n);

    /** sqrt (vectorMeanSquare); n must be at least 1. */
    float vectorRms (const float* x, int n);

    /** Scales x to unit norm and returns the factor 1/norm; a norm below the guard value
        (zero and NaN included) leaves x alone and returns 1. */
    float vectorNormalize (float* x, int n);

    /** Sum of x[i] * y[i]. */
    float vectorDot (const float* x, const float* y, int n);

    /** Sum of (x[i] - y[i])^2 in one single-precision accumulator, in index order. */
    float vectorDistanceSquared (const float* x, const float* y, int n);

    /**
        The index searches: the first index of the best value, element 0 winning until a strictly
        better one comes (so ties go to the lowest index, NaN never wins and a NaN at index 0 stays
        the answer). Counts of one or less give 0 without reading the array.
    */
    int vectorArgMax (const float* x, int n);

    /** Index of the smallest value; see vectorArgMax. */
    int vectorArgMin (const float* x, int n);

    /** Index of the largest abs (x[i] - target); see vectorArgMax. */
    int vectorArgFarthest (const float* x, float target, int n);

    /** Index of the smallest abs (x[i] - target); see vectorArgMax. */
    int vectorArgNearest (const float* x, float target, int n);
}
