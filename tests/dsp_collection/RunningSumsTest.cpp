/*
 * Checks three in-place operations on float arrays: running sum, derivative and running integral.
 * The last two treat the array as samples of a function over the unit interval, both ends
 * included, so the spacing is 1 / (n - 1) and results don't come out per sample. A cubic with
 * known slope and area serves as the reference, joined by lines, constants and single-element
 * arrays.
 */
#include <gtest/gtest.h>

#include <vector>

#include "dsp_collection/arrays/RunningSums.h"

namespace
{
    using namespace DspCollection;

    /** f (t) = 2 - t + 3 t^2 - 4 t^3 on the unit interval, its derivative and integral. */
    double cubic (double t) { return 2 - t + 3 * t * t - 4 * t * t * t; }
    double cubicSlope (double t) { return -1 + 6 * t - 12 * t * t; }
    // This antiderivative is zero at t = 0, matching a running integral that starts from 0.
    double cubicArea (double t) { return 2 * t - t * t / 2 + t * t * t - t * t * t * t; }

    // Needs n of at least 2, since the spacing divides by n - 1.
    std::vector<float> sampled (int n, double (*f) (double), double shift = 0)
    {
        std::vector<float> x (static_cast<size_t> (n));

        for (int i = 0; i < n; ++i)
            x[size_t (i)] = float (f (double (i) / (n - 1) + shift));

        return x;
    }

    TEST (RunningSumsTest, CumulativeSumRunsInDouble)
    {
        std::vector<float> x { 1, 2, 3, 4.5f };
        vectorCumulativeSum (x.data(), 4);
        EXPECT_EQ (x, (std::vector<float> { 1, 3, 6, 10.5f }));

        // 2^24 followed by ones: a float running total would stop growing.
        std::vector<float> big { 16777216.0f, 1, 1, 1, 1 };
        vectorCumulativeSum (big.data(), 5);
        // Above 2^24 floats are 2 apart, so 2^24 + 1 and 2^24 + 3 can't be stored exactly, but the
        // final 2^24 + 4 can. Hence only the last element is compared.
        EXPECT_EQ (big[4], 16777220.0f);
    }

    TEST (RunningSumsTest, DerivativeIsExactForLinesAndConvergesForCubics)
    {
        // The lengths below 5 have no interior point with two neighbours on each side, so they
        // exercise the end formulas alone. The line rises by 4 over the whole array, which makes
        // the slope 4 at every length.
        for (int n = 2; n <= 9; ++n)
        {
            std::vector<float> line (static_cast<size_t> (n));

            for (int i = 0; i < n; ++i)
                line[size_t (i)] = 1.5f + 4.0f * float (i) / float (n - 1);

            vectorDerivative (line.data(), n);

            for (int i = 0; i < n; ++i)
                EXPECT_NEAR (line[size_t (i)], 4.0, 2e-5) << n << " " << i;
        }

        // The interior fourth-order difference is exact on a cubic; the ends are second order.
        const int n = 21;
        auto x = sampled (n, cubic);
        vectorDerivative (x.data(), n);
        const double h = 1.0 / (n - 1);

        for (int i = 2; i <= n - 3; ++i)
            EXPECT_NEAR (x[size_t (i)], cubicSlope (i * h), 1e-4) << i;

        // The bound follows the square of the spacing: with h = 0.05 it is 0.075.
        for (const int i : { 0, 1, n - 2, n - 1 })
            EXPECT_NEAR (x[size_t (i)], cubicSlope (i * h), 30 * h * h) << i;

        // One sample has no neighbour to difference against, and its slope is defined as 0.
        std::vector<float> one { 5 };
        vectorDerivative (one.data(), 1);
        EXPECT_EQ (one[0], 0.0f);
    }

    TEST (RunningSumsTest, IntegralRulesAgainstTheirClosedForms)
    {
        const int n = 11;
        const double h = 1.0 / (n - 1);

        // The four-point rule integrates a cubic exactly given its outside neighbours.
        auto x = sampled (n, cubic);
        // The last two arguments are the samples just outside the array, at -h and 1 + h, which
        // the first and last intervals need. Wrong values there would spoil the exactness.
        vectorCumulativeIntegral (x.data(), n, true, float (cubic (-h)), float (cubic (1 + h)));

        for (int i = 0; i < n; ++i)
            EXPECT_NEAR (x[size_t (i)], cubicArea (i * h), 2e-6) << i;

        // The trapezoidal rule errs by -(h^2/12) (f'(t) - f'(0)) on a smooth f.
        x = sampled (n, cubic);
        vectorCumulativeIntegral (x.data(), n, false, 0, 0);

        // At t = 1 the slope has gone from -1 to -7, so with h = 0.1 the rule gives 1.5 - 0.005 =
        // 1.495. The tolerance is far below that shift, so the test can tell the trapezoidal rule
        // from the cubic one.
        for (int i = 0; i < n; ++i)
            EXPECT_NEAR (x[size_t (i)], cubicArea (i * h) + h * h / 12 * (cubicSlope (i * h) - cubicSlope (0)), 2e-4) << i;

        for (const bool cubicRule : { false, true })
        {
            std::vector<float> constant (7, 3.0f);
            vectorCumulativeIntegral (constant.data(), 7, cubicRule, 3.0f, 3.0f);

            // Seven samples span six intervals, so the integral climbs from 0 to 3 and not to 3.5.
            for (int i = 0; i < 7; ++i)
                EXPECT_NEAR (constant[size_t (i)], 3.0 * i / 6, 1e-6);
        }

        std::vector<float> one { 5 };
        vectorCumulativeIntegral (one.data(), 1, true, 1, 1);
        EXPECT_EQ (one[0], 0.0f);
    }
}
