/*
 * Checks the chain from autocorrelation to predictor to filter. levinsonDurbin turns correlations
 * into predictor coefficients a and reflection coefficients k; the direct filters run on a and the
 * lattice filters on k. The filters work in place and carry their memory in a state array owned by
 * the caller, so a signal may be cut into blocks as long as the same state is passed on in order.
 * References are a closed-form process, a direct long double sum and the all-pole output of
 * PredictorReference.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp_collection/PredictorReference.h"
#include "dsp_collection/RandomArrays.h"
#include "dsp_collection/analysis/LatticeFilters.h"
#include "dsp_collection/analysis/LinearPrediction.h"

namespace
{
    using namespace DspCollection;
    using Floats = std::vector<float>;
    using Doubles = std::vector<double>;

    TEST (LinearPredictionTest, LevinsonRecoversAnAutoregressiveProcess)
    {
        // x[t] = 1.2 x[t-1] - 0.6 x[t-2] + e[t]: rho1 = 1.2 / 1.6, rho2 = 1.2 rho1 - 0.6, ...
        const float r[] = { 1.0f, 0.75f, 0.3f, -0.09f };
        // The recursion gives r[2] = 1.2 * 0.75 - 0.6 = 0.3 and r[3] = 1.2 * 0.3 - 0.6 * 0.75 =
        // -0.09. The coefficients come back with opposite sign, as those of the error filter, and
        // the third is 0 because two terms already explain the process.
        Doubles a (4), k (3);
        const auto result = levinsonDurbin (a.data(), k.data(), r, 3);
        EXPECT_EQ (a[0], 1.0);
        EXPECT_NEAR (a[1], -1.2, 1e-6);
        EXPECT_NEAR (a[2], 0.6, 1e-6);
        EXPECT_NEAR (a[3], 0.0, 1e-6);
        EXPECT_NEAR (k[0], -0.75, 1e-7);
        EXPECT_NEAR (k[1], 0.6, 1e-6);
        EXPECT_NEAR (result.peakReflection, 0.75, 1e-6);
        // Each stage multiplies the energy by 1 - k^2: 0.4375 * 0.64 = 0.28.
        EXPECT_NEAR (result.residualEnergy, (1 - 0.75 * 0.75) * (1 - 0.36), 1e-6);

        // No energy, or an unstable recursion: zero coefficients and the flagged result.
        const float silent[] = { 0, 0, 0 };
        // The 5s reveal any entry that the degenerate paths fail to reset.
        Doubles za (3, 5.0), zk (2, 5.0);
        auto degenerate = levinsonDurbin (za.data(), zk.data(), silent, 2);
        EXPECT_EQ (za, (Doubles { 1, 0, 0 }));
        EXPECT_EQ (zk, (Doubles { 0, 0 }));
        EXPECT_EQ (degenerate.peakReflection, 0.0f);
        EXPECT_EQ (degenerate.residualEnergy, 1.0f);

        // Equal correlations give a first reflection of magnitude 1, which leaves no residual
        // energy to divide by in the next stage.
        const float constant[] = { 2, 2, 2 };
        degenerate = levinsonDurbin (za.data(), zk.data(), constant, 2);
        EXPECT_EQ (za, (Doubles { 1, 0, 0 }));
        EXPECT_EQ (degenerate.peakReflection, 1.0f);
        EXPECT_EQ (degenerate.residualEnergy, 1.0f);
    }

    TEST (LinearPredictionTest, WhiteningAndSynthesisFiltersInvertEachOther)
    {
        const Doubles a { 1, -1.2, 0.6, 0.1 };
        const auto x = RandomArrays::randomFloats (120, 31);
        Floats y = x;
        Floats analysisState (3, 0.0f);
        Doubles synthesisState (3, 0.0);

        // The first block is shorter than the order of 3, so the history has to reach across more
        // than one block boundary.
        for (const auto& [start, size] : { std::pair { 0, 2 }, { 2, 50 }, { 52, 68 } })
        {
            lpcAnalysisFilter (y.data() + start, analysisState.data(), a.data(), size, 3);

            for (int t = start; t < start + size; ++t)
            {
                long double e = 0;

                // Samples before the start count as zero, which matches the zeroed state.
                for (int m = 0; m <= 3 && m <= t; ++m)
                    e += (long double) float (a[size_t (m)]) * x[size_t (t - m)];

                EXPECT_NEAR (y[size_t (t)], (double) e, 1e-6) << t;
            }

            // This undoes the whitening in place, with a state of its own, so y ends up as x
            // again.
            lpcSynthesisFilter (y.data() + start, synthesisState.data(), a.data(), size, 3);
        }

        for (size_t t = 0; t < x.size(); ++t)
            EXPECT_NEAR (y[t], x[t], 1e-5) << t;
    }

    TEST (LinearPredictionTest, LatticeMatchesTheDirectAllPoleFilter)
    {
        const float r[] = { 1.0f, 0.8f, 0.5f, 0.2f, -0.1f };
        Doubles a (5), k (4);
        levinsonDurbin (a.data(), k.data(), r, 4);
        const auto x = RandomArrays::randomFloats (100, 32);
        // The reference uses a while the lattice uses k; both come from the same recursion and
        // must describe the same filter.
        const auto reference = PredictorReference::allPoleOutput (x, std::vector<long double> (a.begin(), a.end()));

        Floats y = x;
        Doubles state (4, 0.0);
        latticeSynthesisFilter (y.data(), state.data(), k.data(), 37, 4);
        latticeSynthesisFilter (y.data() + 37, state.data(), k.data(), 63, 4);

        for (size_t t = 0; t < x.size(); ++t)
            EXPECT_NEAR (y[t], (double) reference[t], 1e-5) << t;

        // A decaying state reaches exactly zero.
        Floats silence (4000, 0.0f);
        // The state left by the noise is carried on, so the silence starts with the filter still
        // ringing.
        latticeSynthesisFilter (silence.data(), state.data(), k.data(), 4000, 4);
        EXPECT_EQ (silence.back(), 0.0f);

        // One sample of the moving lattice uses the mean set; two use the start and end sets.
        const Doubles start { 0.5, -0.2 }, end { -0.3, 0.4 }, mean { 0.1, 0.1 };
        Doubles movingState { 0.3, -0.7 }, fixedState = movingState;
        float one = 1.0f, fixedOne = 1.0f;
        // The mean set is (0.5 - 0.3) / 2 = 0.1 and (-0.2 + 0.4) / 2 = 0.1.
        interpolatedLatticeSynthesisFilter (&one, movingState.data(), start.data(), end.data(), 1, 2);
        latticeSynthesisFilter (&fixedOne, fixedState.data(), mean.data(), 1, 2);
        EXPECT_EQ (one, fixedOne);
        EXPECT_EQ (movingState, fixedState);

        // The two states were just found equal, so both filters can go on from them without a
        // reset.
        Floats two { 1.0f, -2.0f }, fixedTwo = two;
        interpolatedLatticeSynthesisFilter (two.data(), movingState.data(), start.data(), end.data(), 2, 2);
        latticeSynthesisFilter (fixedTwo.data(), fixedState.data(), start.data(), 1, 2);
        latticeSynthesisFilter (fixedTwo.data() + 1, fixedState.data(), end.data(), 1, 2);
        EXPECT_EQ (two, fixedTwo);
    }
}
