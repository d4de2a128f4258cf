#pragma once

/**
    Convolution and correlation through the real FFT on zero-padded buffers of c floats, c being
    powerOfTwoAtLeast of the required length (na + nb, or 2n for the autocorrelation). Only the
    first na (nb, n) entries need to hold data: the routines clear the rest themselves. The first
    buffer receives the result in all c entries; the second is work space. Nothing allocates.

    A negative length, a required length below 2 or above 2^30 (no 32-bit power of two holds it)
    writes nothing.
*/
namespace DspCollection
{
    /** The largest length the FFT routines take: twice it passes the 32-bit range. */
    constexpr int largestTransformLength = 1 << 30;

    /** Smallest power of two >= a; 1 for a <= 1, and 0 when a exceeds 2^30 (none fits). */
    int powerOfTwoAtLeast (int a);

    /** x[k] = sum x[j] y[k - j], k = 0 ... na + nb - 2; the entries above are zero up to rounding. */
    void convolveFFT (float* x, float* y, int na, int nb);

    /**
        Lags 0 ... na - 1 in x[0 ... na - 1]: x[k] = sum x[j + k] y[j]; the negative lags -l,
        l = 1 ... nb - 1, at the top: x[c - l] = sum x[j] y[j + l]; zeros (up to rounding) between.
    */
    void crossCorrelateFFT (float* x, float* y, int na, int nb);

    /** x[k] = sum x[j] x[j + k] for k = 0 ... n - 1, mirrored at the top (x[c - k] = x[k]). */
    void autocorrelateFFT (float* x, int n);

    /** r[k] = sum x[j + k] x[j] for k < n, directly in single precision; 0 for the lags k >= n. */
    void autocorrelateDirect (float* r, const float* x, int lagCount, int n);
}
