#pragma once

/**
    Element-wise operations on single-precision arrays, in place on the first array. A count of
    zero or less does nothing. Each element is processed as if one at a time in increasing index
    order, so the two arrays may be the same array, and a partially overlapping second array sees
    the results already written for smaller indices. Nothing allocates, keeps state or fails.
*/
namespace DspCollection
{
    /** x[i] = x[i] * factor. */
    void vectorScale (float* x, float factor, int n);

    /** x[i] = x[i] + value. */
    void vectorAddScalar (float* x, float value, int n);

    /** x[i] = x[i] - value. */
    void vectorSubtractScalar (float* x, float value, int n);

    /** x[i] = value. */
    void vectorFill (float* x, float value, int n);

    /** x[i] = x[i] + y[i]. */
    void vectorAdd (float* x, const float* y, int n);

    /** x[i] = x[i] - y[i]. */
    void vectorSubtract (float* x, const float* y, int n);

    /** x[i] = x[i] * y[i]. */
    void vectorMultiply (float* x, const float* y, int n);

    /** x[i] = x[i] + y[i] * factor. */
    void vectorMultiplyAdd (float* x, const float* y, float factor, int n);

    /** x[i] keeps its value when it is greater than y[i], else takes y[i] (also when either is NaN). */
    void vectorMax (float* x, const float* y, int n);

    /** x[i] keeps its value when it is smaller than y[i], else takes y[i] (also when either is NaN). */
    void vectorMin (float* x, const float* y, int n);

    /** Limits x[i] to hi, then raises it to lo: NaN becomes hi, and lo wins when lo > hi. */
    void vectorClamp (float* x, int n, float hi, float lo);

    /** Values with abs (x[i]) <= threshold become +replacement (zero or positive, -0 included)
        or -replacement (negative); larger values and NaN stay. */
    void vectorReplaceSmall (float* x, float threshold, float replacement, int n);

    /** Clears the sign bit of every value. */
    void vectorAbs (float* x, int n);

    /** +1 or -1 from the sign bit alone: +0 gives +1, -0 gives -1, NaN its sign bit's choice. */
    void vectorSign (float* x, int n);

    /** x[i] = 1 / x[i]. */
    void vectorReciprocal (float* x, int n);

    /** x[i] = sqrt (x[i]); negative values give NaN. */
    void vectorSqrt (float* x, int n);

    /** x[i] = sin (x[i]) in single precision. */
    void vectorSin (float* x, int n);

    /** x[i] = cos (x[i]) in single precision. */
    void vectorCos (float* x, int n);

    /** x[i] = exp (x[i]) in single precision. */
    void vectorExp (float* x, int n);

    /** Negates the imaginary part of each of n interleaved complex values (2n floats). */
    void complexConjugate (float* z, int n);

    /** Reverses the order of the n values; the middle one of an odd count stays in place. */
    void vectorReverse (float* x, int n);

    /** destination[i] = source[i]; the arrays must not overlap. */
    void vectorCopy (float* destination, const float* source, int n);

    /** Exchanges x[i] and y[i]. */
    void vectorSwap (float* x, float* y, int n);
}
