#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp_collection/PredictorReference.h"
#include "dsp_collection/analysis/LsfConversion.h"
#include "dsp_collection/analysis/LsfSynthesisFilters.h"

namespace
{
    using namespace DspCollection;
    using Floats = std::vector<float>;
    using Doubles = std::vector<double>;

    Doubles predictorOf (const Floats& lsf)
    {
        const auto a = PredictorReference::predictorFromLsf (lsf);
        return Doubles (a.begin(), a.end());
    }

    TEST (LsfConversionTest, RecoversTheFrequenciesOfAPredictor)
    {
        const std::vector<Floats> sets { { 0.05f, 0.11f, 0.2f, 0.31f },
                                         { 0.02f, 0.045f, 0.09f, 0.13f, 0.19f, 0.24f, 0.3f, 0.36f, 0.41f, 0.47f },
                                         { 0.3f, 0.32f } };

        for (const auto& expected : sets)
        {
            const int M = int (expected.size());
            const auto a = predictorOf (expected);
            Floats lsf (expected.size(), -1.0f);
            ASSERT_TRUE (lpcToLsf (lsf.data(), a.data(), M, 1024)) << M;

            // The parabola through the squared values is accurate to the square of the grid step.
            for (int i = 0; i < M; ++i)
                EXPECT_NEAR (lsf[size_t (i)], expected[size_t (i)], 1e-5) << M << " " << i;

            // The frequencies found drive the LSF filter to the predictor's own impulse response.
            Floats y (300, 0.0f), impulse (y.size(), 0.0f);
            y[0] = impulse[0] = 1.0f;
            const auto reference = PredictorReference::allPoleOutput (impulse, { a.begin(), a.end() });
            Doubles state (2 * size_t (M) + 1, 0.0);
            lsfSynthesisFilter (y.data(), lsf.data(), state.data(), int (y.size()), M);
            double peak = 0.0;

            for (const auto v : reference)
                peak = std::max (peak, std::abs ((double) v));

            for (size_t t = 0; t < y.size(); ++t)
                EXPECT_NEAR (y[t], (double) reference[t], 5e-4 * peak) << M << " " << t;
        }
    }

    TEST (LsfConversionTest, GridLimitsAndRefusals)
    {
        // A first root below grid point 1 is never examined: a grid of 64 points (1 / 128 cycles
        // apart) misses 0.002, a grid of 1024 finds it.
        const Floats low { 0.002f, 0.11f, 0.2f, 0.31f };
        const auto a = predictorOf (low);
        Floats lsf (4);
        EXPECT_FALSE (lpcToLsf (lsf.data(), a.data(), 4, 64));
        EXPECT_TRUE (lpcToLsf (lsf.data(), a.data(), 4, 1024));
        EXPECT_NEAR (lsf[0], 0.002, 1e-4);

        // A request below M / 2 + 1 still gets M / 2 + 1 points, rounded up to a power of two;
        // the frequencies found on so coarse a grid are written, though they are too few.
        const auto b = predictorOf ({ 0.1f, 0.2f, 0.3f, 0.4f });
        Floats requested (4, -1.0f), rounded (4, -1.0f);
        EXPECT_FALSE (lpcToLsf (requested.data(), b.data(), 4, 1));
        EXPECT_FALSE (lpcToLsf (rounded.data(), b.data(), 4, 4));
        EXPECT_EQ (requested, rounded);
        EXPECT_GT (requested[0], 0.0f);
        EXPECT_TRUE (lpcToLsf (requested.data(), b.data(), 4, 8));

        // Polynomials whose roots leave the unit circle do not interlace.
        const Doubles unstable { 1, 0, 0, 0, -2.5 };
        EXPECT_FALSE (lpcToLsf (lsf.data(), unstable.data(), 4, 256));

        // Two grid points leave no search; an odd order is refused; no order is found at once.
        Floats untouched { 9.0f, 9.0f, 9.0f };
        EXPECT_FALSE (lpcToLsf (untouched.data(), b.data(), 2, 2));
        EXPECT_FALSE (lpcToLsf (untouched.data(), b.data(), 3, 256));
        EXPECT_EQ (untouched, (Floats { 9.0f, 9.0f, 9.0f }));
        EXPECT_TRUE (lpcToLsf (untouched.data(), b.data(), 0, 256));
    }
}
