/*
 * Checks the functions that reduce a float array to one number or one index, along with the
 * normalizing that builds on them. Small integer data gives results that can be compared exactly,
 * while long random arrays are held against long-double sums within a tolerance. The remaining
 * tests fix the edge rules callers depend on: empty counts, arrays too small to scale, ties and
 * NaNs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "dsp_collection/RandomArrays.h"
#include "dsp_collection/arrays/Reductions.h"

namespace
{
    using namespace DspCollection;

    using RandomArrays::randomFloats;

    const float reductionsNan = std::numeric_limits<float>::quiet_NaN();

    TEST (ReductionsTest, EnergyOfAnIntegerPatternIsExact)
    {
        std::vector<float> x (37);

        // The values cycle through -3 to 3, whose squares add up to 28. Five cycles give 140 and
        // the last two values add 9 + 4, which makes 153. Integers this small are exact in float,
        // so the order of summing can't change the result.
        for (int i = 0; i < 37; ++i)
            x[size_t (i)] = float (i % 7 - 3);

        EXPECT_EQ (vectorEnergy (x.data(), 37), 153.0f);
        EXPECT_EQ (vectorNorm (x.data(), 37), std::sqrt (153.0f));
        EXPECT_EQ (vectorMeanSquare (x.data(), 37), 153.0f / 37.0f);
        EXPECT_EQ (vectorRms (x.data(), 37), std::sqrt (153.0f / 37.0f));
        EXPECT_EQ (vectorSum (x.data(), 37), -5.0f);   // five whole cycles sum to 0, then -3 and -2
    }

    TEST (ReductionsTest, LongSumsStayCloseToTheExactSum)
    {
        // A running float sum of 100000 values drifts by ~1e-4 of the total; the blocked sums
        // must stay within a few float roundings of the long-double result.
        const int n = 100003;
        // The odd length leaves samples over after any even-sized block, so the tail handling is
        // summed too.
        const auto x = randomFloats (n, 7);
        const auto y = randomFloats (n, 8);
        long double sum = 0, energy = 0, dot = 0, distance = 0;

        for (size_t i = 0; i < x.size(); ++i)
        {
            sum += x[i];
            energy += (long double) x[i] * x[i];
            dot += (long double) x[i] * y[i];
            distance += ((long double) x[i] - y[i]) * ((long double) x[i] - y[i]);
        }

        // Signed terms can cancel, so the bounds for the sum and the dot product are scaled by the
        // root of the energy and not by the result, which may be near zero. Energy and distance
        // add only squares and can use a relative bound.
        EXPECT_NEAR (vectorSum (x.data(), n), double (sum), 1e-5 * std::sqrt (double (energy)));
        EXPECT_NEAR (vectorEnergy (x.data(), n), double (energy), 1e-6 * double (energy));
        EXPECT_NEAR (vectorDot (x.data(), y.data(), n), double (dot), 1e-5 * std::sqrt (double (energy)));
        EXPECT_NEAR (vectorDistanceSquared (x.data(), y.data(), n), double (distance), 1e-3 * double (distance));

        // A zero or negative count gives 0 even though the pointers are valid.
        for (const int empty : { 0, -1 })
        {
            EXPECT_EQ (vectorSum (x.data(), empty), 0.0f);
            EXPECT_EQ (vectorEnergy (x.data(), empty), 0.0f);
            EXPECT_EQ (vectorDot (x.data(), y.data(), empty), 0.0f);
        }
    }

    TEST (ReductionsTest, NormalizeScalesToUnitNormOrLeavesTinyArraysAlone)
    {
        std::vector<float> x { 3, 4 };
        // The return value is the factor applied: the norm of { 3, 4 } is 5, so 1 / 5 = 0.2.
        EXPECT_EQ (vectorNormalize (x.data(), 2), 0.2f);
        EXPECT_EQ (x, (std::vector<float> { 3 * 0.2f, 4 * 0.2f }));
        EXPECT_NEAR (x[0], 0.6, 1e-7);
        EXPECT_NEAR (x[1], 0.8, 1e-7);

        // 1e-30 squared underflows to zero in float, so its energy looks like that of silence. A
        // factor of 1 tells the caller that nothing was scaled.
        for (const float fill : { 0.0f, 1e-30f, reductionsNan })
        {
            std::vector<float> small (4, fill);
            EXPECT_EQ (vectorNormalize (small.data(), 4), 1.0f);
            EXPECT_EQ (std::isnan (small[0]), std::isnan (fill));
            // NaN never equals itself, so the whole-array comparison is only usable for the other
            // fills.
            EXPECT_TRUE (std::isnan (fill) || small == std::vector<float> (4, fill));
        }
    }

    TEST (ReductionsTest, IndexSearchesPickTheFirstBestAndNeverANaN)
    {
        struct Case { std::vector<float> x; float target; int max, min, farthest, nearest; };
        // Each row gives the array, the target and the expected indices; equal candidates go to
        // the lowest index. In { 4, 0, 2, 6 } with target 3 the distances are 1, 3, 1, 3, so the
        // farthest is 1 and the nearest 0. A NaN further in is passed over, but one at index 0
        // leaves all four results at 0.
        const Case cases[] = {
            { { 1, 5, 5, 2 }, 3, 1, 0, 0, 3 },
            { { 5, 1, 5 }, 3, 0, 1, 0, 0 },
            { { 7, 7, 7 }, 7, 0, 0, 0, 0 },
            { { 2, 4, 2, 4 }, 3, 1, 0, 0, 0 },
            { { 4, 0, 2, 6 }, 3, 3, 1, 1, 0 },
            { { 1, reductionsNan, 9, -9 }, 0, 2, 3, 2, 0 },
            { { reductionsNan, 9, -9 }, 0, 0, 0, 0, 0 },
            { { 42 }, 0, 0, 0, 0, 0 },
        };

        for (const auto& c : cases)
        {
            const int n = int (c.x.size());
            EXPECT_EQ (vectorArgMax (c.x.data(), n), c.max);
            EXPECT_EQ (vectorArgMin (c.x.data(), n), c.min);
            EXPECT_EQ (vectorArgFarthest (c.x.data(), c.target, n), c.farthest);
            EXPECT_EQ (vectorArgNearest (c.x.data(), c.target, n), c.nearest);
        }

        // An empty array also answers 0, so the index alone doesn't show that an element exists;
        // the caller has to check the count.
        EXPECT_EQ (vectorArgMax (nullptr, 0), 0);
        EXPECT_EQ (vectorArgMin (nullptr, -5), 0);
    }
}
