/*
 * Checks the summary statistics functions in two ways: small hand-computed arrays pin exact values
 * and edge cases, and random arrays are compared with slower reference sums or a full sort. The
 * references accumulate in long double or double, so the tolerances mostly measure the error of
 * the float code under test. Each test is independent; directMean is the one helper, and its
 * result also centres the reference variance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "dsp_collection/statistics/SummaryStatistics.h"
#include "dsp_collection/RandomArrays.h"

namespace
{
    using namespace DspCollection;
    using Values = std::vector<float>;

    // Reference mean: adds in long double, so rounding stays far below the 1e-6 tolerance used
    // with it. An empty vector would divide 0 by 0, and the callers pass at least one value.
    long double directMean (const Values& x)
    {
        long double sum = 0;

        for (const float v : x)
            sum += v;

        return sum / static_cast<long double> (x.size());
    }

    TEST (SummaryStatisticsTest, MeansAndVariances)
    {
        const Values four { 1, 2, 3, 4 };
        EXPECT_EQ (mean (four.data(), 4), 2.5f);
        // The divisor is n - 1: the squared deviations from 2.5 add up to 5, and 5 / 3 =
        // 1.6666666. One value or none gives 0, while the mean of nothing is NaN.
        EXPECT_FLOAT_EQ (variance (four.data(), 4), 1.6666666f);
        EXPECT_EQ (variance (four.data(), 1), 0.0f);
        EXPECT_EQ (variance (four.data(), 0), 0.0f);
        EXPECT_EQ (variance (Values { 5, 5, 5 }.data(), 3), 0.0f);
        EXPECT_TRUE (std::isnan (mean (four.data(), 0)));

        const Values w { 1, 3 }, x { 2, 4 };
        // (1·2 + 3·4) / 4 = 3.5. Weights that sum to 0 fall back to the plain mean, (2 + 4) / 2 =
        // 3.
        EXPECT_EQ (weightedMean (w.data(), x.data(), 2), 3.5f);
        EXPECT_EQ (weightedMean (Values { 0, 0 }.data(), x.data(), 2), 3.0f);
        // The weighted squares about 3.5 sum to 3, and the divisor 4 - (1 + 9) / 4 = 1.5 gives 2.
        // With weights 0 and 2 that divisor would be 0, and the expected 2 is the plain variance
        // of 2 and 4.
        EXPECT_EQ (weightedVariance (w.data(), x.data(), 2), 2.0f);
        EXPECT_EQ (weightedVariance (Values { 0, 2 }.data(), x.data(), 2), 2.0f);
        EXPECT_FLOAT_EQ (meanAbsoluteDeviation (Values { 1, 2, 3 }.data(), 3, 2), 2.0f / 3.0f);

        // Lengths around the blocks of 16 and groups of 4, against long-double sums.
        for (const int n : { 1, 3, 4, 5, 16, 17, 33, 1000 })
        {
            const Values data = RandomArrays::randomFloats (n, static_cast<unsigned> (n));
            // The second argument differs from the one for data, so that weights and values are
            // not the same array.
            const Values weights = RandomArrays::randomFloats (n, static_cast<unsigned> (n + 1));
            const long double m = directMean (data);
            long double squares = 0, sw = 0, swx = 0, deviations = 0;

            for (int i = 0; i < n; ++i)
            {
                // The absolute weight matches positiveWeights below; mixed signs could bring the
                // sum of weights near 0 and make the quotient ill-conditioned.
                const long double v = data[static_cast<size_t> (i)], wi = std::fabs (weights[static_cast<size_t> (i)]);
                squares += (v - m) * (v - m);
                sw += wi;
                swx += wi * v;
                deviations += std::fabs (v - 0.25L);
            }

            Values positiveWeights (weights);

            for (auto& v : positiveWeights)
                v = std::fabs (v);

            EXPECT_NEAR (mean (data.data(), n), static_cast<double> (m), 1e-6) << n;
            EXPECT_NEAR (weightedMean (positiveWeights.data(), data.data(), n), static_cast<double> (swx / sw), 1e-6) << n;
            EXPECT_NEAR (meanAbsoluteDeviation (data.data(), n, 0.25f), static_cast<double> (deviations / n), 1e-6) << n;

            // The reference divides by n - 1, which is 0 for n = 1; that length is pinned by the
            // exact check above.
            if (n > 1)
            {
                EXPECT_NEAR (variance (data.data(), n), static_cast<double> (squares / (n - 1)), 1e-6) << n;
            }
        }

        // Equal weights give the plain variance.
        const Values data = RandomArrays::randomFloats (37, 8);
        // With 37 unit weights the divisor becomes 37 - 37 / 37 = 36, the n - 1 of the plain
        // variance.
        const Values ones (37, 1.0f);
        EXPECT_NEAR (weightedVariance (ones.data(), data.data(), 37), variance (data.data(), 37), 1e-6);
    }

    TEST (SummaryStatisticsTest, OrderStatistics)
    {
        Values data { 3, 1, 2 };
        EXPECT_EQ (median (data.data(), 3), 2.0f);
        // median must work on a copy: the caller's order has to survive the call.
        EXPECT_EQ (data, (Values { 3, 1, 2 }));
        EXPECT_EQ (median (Values { 4, 1, 3, 2 }.data(), 4), 2.5f);
        EXPECT_EQ (median (Values { 7 }.data(), 1), 7.0f);
        // The median is 3, the distances 2, 1, 0, 1, 97 have median 1, and no scaling toward a
        // standard deviation is applied.
        EXPECT_EQ (medianAbsoluteDeviation (Values { 1, 2, 3, 4, 100 }.data(), 5), 1.0f);

        const Values four { 1, 2, 3, 4 };
        struct Case { float p, expected; };

        // The position is 4p - 0.5, clamped to 0..3: p = 0.25 gives 0.5, halfway between 1 and 2,
        // while p = 0.1 gives -0.1 and so the smallest value.
        for (const auto& c : { Case { 0.5f, 2.5f }, Case { 0.25f, 1.5f }, Case { 0.1f, 1 }, Case { 0.9f, 4 },
                               Case { 0.375f, 2 }, Case { 0, 1 }, Case { 1, 4 } })
            EXPECT_FLOAT_EQ (quantile (four.data(), c.p, 4), c.expected) << c.p;

        // Empty input and a NaN probability give NaN without reading.
        EXPECT_TRUE (std::isnan (median (nullptr, 0)));
        EXPECT_TRUE (std::isnan (medianAbsoluteDeviation (nullptr, 0)));
        EXPECT_TRUE (std::isnan (quantile (nullptr, 0.5f, 0)));
        EXPECT_TRUE (std::isnan (quantile (four.data(), NAN, 4)));

        // Against a full sort of random data of both parities.
        for (const int n : { 2, 5, 64, 101 })
        {
            const Values random = RandomArrays::randomFloats (n, static_cast<unsigned> (200 + n));
            Values sorted (random);
            std::sort (sorted.begin(), sorted.end());
            const auto at = [&sorted] (int i) { return sorted[static_cast<size_t> (i)]; };
            // For even n the two middle values are averaged, such as indices 31 and 32 for n = 64.
            const float expectedMedian = n % 2 != 0 ? at (n / 2) : (at (n / 2) + at (n / 2 - 1)) * 0.5f;
            EXPECT_EQ (median (random.data(), n), expectedMedian);

            for (const float p : { 0.2f, 0.5f, 0.77f })
            {
                const double position = n * static_cast<double> (p) - 0.5;
                const double clamped = std::clamp (position, 0.0, n - 1.0);
                // Stopping k at n - 2 keeps at (k + 1) inside the array. For n = 2 and p = 0.77
                // the position clamps to 1, so k = 0 with fraction 1 yields the last value.
                const int k = std::min (static_cast<int> (clamped), n - 2);
                const double expected = at (k) + (at (k + 1) - at (k)) * (clamped - k);
                EXPECT_NEAR (quantile (random.data(), p, n), expected, 1e-6) << n << " " << p;
            }
        }
    }

    TEST (SummaryStatisticsTest, GeometricAndHarmonicMeans)
    {
        EXPECT_NEAR (geometricMean (Values { 1, 4 }.data(), 2), 2.0f, 2e-7f);
        EXPECT_NEAR (geometricMean (Values { 2, 8, 4 }.data(), 3), 4.0f, 4e-7f);

        // One zero or negative element anywhere makes the result 0, even when the product of the
        // others is positive.
        for (const Values& bad : { Values { 1, 0, 3 }, Values { 1, -2, 3 }, Values { 2, 3, -1 } })
            EXPECT_EQ (geometricMean (bad.data(), 3), 0.0f);

        // The running products are renormalised long before they overflow (or underflow).
        for (const float value : { 1e30f, 1e-30f, 3e38f })
        {
            // Two factors of 1e30 already exceed the float range, and eleven exceed that of
            // double. The odd length also leaves one value over after groups of four.
            const Values same (1001, value);
            EXPECT_NEAR (geometricMean (same.data(), 1001), value, 1e-5f * value) << value;
        }

        const Values random = RandomArrays::randomFloats (500, 11);
        Values positive (random);
        long double logs = 0;

        for (auto& v : positive)
        {
            // The offset keeps each value above 0; a zero would force the result to 0 and the
            // reference logarithm to minus infinity.
            v = std::fabs (v) * 100 + 0.01f;
            logs += std::log (static_cast<long double> (v));
        }

        EXPECT_NEAR (geometricMean (positive.data(), 500), static_cast<double> (std::exp (logs / 500)), 1e-5 * std::exp (static_cast<double> (logs / 500)));
        EXPECT_TRUE (std::isnan (geometricMean (nullptr, 0)));
        EXPECT_TRUE (std::isnan (geometricMean (nullptr, -3)));

        // 3 / (1 + 0.5 + 0.25) = 1.7142857.
        EXPECT_FLOAT_EQ (harmonicMean (Values { 1, 2, 4 }.data(), 3), 1.7142857f);

        // NaN gives 0 here rather than NaN, and so does 1e-39, a subnormal whose reciprocal
        // overflows float.
        for (const float bad : { 0.0f, -1.0f, NAN, 1e-39f })
            EXPECT_EQ (harmonicMean (Values { 1, bad, 4 }.data(), 3), 0.0f) << bad;
    }
}
