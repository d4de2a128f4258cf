#pragma once

/**
    Discrete Fourier transform of a power-of-two number of complex points, in place and unscaled:
    a split-radix decimation-in-frequency FFT that needs no tables, no work memory and no state, its
    twiddles produced at run time from the library sine and cosine.

    The array holds n reals, interleaved as n/2 complex points (real part first). Both precisions
    are instantiated (float and double), with the same behaviour up to rounding.
*/
namespace DspCollection
{
    /**
        Replaces the n/2 points z[j] by their transform in natural order:
        sign >= 0: X[k] = sum z[j] exp (+2 pi i j k / N); sign < 0: the same with exp (-).
        The forward direction uses the positive exponent. Neither direction scales, so a
        transform followed by the other returns N = n/2 times the input.

        n must be a power of two; n <= 2 leaves the array as it is, and any other n (zero,
        negative, not a power of two) writes nothing.
    */
    template <typename Sample>
    void complexFFT (int n, int sign, Sample* a);

    /** The forward (exp (+)) transform of n reals, natural order in and out; n a power of two,
        nothing happens for n <= 2. Called by the real, cosine and sine transforms. */
    template <typename Sample>
    void fftForwardCore (int n, Sample* a);

    /** The backward (exp (-)) transform of n reals, as fftForwardCore. */
    template <typename Sample>
    void fftBackwardCore (int n, Sample* a);
}
