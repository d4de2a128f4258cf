/*
 * Runs a recursive filter sample by sample, shifting the caller's output history while summing, so
 * that consecutive blocks continue seamlessly when given the same w.
 */
#include "dsp_collection/filtering/AllPoleFilter.h"

#include <cmath>

namespace DspCollection
{
    void allPoleFilter (float* x, int N, const double* a, int p, double* w)
    {
        for (int t = 0; t < N; ++t)
        {
            double v = x[t];

            if (p > 0)
            {
                for (int k = p; k >= 2; --k)
                {
                    v -= a[k] * w[k - 1];
                    w[k - 1] = w[k - 2];
                }

                v -= a[1] * w[0];
            }

            // Flushing before the store puts the zero into the history too.
            if (std::abs (v) < recursionFlushLevel)
                v = 0.0;

            if (p > 0)
                w[0] = v;

            x[t] = static_cast<float> (v);
        }
    }
}
