#pragma once

#include "dsp_collection/PowerOfTwo.h"

/**
    The transforms under one fixed convention: the negative exponent for forward transforms,
    results in natural order, and for each forward routine an inverse that returns its input up
    to rounding. They work in place on an array and its length n, allocate nothing and keep no
    state; the scale factors are formed in the variant's own precision. Instantiated for float
    and double.

    A length the underlying transform does not take writes nothing: n must be a power of two, of
    at least 2 for the real, cosine and sine routines, and of at least 1 (and small enough that 2n
    reals fit a 32-bit count) for the complex ones.
*/
namespace DspCollection
{
    /** The shortest length the real, cosine and sine front-ends take. */
    constexpr int smallestRealTransformLength = 2;

    /** True when the real, cosine and sine front-ends take length n; a routine built on them
        checks this before it writes anything, since they return without writing otherwise. */
    constexpr bool isRealTransformLength (int n) noexcept
    {
        return isPowerOfTwoOfAtLeast (n, smallestRealTransformLength);
    }

    /** n interleaved complex values (2n numbers): X[k] = sum x[j] exp (-2 pi i j k / n), unscaled. */
    template <typename Sample>
    void complexFFTForward (Sample* data, int n);

    /** The inverse of complexFFTForward: x[j] = (1/n) sum X[k] exp (+2 pi i j k / n). */
    template <typename Sample>
    void complexFFTInverse (Sample* data, int n);

    /**
        Packed half spectrum of X[k] = sum x[j] exp (-2 pi i j k / n): data[0] = X[0],
        data[1] = Re X[n/2], data[2k] and data[2k+1] = Re X[k] and Im X[k] for 0 < k < n/2.
    */
    template <typename Sample>
    void realFFTForward (Sample* data, int n);

    /** The signal whose realFFTForward is the given packed spectrum. */
    template <typename Sample>
    void realFFTInverse (Sample* data, int n);

    /** Type I cosine transform on n + 1 values: X[k] = x[0] + (-1)^k x[n]
        + 2 sum over j = 1 ... n-1 of x[j] cos (pi j k / n), k = 0 ... n. */
    template <typename Sample>
    void dctIForward (Sample* data, int n);

    /** The inverse of dctIForward, on n + 1 values. */
    template <typename Sample>
    void dctIInverse (Sample* data, int n);

    /** Type II cosine transform: C[k] = sum x[j] cos (pi (j + 1/2) k / n), unscaled. */
    template <typename Sample>
    void dctForward (Sample* data, int n);

    /** The inverse of dctForward. */
    template <typename Sample>
    void dctInverse (Sample* data, int n);

    /** Type II sine transform in natural order: data[k-1] = S[k] = sum x[j] sin (pi (j + 1/2) k / n),
        k = 1 ... n, so the highest frequency S[n] comes last. */
    template <typename Sample>
    void dstForward (Sample* data, int n);

    /** The inverse of dstForward. */
    template <typename Sample>
    void dstInverse (Sample* data, int n);
}
