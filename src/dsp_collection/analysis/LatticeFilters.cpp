/*
 * Each sample enters at the highest stage and descends to stage 1, while the delayed backward
 * values are refreshed along the way for the next sample. Both filters use the same step and
 * differ only in whether the coefficients stay fixed or glide across the block. The caller's state
 * links successive blocks.
 */
#include "dsp_collection/analysis/LatticeFilters.h"

#include <cmath>
#include <vector>

#include "dsp_collection/filtering/AllPoleFilter.h"

namespace DspCollection
{
    namespace
    {
        /** One sample through the lattice; returns the (flushed) output. */
        double _latticeStep (double x, double* state, const double* k, int p)
        {
            double f = x - k[p - 1] * state[p - 1];

            // Going downward matters: state[m] is read here before the next pass overwrites it.
            // With p = 1 the loop is empty and k[0] = 0.5 turns an impulse into 1, -0.5, 0.25.
            for (int m = p - 2; m >= 0; --m)
            {
                f -= k[m] * state[m];
                state[m + 1] = k[m] * f + state[m];
            }

            if (std::abs (f) < recursionFlushLevel)
                f = 0.0;

            // Storing the flushed value lets exact zeros move up through the stages.
            state[0] = f;
            return f;
        }
    }

    void latticeSynthesisFilter (float* samples, double* state, const double* k, int count, int p)
    {
        if (p < 1)
            return;

        for (int t = 0; t < count; ++t)
            samples[t] = static_cast<float> (_latticeStep (samples[t], state, k, p));
    }

    void interpolatedLatticeSynthesisFilter (float* samples, double* state, const double* startK,
                                             const double* endK, int count, int p)
    {
        if (p < 1 || count < 1)
            return;

        std::vector<double> k (static_cast<size_t> (p));

        if (count == 1)
        {
            for (int m = 0; m < p; ++m)
                k[size_t (m)] = (startK[m] + endK[m]) * 0.5;

            samples[0] = static_cast<float> (_latticeStep (samples[0], state, k.data(), p));
            return;
        }

        std::vector<double> step (static_cast<size_t> (p));
        // Five samples have four intervals, so each step is a quarter of the difference. The
        // single-sample case has returned already, which avoids a division by zero.
        const double perSample = 1.0 / (count - 1);

        for (int m = 0; m < p; ++m)
        {
            k[size_t (m)] = startK[m];
            step[size_t (m)] = (endK[m] - startK[m]) * perSample;
        }

        for (int t = 0; t < count; ++t)
        {
            samples[t] = static_cast<float> (_latticeStep (samples[t], state, k.data(), p));

            // Advancing after the filter step gives the first sample the unmodified start set.
            for (int m = 0; m < p; ++m)
                k[size_t (m)] += step[size_t (m)];
        }
    }
}
