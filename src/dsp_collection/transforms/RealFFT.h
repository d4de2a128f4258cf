#pragma once

/**
    Discrete Fourier transform of n real samples, in place and unscaled: a complex FFT of n/2
    points (even samples as real parts, odd samples as imaginary parts) followed by a step that
    turns its result into the spectrum of the n samples; and the exact inverse of that.

    Packed spectrum, for X[k] = sum x[j] exp (+2 pi i j k / n) (the positive exponent, so every
    imaginary part has the opposite sign of the usual convention):
    a[0] = X[0], a[1] = X[n/2] (both real), a[2k] = Re X[k], a[2k+1] = Im X[k] for 0 < k < n/2.

    Instantiated for float and double.
*/
namespace DspCollection
{
    /**
        sign >= 0: replaces the samples by their packed spectrum. sign < 0: replaces a packed
        spectrum (R0, Rh, Rk, Ik) by y[j] = R0/2 + (-1)^j Rh/2 + sum (Rk cos (2 pi j k / n)
        + Ik sin (2 pi j k / n)), so that the backward transform of a forward result is n/2 times
        the samples. n must be a power of two of at least 2; any other n writes nothing.
    */
    template <typename Sample>
    void realFFT (int n, int sign, Sample* a);

    /** The step after the forward complex FFT that forms the packed spectrum; n >= 8, a power of two. */
    template <typename Sample>
    void realSpectrumForward (int n, Sample* a);

    /** The step before the backward complex FFT, the inverse of realSpectrumForward; n >= 8. */
    template <typename Sample>
    void realSpectrumBackward (int n, Sample* a);
}
