/*
 * Computes convolutions and correlations as products of spectra: inputs are zero-padded to a
 * common power of two c, transformed in place, multiplied bin by bin and transformed back.
 * Convolution and cross-correlation share this path and differ only in whether the second spectrum
 * is conjugated; the FFT autocorrelation follows it with one buffer. Padding to at least the sum
 * of the lengths keeps the circular result from wrapping onto itself. The direct autocorrelation
 * sums its products without a transform.
 */
#include "dsp_collection/arrays/FFTConvolution.h"

#include <algorithm>
#include <cstdint>

#include "dsp_collection/transforms/RealFFT.h"

namespace DspCollection
{
    namespace
    {
        constexpr int forward = 1;
        constexpr int backward = -1;

        /** The transform length for a required length, or 0 when the routines must not run. */
        int _transformLength (std::int64_t required)
        {
            if (required < 2 || required > largestTransformLength)
                return 0;

            return powerOfTwoAtLeast (static_cast<int> (required));
        }

        /** Scales the packed spectrum by 2/c and transforms it back: the backward transform
            returns c/2 times the signal. */
        void _backToSignal (float* x, int c)
        {
            // For c = 8 the factor is 0.25, which cancels the 4 that the backward transform brings
            // in.
            const float scale = 2.0f / static_cast<float> (c);

            for (int i = 0; i < c; ++i)
                x[i] *= scale;

            realFFT (c, backward, x);
        }

        /** Pads both sequences, transforms them, lets combine (xr, xi, yr, yi) form each bin of
            the product spectrum in x and returns to the signal. */
        template <typename Combine>
        void _twoSequenceProduct (float* x, float* y, int na, int nb, Combine&& combine)
        {
            // The sum alone would not reveal a negative length: -1 and 10 give an acceptable 9,
            // and the fill would then start before the buffer.
            if (na < 0 || nb < 0)
                return;

            // The sum is formed in 64 bits so that two large lengths cannot overflow before the
            // range check. Lengths 3 and 4 need 7 and get c = 8.
            const int c = _transformLength (std::int64_t (na) + nb);

            if (c == 0)
                return;

            std::fill (x + std::min (na, c), x + c, 0.0f);
            std::fill (y + std::min (nb, c), y + c, 0.0f);
            realFFT (c, forward, x);
            realFFT (c, forward, y);

            // The first two floats of the packed spectrum are separate real bins, the zero and the
            // highest frequency, so they must not be multiplied as one complex number.
            x[0] *= y[0];
            x[1] *= y[1];

            for (int k = 2; k < c; k += 2)
                combine (x[k], x[k + 1], y[k], y[k + 1]);

            _backToSignal (x, c);
        }
    }

    int powerOfTwoAtLeast (int a)
    {
        // Without this exit the doubling below would pass 2^30 and overflow int.
        if (a > largestTransformLength)
            return 0;

        int c = 1;

        while (c < a)
            c *= 2;

        return c;
    }

    void convolveFFT (float* x, float* y, int na, int nb)
    {
        _twoSequenceProduct (x, y, na, nb, [] (float& xr, float& xi, float yr, float yi)
        {
            // Both parts are computed before either is stored, because xr and xi refer to the
            // spectrum itself and im still needs the old xr.
            const float re = xr * yr - xi * yi;
            const float im = xr * yi + xi * yr;
            xr = re;
            xi = im;
        });
    }

    void crossCorrelateFFT (float* x, float* y, int na, int nb)
    {
        _twoSequenceProduct (x, y, na, nb, [] (float& xr, float& xi, float yr, float yi)
        {
            // This is x times the conjugate of y; conjugating x instead would mirror the lags.
            const float re = xr * yr + xi * yi;
            const float im = xi * yr - xr * yi;
            xr = re;
            xi = im;
        });
    }

    void autocorrelateFFT (float* x, int n)
    {
        if (n < 0)
            return;

        const int c = _transformLength (2 * std::int64_t (n));

        if (c == 0)
            return;

        std::fill (x + n, x + c, 0.0f);
        realFFT (c, forward, x);

        x[0] *= x[0];
        x[1] *= x[1];

        for (int k = 2; k < c; k += 2)
        {
            // A bin times its own conjugate is its squared magnitude, so the imaginary part is
            // zero. It is cleared only after this line has used it.
            x[k] = x[k] * x[k] + x[k + 1] * x[k + 1];
            x[k + 1] = 0.0f;
        }

        _backToSignal (x, c);
    }

    void autocorrelateDirect (float* r, const float* x, int lagCount, int n)
    {
        for (int k = 0; k < lagCount; ++k)
        {
            float sum = 0.0f;

            // The number of products shrinks with the lag, and the sum is not divided by it: n = 4
            // and k = 1 add three products. From k = n on the loop does not run and the sum stays
            // 0.
            for (int j = 0; j < n - k; ++j)
                sum += x[j + k] * x[j];

            r[k] = sum;
        }
    }
}
