/*
 * Checks the block oscillators against closed forms computed in double. Frequencies are in cycles
 * per block, spread over n - 1 steps so that the last sample reaches the full count, and phases
 * are in cycles, with 1 a full turn. The fill functions return the phase at the end of the block
 * reduced to its fractional part, which the tests check along with the samples.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp_collection/generators/BlockOscillators.h"

namespace
{
    using namespace DspCollection;

    constexpr double twoPi = 2 * M_PI;

    TEST (BlockOscillatorsTest, SineAndPhasorFollowTheirPhaseLines)
    {
        for (const bool centred : { false, true })
        {
            SCOPED_TRACE (centred);
            const int n = 8;
            const float cycles = 2, phase = 0.25f;
            std::vector<float> sine (n), pairs (2 * n);
            EXPECT_FLOAT_EQ (fillSine (sine.data(), n, cycles, phase, centred), 0.25f);
            EXPECT_FLOAT_EQ (fillComplexExponential (pairs.data(), n, cycles, phase, centred), 0.25f);
            // Centring moves the start back by half the cycles, so the given phase is reached
            // mid-block: the line runs from -0.75 to 1.25 instead of 0.25 to 2.25. Both ends have
            // the fraction 0.25, hence the same return value.
            const double start = centred ? phase - cycles / 2 : phase;

            for (int i = 0; i < n; ++i)
            {
                const double angle = twoPi * (start + cycles * i / double (n - 1));
                EXPECT_NEAR (sine[size_t (i)], std::sin (angle), 1e-6);
                EXPECT_NEAR (pairs[size_t (2 * i)], std::cos (angle), 1e-6);
                EXPECT_NEAR (pairs[size_t (2 * i + 1)], std::sin (angle), 1e-6);
            }
        }

        // A long block: the rotation recurrence stays on the unit circle closely enough.
        std::vector<float> longSine (100000);
        fillSine (longSine.data(), 100000, 1234.5f, 0.1f, false);
        // The last sample is where an error built up over 100000 steps would show.
        EXPECT_NEAR (longSine.back(), std::sin (twoPi * (0.1 + 1234.5)), 1e-6);

        std::vector<float> single (2, 9.0f);
        // A single sample makes n - 1 zero, so no step can be derived from it; the block must hold
        // just the start phase.
        fillComplexExponential (single.data(), 1, 3, 0.125f, false);
        EXPECT_NEAR (single[0], std::cos (twoPi * 0.125), 1e-7);
        EXPECT_NEAR (single[1], std::sin (twoPi * 0.125), 1e-7);
    }

    TEST (BlockOscillatorsTest, ChirpsSweepBetweenTheirFrequencies)
    {
        const int n = 257;
        const float f0 = 3, f1 = 40, phase = 0.2f;
        std::vector<float> linear (n), exponential (n);
        const float linearEnd = fillLinearChirp (linear.data(), n, f0, f1, phase);
        const float exponentialEnd = fillExponentialChirp (exponential.data(), n, f0, f1, phase);
        const double l = std::log (double (f1) / f0);

        for (int k = 0; k < n; ++k)
        {
            const double t = k / double (n - 1);
            // Frequency f0 + (f1 - f0) t integrates to f0 t + (f1 - f0) t^2 / 2.
            EXPECT_NEAR (linear[size_t (k)], std::sin (twoPi * (phase + f0 * t + (f1 - f0) * t * t / 2)), 2e-5) << k;
            // Frequency f0 e^(l t) across the block: the phase is its integral.
            EXPECT_NEAR (exponential[size_t (k)], std::sin (twoPi * (phase + f0 * (std::exp (l * t) - 1) / l)), 2e-5) << k;
        }

        // At t = 1, e^l is f1 / f0, so the integral f0 (e^l - 1) / l shrinks to (f1 - f0) / l.
        const double ending = phase + (f1 - f0) / l;
        // A linear sweep covers its mean frequency, (3 + 40) / 2 = 21.5 cycles, so the end phase
        // 21.7 wraps to 0.7.
        EXPECT_NEAR (linearEnd, std::fmod (phase + (f0 + f1) / 2.0, 1.0), 1e-6);
        EXPECT_NEAR (exponentialEnd, ending - std::floor (ending), 1e-5);

        std::vector<float> nine (9);
        // 3 / ln 4 is about 2.164, so the phase ends at 2.464 and taking off two whole cycles
        // leaves 0.464.
        EXPECT_NEAR (fillExponentialChirp (nine.data(), 9, 1, 4, 0.3f), 0.3 + 3 / std::log (4.0) - 2, 1e-5);

        // Equal frequencies: the linear chirp is the sine.
        std::vector<float> sine (n);
        fillSine (sine.data(), n, f0, phase, false);
        fillLinearChirp (linear.data(), n, f0, f0, phase);

        for (int k = 0; k < n; ++k)
            EXPECT_NEAR (linear[size_t (k)], sine[size_t (k)], 1e-6);

        // An empty block needs no buffer and still returns its phase wrapped, 2.75 to 0.75.
        EXPECT_FLOAT_EQ (fillExponentialChirp (nullptr, 0, 1, 2, 2.75f), 0.75f);
    }

    TEST (BlockOscillatorsTest, SkewedTriangleRisesForItsFraction)
    {
        std::vector<float> p (17);
        EXPECT_EQ (fillSkewedTriangle (p.data(), 17, 2, 0.25f, 0, false), 0.0f);
        // 17 samples over 2 cycles give 8 steps per cycle. A rise fraction of 0.25 takes 2 of
        // them, from -1 through 0 to 1, and the fall takes 6 steps of 1/3. Phase 0 is the middle
        // of the rise, so the table starts at 0.
        const double cycle[] = { 0, 1, 2 / 3.0, 1 / 3.0, 0, -1 / 3.0, -2 / 3.0, -1 };

        for (int i = 0; i < 17; ++i)
            EXPECT_NEAR (p[size_t (i)], cycle[i % 8], 1e-6) << i;

        // Symmetric, against the closed form of a triangle at any phase.
        std::vector<float> symmetric (40);
        const float end = fillSkewedTriangle (symmetric.data(), 40, 3, 0.5f, 0.1f, true);

        for (int i = 0; i < 40; ++i)
        {
            double u = -1.4 + 3.0 * i / 39 + 0.25;   // phase, shifted so the rise is centred on 0
            // floor also brings negative phases into [0, 1); fmod would keep their sign.
            u -= std::floor (u);
            const double expected = u < 0.5 ? 4 * u - 1 : 3 - 4 * u;
            EXPECT_NEAR (symmetric[size_t (i)], expected, 2e-6) << i;
        }

        // The centred block starts at 0.1 - 1.5 = -1.4 and ends 3 cycles later at 1.6, which wraps
        // to 0.6.
        EXPECT_NEAR (end, 0.6, 1e-6);
    }
}
