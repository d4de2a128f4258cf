/*
 * Checks the filters driven directly by line spectral frequencies, in cycles per sample, against
 * the all-pole filter of the equivalent predictor. PredictorReference builds that predictor from
 * two polynomials, and its impulse response is the reference. The filters work in place and keep 2
 * * order + 1 state values, which must be passed on from block to block.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp_collection/PredictorReference.h"
#include "dsp_collection/analysis/LsfSynthesisFilters.h"

namespace
{
    using namespace DspCollection;
    using Floats = std::vector<float>;
    using Doubles = std::vector<double>;
    TEST (LsfSynthesisFiltersTest, LsfSynthesisFilterIsTheAllPoleFilterOfItsPredictor)
    {
        const Floats lsf { 0.05f, 0.11f, 0.2f, 0.31f };
        // The first and third frequencies belong to one polynomial, the second and fourth to the
        // other. Their highest coefficients must cancel in the half sum, which leaves a predictor
        // of order 4.
        const auto P = PredictorReference::lsfPolynomial ({ lsf[0], lsf[2] }, 1);
        const auto Q = PredictorReference::lsfPolynomial ({ lsf[1], lsf[3] }, -1);
        EXPECT_NEAR ((double) ((P[5] + Q[5]) / 2), 0.0, 1e-15);
        const auto a = PredictorReference::predictorFromLsf (lsf);

        Floats impulse (200, 0.0f);
        impulse[0] = 1.0f;
        const auto reference = PredictorReference::allPoleOutput (impulse, a);
        Floats y = impulse;
        Doubles state (9, 0.0);
        // Cutting the response at 77 shows that the state alone carries the filter across blocks.
        lsfSynthesisFilter (y.data(), lsf.data(), state.data(), 77, 4);
        lsfSynthesisFilter (y.data() + 77, lsf.data(), state.data(), 123, 4);

        // The tolerance grows with the response but never falls below 1e-5.
        for (size_t t = 0; t < y.size(); ++t)
            EXPECT_NEAR (y[t], (double) reference[t], 1e-5 * std::max (1.0, std::abs ((double) reference[t]))) << t;

        // Gliding frequencies: one sample uses the mean set, two the start and end sets.
        const Floats end { 0.07f, 0.13f, 0.25f, 0.33f };
        Floats mean (4);

        for (size_t i = 0; i < 4; ++i)
            mean[i] = (lsf[i] + end[i]) * 0.5f;

        Doubles moving (9, 0.0), fixed (9, 0.0);
        float one = 1.0f, fixedOne = 1.0f;
        interpolatedLsfSynthesisFilter (&one, lsf.data(), end.data(), moving.data(), 1, 4);
        lsfSynthesisFilter (&fixedOne, mean.data(), fixed.data(), 1, 4);
        EXPECT_EQ (one, fixedOne);

        // Both states continue from the single sample above, so they already hold matching
        // history.
        Floats two { 0.5f, -1.0f }, fixedTwo = two;
        interpolatedLsfSynthesisFilter (two.data(), lsf.data(), end.data(), moving.data(), 2, 4);
        lsfSynthesisFilter (fixedTwo.data(), lsf.data(), fixed.data(), 1, 4);
        lsfSynthesisFilter (fixedTwo.data() + 1, end.data(), fixed.data(), 1, 4);
        EXPECT_NEAR (two[0], fixedTwo[0], 1e-7);
        EXPECT_NEAR (two[1], fixedTwo[1], 1e-6);

        // An odd order is refused.
        Floats kept { 3.0f };
        lsfSynthesisFilter (kept.data(), lsf.data(), state.data(), 1, 3);
        EXPECT_EQ (kept[0], 3.0f);
    }
}
