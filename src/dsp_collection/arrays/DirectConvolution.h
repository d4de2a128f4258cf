#pragma once

/**
    Convolution and correlation in the time domain, every output a sum of products accumulated in
    single precision. A result length of zero or less writes nothing.
*/
namespace DspCollection
{
    /**
        Full linear convolution over the signal's own array: x holds a signals of a values and
        room for a + c - 1; h holds c kernel values and must not overlap x. Afterwards
        x[k] = sum of x[j] h[k - j] for k = 0 ... a + c - 2. Does nothing when c < 1, when a is
        negative, or when a + c - 1 does not fit a 32-bit count.
    */
    void convolveInPlace (float* x, const float* h, int a, int c);

    /**
        Sliding correlation over the signal's own array: x holds count values and room for
        max (count, lags); h holds n kernel values. Afterwards x[i] = sum over j < n with
        i + j < count of x[i + j] h[j], for i = 0 ... lags - 1; lags at or beyond count, and every
        lag when n < 1, give 0.
    */
    void correlateInPlace (float* x, const float* h, int count, int n, int lags);

    /**
        Autocorrelation with a fixed number of products per lag: for a >= L,
        r[i] = sum for j = 0 ... a - L of s[i + j] s[j], i = 0 ... L - 1; for a < L, L zeros.
    */
    void autocorrelateFixedSpan (float* r, const float* s, int L, int a);
}
