#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp_collection/RandomArrays.h"
#include "dsp_collection/analysis/EnvelopeDetectors.h"
#include "dsp_collection/analysis/SpectralFeatures.h"

namespace
{
    using namespace DspCollection;
    using Floats = std::vector<float>;

    TEST (SpectralFeaturesTest, RolloffFromBothEnds)
    {
        // Bins 1 ... 8 of n = 9 cover 0.5 ... 8.5 bin widths of 1 / 18: half the sum lies below
        // 4.5 / 18 and a quarter of it above 6.5 / 18.
        Floats flat (9, 1.0f);
        flat[0] = 100.0f;
        EXPECT_FLOAT_EQ (spectralRolloff (flat.data(), 9, 0.5f), 0.25f);
        EXPECT_FLOAT_EQ (spectralRolloff (flat.data(), 9, 0.75f), 6.5f / 18);
        EXPECT_FLOAT_EQ (spectralRolloffFromTop (flat.data(), 9, 0.5f), 0.25f);
        EXPECT_FLOAT_EQ (spectralRolloffFromTop (flat.data(), 9, 0.25f), 6.5f / 18);

        EXPECT_EQ (spectralRolloff (flat.data(), 9, 0.0f), 0.0f);
        EXPECT_EQ (spectralRolloff (flat.data(), 9, 1.5f), 0.5f);
        EXPECT_EQ (spectralRolloffFromTop (flat.data(), 9, 0.0f), 0.5f);
        EXPECT_EQ (spectralRolloffFromTop (flat.data(), 9, 1.5f), 0.0f);
    }

    TEST (SpectralFeaturesTest, FluxOfRepeatedAndChangingSpectra)
    {
        const auto a = RandomArrays::randomFloats (16, 51);
        Floats state (16, 0.0f);
        EXPECT_EQ (spectralFluxCosine (a.data(), state.data(), 16), 0.0f);
        EXPECT_NEAR (spectralFluxCosine (a.data(), state.data(), 16), 0.0, 1e-3);

        // Orthogonal successive spectra: the cosine is 0, the flux 1; DC does not count.
        Floats x (4, 0.0f), y (4, 0.0f);
        x[0] = 5, x[1] = 1, y[0] = 7, y[2] = 2;
        Floats s (4, 0.0f);
        spectralFluxCosine (x.data(), s.data(), 4);
        EXPECT_FLOAT_EQ (spectralFluxCosine (y.data(), s.data(), 4), 1.0f);
        EXPECT_FLOAT_EQ (s[0], 2.0f);

        // The log flux: a change against the running mean of the difference.
        Floats logState (16, 0.0f);
        spectralFluxLog (a.data(), logState.data(), 16);
        EXPECT_EQ (spectralFluxLog (a.data(), logState.data(), 16), 0.0f);
        Floats louder = a;

        for (auto& v : louder)
            v *= 3.0f;

        double difference = 1e-15;

        for (size_t i = 1; i < 16; ++i)
            difference += std::abs (louder[i] - a[i]);

        const double mean = logState[0] + (difference - logState[0]) * 0.25;
        EXPECT_NEAR (spectralFluxLog (louder.data(), logState.data(), 16), 1.44 * std::log (difference / mean), 1e-5);

        EXPECT_EQ (spectralFluxLog (a.data(), nullptr, 0), 0.0f);
        EXPECT_EQ (spectralFluxCosine (a.data(), nullptr, 0), 0.0f);
    }

    TEST (SpectralFeaturesTest, EnvelopeFollowerAttacksAndReleases)
    {
        Floats input (40, 0.0f), envelope (40);
        std::fill (input.begin(), input.begin() + 10, -2.0f);

        for (const auto mode : { magnitudeEnvelope, powerEnvelope, rmsEnvelope })
        {
            float state = 0.0f;
            envelopeFollower (input.data(), envelope.data(), &state, 40, 1.0f, 8.0f, mode);
            const double level = mode == magnitudeEnvelope ? 2.0 : 4.0;

            // An attack time of 1 jumps; the release decays by 7 / 8 per sample.
            for (int t = 0; t < 10; ++t)
                EXPECT_NEAR (envelope[size_t (t)], mode == rmsEnvelope ? 2.0 : level, 1e-6) << mode;

            for (int t = 10; t < 40; ++t)
            {
                const double power = level * std::pow (7.0 / 8.0, t - 9);
                EXPECT_NEAR (envelope[size_t (t)], mode == rmsEnvelope ? std::sqrt (power) : power, 1e-5) << mode << " " << t;
            }
        }
    }

    TEST (SpectralFeaturesTest, OnsetDetectorHoldsTheSlowEnvelope)
    {
        Floats input (30, 0.0f), onset (30);
        std::fill (input.begin() + 5, input.end(), 1.0f);
        float state[3] = {};
        onsetDetectionFunction (input.data(), onset.data(), state, 30, 1.0f, 100.0f, 4.0f, 0.01f);

        for (int t = 0; t < 5; ++t)
            EXPECT_EQ (onset[size_t (t)], 0.0f);

        // The step: the fast envelope jumps, the slow one moves by 1 / 100 of the gap.
        const double slow = 0.01 * (1 + 1e-15);
        EXPECT_NEAR (onset[5], 1.4 * (1 / (slow + 0.01) - 1), 1e-3);
        EXPECT_GT (onset[5], 1.0f);

        // Held on the fast envelope for four samples: onset 1.4 (1 / 1.01 - 1) < 0 gives 0.
        for (int t = 6; t < 10; ++t)
            EXPECT_EQ (onset[size_t (t)], 0.0f) << t;

        EXPECT_EQ (state[2], 0.0f);
    }
}
