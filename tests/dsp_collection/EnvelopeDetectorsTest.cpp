/*
 * Checks an envelope follower and an onset detector on simple step signals whose responses can be
 * written in closed form. Both carry their state in memory owned by the caller, which has to be
 * zeroed before an independent run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp_collection/analysis/EnvelopeDetectors.h"

namespace
{
    using namespace DspCollection;
    using Floats = std::vector<float>;

    TEST (EnvelopeDetectorsTest, EnvelopeFollowerAttacksAndReleases)
    {
        Floats input (40, 0.0f), envelope (40);
        // Ten samples of -2 followed by thirty zeros: the negative level shows that the sign is
        // dropped.
        std::fill (input.begin(), input.begin() + 10, -2.0f);

        for (const auto mode : { magnitudeEnvelope, powerEnvelope, rmsEnvelope })
        {
            float state = 0.0f;
            envelopeFollower (input.data(), envelope.data(), &state, 40, 1.0f, 8.0f, mode);
            // The RMS mode smooths the square, 4, and takes the root only for the output.
            const double level = mode == magnitudeEnvelope ? 2.0 : 4.0;

            // An attack time of 1 jumps; the release decays by 7 / 8 per sample.
            for (int t = 0; t < 10; ++t)
                EXPECT_NEAR (envelope[size_t (t)], mode == rmsEnvelope ? 2.0 : level, 1e-6) << mode;

            for (int t = 10; t < 40; ++t)
            {
                // Sample 10 is the first zero and has already decayed once, hence t - 9: magnitude
                // 2 * 7 / 8 = 1.75, RMS sqrt (3.5) = 1.871.
                const double power = level * std::pow (7.0 / 8.0, t - 9);
                EXPECT_NEAR (envelope[size_t (t)], mode == rmsEnvelope ? std::sqrt (power) : power, 1e-5) << mode << " " << t;
            }
        }
    }

    TEST (EnvelopeDetectorsTest, OnsetDetectorHoldsTheSlowEnvelope)
    {
        Floats input (30, 0.0f), onset (30);
        std::fill (input.begin() + 5, input.end(), 1.0f);
        float state[3] = {};
        onsetDetectionFunction (input.data(), onset.data(), state, 30, 1.0f, 100.0f, 4.0f, 0.01f);

        // In silence the ratio is 0 / 0.01, and 0 - 1 is negative, so the output is cut to 0.
        for (int t = 0; t < 5; ++t)
            EXPECT_EQ (onset[size_t (t)], 0.0f);

        // The step: the fast envelope jumps, the slow one moves by 1 / 100 of the gap.
        const double slow = 0.01 * (1 + 1e-15);
        // The slow envelope is 0.01 after one sample, giving 1.4 * (1 / 0.02 - 1) = 68.6.
        EXPECT_NEAR (onset[5], 1.4 * (1 / (slow + 0.01) - 1), 1e-3);
        EXPECT_GT (onset[5], 1.0f);

        // Held on the fast envelope for four samples: onset 1.4 (1 / 1.01 - 1) < 0 gives 0.
        for (int t = 6; t < 10; ++t)
            EXPECT_EQ (onset[size_t (t)], 0.0f) << t;

        EXPECT_EQ (state[2], 0.0f);
    }
}
