/*
 * Compares two partial synthesisers with phase formulas evaluated in double precision. Both add a
 * cosine to the buffer they are given: one follows a cubic phase fixed by frequency and phase at
 * both ends, the other a linear frequency sweep that returns its end phase. Frequencies are in
 * cycles per sample, and phases are compared modulo 2 pi.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp_collection/analysis/PartialSynthesis.h"
#include "dsp_collection/ReferenceConstants.h"

namespace
{
    using ReferenceConstants::pi;
    using namespace DspCollection;
    using Floats = std::vector<float>;

    TEST (PartialSynthesisTest, CubicPhaseMeetsBothEnds)
    {
        const int N = 200;

        // Equal frequencies and a matching end phase: a plain sinusoid.
        Floats plain (N, 0.0f);
        const float f = 0.03f, phi0 = 0.5f;
        EXPECT_EQ (synthesiseCubicPhasePartial (plain.data(), N, f, f, 0.7f, 0.7f, phi0, phi0 + float (2 * pi) * f * N), N);

        for (int t = 0; t < N; ++t)
            EXPECT_NEAR (plain[size_t (t)], 0.7 * std::cos (phi0 + 2 * pi * f * t), 2e-4) << t;

        // Different frequencies and phases: the cubic through both ends, with the amplitude ramp.
        const double f0 = 0.02, f1 = 0.035, p0 = 1.0, p1 = -2.0;
        // Starting from 1 rather than 0 shows that the partial is added to the buffer and does not
        // replace it.
        Floats y (N, 1.0f);
        synthesiseCubicPhasePartial (y.data(), N, float (f0), float (f1), 1.0f, 0.0f, float (p0), float (p1));
        const double linear = pi * (f0 + f1) * N + (p0 - p1);
        // Chooses the whole number of turns nearest to the phase advance at the mean frequency.
        // Here linear = 11 pi + 3 = 37.558, or 5.98 turns, so M = 6 and the cubic need only make
        // up 0.142 radians.
        const double M = std::floor (linear / (2 * pi) + 0.5);
        const double o = (2 * pi * M - linear) / (double (N) * N);
        const double alpha = pi * (f1 - f0) / N + 3 * o, beta = -2 * o / N;
        const auto theta = [&] (double t) { return p0 + 2 * pi * f0 * t + alpha * t * t + beta * t * t * t; };

        // These two checks confirm the reference cubic itself, end phase and end frequency, before
        // the samples are held against it.
        EXPECT_NEAR (std::remainder (theta (N) - p1, 2 * pi), 0.0, 1e-9);
        EXPECT_NEAR ((theta (N + 1e-4) - theta (N - 1e-4)) / 2e-4, 2 * pi * f1, 1e-6);

        for (int t = 0; t < N; ++t)
            EXPECT_NEAR (y[size_t (t)], 1.0 + (1.0 - double (t) / N) * std::cos (theta (t)), 2e-3) << t;

        Floats untouched (3, 0.0f);
        EXPECT_EQ (synthesiseCubicPhasePartial (untouched.data(), 0, 0.1f, 0.1f, 1, 1, 0, 0), 0);
        EXPECT_EQ (untouched, Floats (3, 0.0f));
    }

    TEST (PartialSynthesisTest, LinearSweepAndItsEndPhase)
    {
        const int N = 300;
        const double f0 = 0.01, f1 = 0.04, p0 = -0.3;
        Floats y (N, 0.0f);
        const float end = synthesiseLinearSweepPartial (y.data(), N, float (f0), float (f1), 0.5f, 0.5f, float (p0));
        // Phase gained per sample squared: the frequency rises from f0 to f1 over N samples.
        const double s = 2 * pi * (f1 - f0) / N;

        for (int t = 0; t < N; ++t)
            EXPECT_NEAR (y[size_t (t)], 0.5 * std::cos (p0 + 2 * pi * f0 * t + s * t * t / 2), 2e-4) << t;

        const double endPhase = p0 + 2 * pi * f0 * N + s * double (N) * N / 2;
        // The returned phase is wrapped to [-pi, pi). Here 15 pi - 0.3 = 46.82 loses seven turns
        // and becomes about 2.84.
        EXPECT_GE (end, -float (pi));
        EXPECT_LT (end, float (pi));
        EXPECT_NEAR (std::remainder (end - endPhase, 2 * pi), 0.0, 1e-4);

        // No samples: nothing added, the start phase wrapped.
        Floats none (2, 0.0f);
        EXPECT_NEAR (synthesiseLinearSweepPartial (none.data(), 0, 0.1f, 0.2f, 1, 1, 4.0f), 4.0 - 2 * pi, 1e-5);
        EXPECT_EQ (none, Floats (2, 0.0f));
    }
}
