/*
 * Runs a recursive synthesis filter directly on line spectral frequencies, with no conversion to
 * predictor coefficients. For each sample, two chains of second-order sections take in the
 * previous output, and what they return is added to the input to form the new one. Both entry
 * points share this step and differ in where its cosine coefficients come from: computed once for
 * the block, or taken for each sample from rotating phasors. Blocks join up when the caller passes
 * the same state on in time order.
 */
#include "dsp_collection/analysis/LsfSynthesisFilters.h"

#include <cmath>
#include <vector>

#include "dsp_collection/filtering/AllPoleFilter.h"
#include "dsp_collection/generators/CircleConstants.h"

namespace DspCollection
{
    namespace
    {
        /** One sample through the paired P and Q sections, with m[i] = -2 cos (2 pi lsf[i]). */
        float _lsfStep (float x, const double* m, double* cell, int M)
        {
            double cP = cell[0];
            double cQ = cell[0];
            double acc = 0.0;

            for (int j = 0; j < M / 2; ++j)
            {
                double* pair = cell + 4 * j + 1;
                const double eP = m[2 * j] * cP + pair[0];
                const double eQ = m[2 * j + 1] * cQ + pair[1];
                const double nextP = pair[2] + cP;
                const double nextQ = pair[3] + cQ;
                // The cells are overwritten after eP and nextP have read them. Keeping eP in
                // pair[2] makes the section's next output its input plus this eP, which gives the
                // z^-1 and z^-2 terms.
                pair[0] = cP;
                pair[1] = cQ;
                pair[2] = eP;
                pair[3] = eQ;
                cP = nextP;
                cQ = nextQ;
                acc = (acc + eP) + eQ;
            }

            // acc and the chain ends together are P - 1 and Q - 1 applied to -0.5 y, that is -(A -
            // 1) y. With M = 2, m = {-1.414, 0} and a zero state, the input 1, 0 gives 1 and then
            // -0.5 * -1.414 = 0.707.
            double y = ((acc + x) + cP) - cQ;

            if (std::abs (y) < recursionFlushLevel)
                y = 0.0;

            cell[0] = -0.5 * y;
            return static_cast<float> (y);
        }

        bool _isValidOrder (int M)
        {
            return M >= 0 && M % 2 == 0;
        }
    }

    void lsfSynthesisFilter (float* samples, const float* lsf, double* state, int count, int M)
    {
        // Tested before the vector is sized, since a negative M would become a huge size_t.
        if (! _isValidOrder (M))
            return;

        std::vector<double> m (static_cast<size_t> (M));

        for (int i = 0; i < M; ++i)
            m[size_t (i)] = -2.0 * std::cos (CircleConstants::twoPi * lsf[i]);

        for (int t = 0; t < count; ++t)
            samples[t] = _lsfStep (samples[t], m.data(), state, M);
    }

    void interpolatedLsfSynthesisFilter (float* samples, const float* startLsf, const float* endLsf,
                                         double* state, int count, int M)
    {
        if (! _isValidOrder (M))
            return;

        // A single sample has no interval to glide over, and perSample below would divide by zero.
        if (count == 1)
        {
            std::vector<float> mean (static_cast<size_t> (M));

            for (int i = 0; i < M; ++i)
                mean[size_t (i)] = (startLsf[i] + endLsf[i]) * 0.5f;

            lsfSynthesisFilter (samples, mean.data(), state, 1, M);
            return;
        }

        if (count < 1)
            return;

        // One phasor per frequency, turned by its step after every sample.
        std::vector<double> cosine (static_cast<size_t> (M)), sine (cosine.size());
        std::vector<double> stepCosine (cosine.size()), stepSine (cosine.size());
        std::vector<double> m (cosine.size());
        // There are count - 1 steps from first to last sample: a glide from 0.1 to 0.14 over 5
        // samples visits 0.1, 0.11, 0.12, 0.13 and 0.14.
        const double perSample = 1.0 / (count - 1);

        for (int i = 0; i < M; ++i)
        {
            const double start = CircleConstants::twoPi * startLsf[i];
            const double step = CircleConstants::twoPi * static_cast<double> (endLsf[i] - startLsf[i]) * perSample;
            cosine[size_t (i)] = std::cos (start);
            sine[size_t (i)] = std::sin (start);
            stepCosine[size_t (i)] = std::cos (step);
            stepSine[size_t (i)] = std::sin (step);
        }

        for (int t = 0; t < count; ++t)
        {
            for (int i = 0; i < M; ++i)
                m[size_t (i)] = -2.0 * cosine[size_t (i)];

            samples[t] = _lsfStep (samples[t], m.data(), state, M);

            for (size_t i = 0; i < cosine.size(); ++i)
            {
                const double c = cosine[i];
                const double s = sine[i];
                cosine[i] = c * stepCosine[i] - s * stepSine[i];
                sine[i] = c * stepSine[i] + s * stepCosine[i];
            }
        }
    }
}
