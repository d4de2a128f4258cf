#include "dsp_collection/arrays/DirectConvolution.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace DspCollection
{
    namespace
    {
        /** Sum of x[first + j] h[j] for j = 0 ... count - 1 in one float accumulator. */
        float _products (const float* x, int first, const float* h, int count) noexcept
        {
            float sum = 0.0f;

            for (int j = 0; j < count; ++j)
                sum += x[first + j] * h[j];

            return sum;
        }
    }

    void convolveInPlace (float* x, const float* h, int a, int c)
    {
        const auto resultLength = std::int64_t (a) + c - 1;

        if (c < 1 || a < 0 || resultLength <= 0 || resultLength > std::numeric_limits<int>::max())
            return;

        const int last = static_cast<int> (resultLength) - 1;
        std::fill (x + a, x + last + 1, 0.0f);

        // Output k reads only x[j] for j <= k, which are still the signal when it is written.
        for (int k = last; k >= 0; --k)
        {
            const int first = std::max (0, k - c + 1);
            const int end = std::min (a - 1, k);
            float sum = 0.0f;

            for (int j = first; j <= end; ++j)
                sum += x[j] * h[k - j];

            x[k] = sum;
        }
    }

    void correlateInPlace (float* x, const float* h, int count, int n, int lags)
    {
        if (lags <= 0)
            return;

        const int kernelLength = std::max (n, 0);
        const auto fullOverlapEnd = std::min (std::int64_t (count) - kernelLength + 1, std::int64_t (lags));
        int i = 0;

        // Increasing i reads only values at or above i, which are still the signal.
        for (; i < fullOverlapEnd; ++i)
            x[i] = _products (x, i, h, kernelLength);

        for (; i < lags; ++i)
            x[i] = i < count ? _products (x, i, h, std::min (kernelLength, count - i)) : 0.0f;
    }

    void autocorrelateFixedSpan (float* r, const float* s, int L, int a)
    {
        if (L <= 0)
            return;

        if (a < L)
        {
            std::fill (r, r + L, 0.0f);
            return;
        }

        const int span = a - L + 1;

        for (int i = 0; i < L; ++i)
            r[i] = _products (s, i, s, span);
    }
}
