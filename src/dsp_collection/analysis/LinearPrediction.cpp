/*
 * Autocorrelation values become predictor coefficients by order recursion, and the two filters
 * then apply them: the FIR form removes the predictable part and the all-pole form restores it.
 * The reflection coefficients have the sign convention of the lattice synthesis filter.
 */
#include "dsp_collection/analysis/LinearPrediction.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "dsp_collection/GuardValue.h"
#include "dsp_collection/filtering/AllPoleFilter.h"
#include "dsp_collection/filtering/FirFilter.h"

namespace DspCollection
{
    namespace
    {
        // The caller has already set a[0] to 1, so clearing the rest leaves a predictor that
        // passes the signal through. The peak tells the causes apart: 0 for too little energy, 1
        // for an unusable reflection coefficient.
        LevinsonResult _degenerate (double* a, double* k, int p, float peakReflection)
        {
            std::fill (a + 1, a + p + 1, 0.0);
            std::fill (k, k + p, 0.0);
            return { peakReflection, 1.0f };
        }
    }

    LevinsonResult levinsonDurbin (double* a, double* k, const float* r, int p)
    {
        a[0] = 1.0;

        if (p <= 0)
            return { 0.0f, 1.0f };

        if (r[0] < guardValue)
            return _degenerate (a, k, p, 0.0f);

        double e = r[0];
        double peakSquared = 0.0;

        for (int i = 1; i <= p; ++i)
        {
            double f = r[i];

            for (int j = 1; j < i; ++j)
                f += a[j] * r[i - j];

            // The tiny addend keeps the divisor from being zero without changing an ordinary e.
            const double g = -f / (e + std::numeric_limits<double>::min());
            k[i - 1] = g;
            a[i] = g;

            if (g * g >= 1.0)
                return _degenerate (a, k, p, 1.0f);

            // Each pair is read before either half is written, so no second array is needed. For i
            // = 4 this handles a[1] with a[3], and the middle a[2] follows separately.
            for (int j = 1; j <= (i - 1) / 2; ++j)
            {
                const double low = a[j];
                const double high = a[i - j];
                a[j] = low + g * high;
                a[i - j] = high + g * low;
            }

            if (i % 2 == 0)
                a[i / 2] += g * a[i / 2];

            peakSquared = std::max (peakSquared, g * g);
            // With r = {1, 0.5}, g is -0.5 and the error falls to 0.75.
            e -= g * g * e;
        }

        return { static_cast<float> (std::sqrt (peakSquared)), static_cast<float> (e) / r[0] };
    }

    void lpcAnalysisFilter (float* samples, float* state, const double* a, int count, int p)
    {
        if (p < 0)
            return;

        std::vector<float> taps (static_cast<size_t> (p) + 1);

        for (int m = 0; m <= p; ++m)
            taps[size_t (m)] = static_cast<float> (a[m]);

        firFilter (samples, count, taps.data(), p, state);
    }

    void lpcSynthesisFilter (float* samples, double* state, const double* a, int count, int p)
    {
        allPoleFilter (samples, count, a, p, state);
    }
}
