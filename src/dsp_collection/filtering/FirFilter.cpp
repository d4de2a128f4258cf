/*
 * Convolves a block with the taps in the block's own storage and carries the last p inputs to the
 * next call through z. The new history is built first but stored last, because the earliest
 * outputs still need the old one. Successive blocks of one signal must therefore pass the same z.
 */
#include "dsp_collection/filtering/FirFilter.h"

#include <algorithm>
#include <vector>

namespace DspCollection
{
    template <typename Tap>
    void firFilter (float* x, int N, const Tap* h, int p, float* z)
    {
        if (N <= 0)
            return;

        if (p <= 0)
        {
            for (int t = 0; t < N; ++t)
                x[t] = static_cast<float> (h[0] * static_cast<Tap> (x[t]));

            return;
        }

        // The next history is gathered before the block is overwritten.
        std::vector<float> nextHistory (static_cast<size_t> (p));
        const int e = std::min (p, N);

        for (int m = 0; m < e; ++m)
            nextHistory[size_t (m)] = x[N - 1 - m];

        // A short block keeps part of the old history: p = 3 and N = 2 give x[1], x[0], z[0].
        for (int m = 0; m < p - N; ++m)
            nextHistory[size_t (N + m)] = z[m];

        // Backwards, so every input is read before it is overwritten.
        for (int t = N - 1; t >= p; --t)
        {
            Tap sum = 0;

            for (int k = 0; k <= p; ++k)
                sum += h[k] * static_cast<Tap> (x[t - k]);

            x[t] = static_cast<float> (sum);
        }

        for (int t = e - 1; t >= 0; --t)
        {
            Tap sum = 0;

            for (int k = 0; k <= t; ++k)
                sum += h[k] * static_cast<Tap> (x[t - k]);

            // Taps beyond t reach before the block, so h[t + 1] meets z[0], the newest old input.
            for (int m = 0; m < p - t; ++m)
                sum += h[t + 1 + m] * static_cast<Tap> (z[m]);

            x[t] = static_cast<float> (sum);
        }

        std::copy (nextHistory.begin(), nextHistory.end(), z);
    }

    template void firFilter<float> (float*, int, const float*, int, float*);
    template void firFilter<double> (float*, int, const double*, int, float*);
}
