/*
 * Checks fills that write a linear ramp, a geometric ramp or an exponential curve between two end
 * values. With two or more samples the first is the start and the last the end, so n samples span
 * n - 1 steps. A single sample takes the middle of the curve instead. The geometric ramp needs
 * ends of the same sign and otherwise writes zeros.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp_collection/generators/Ramps.h"

namespace
{
    using namespace DspCollection;

    // The array is pre-filled with -99 and holds at least one element, so a call with n of 0 or
    // below can be checked for having written nothing.
    std::vector<float> ramp (void (*fill) (float*, int, float, float), int n, float a, float b)
    {
        std::vector<float> p (size_t (std::max (n, 1)), -99.0f);
        fill (p.data(), n, a, b);
        return p;
    }

    TEST (RampsTest, LinearAndGeometricRampsHitTheirClosedForms)
    {
        EXPECT_EQ (ramp (fillLinearRamp, 1, 0, 1), (std::vector<float> { 0.5f }));
        EXPECT_EQ (ramp (fillLinearRamp, 5, 0, 1), (std::vector<float> { 0, 0.25f, 0.5f, 0.75f, 1 }));

        const auto long_ = ramp (fillLinearRamp, 1001, -3, 7);

        for (int i = 0; i <= 1000; ++i)
            EXPECT_NEAR (long_[size_t (i)], -3.0 + 10.0 * i / 1000, 1e-6);

        struct Case { int n; float a, b; std::vector<float> expected; };
        // 1 to 8 in three steps has the ratio 8^(1/3) = 2. A single sample is the geometric mean,
        // sqrt (2 * 8) = 4, with the sign of the ends. Ends of opposite sign, a zero start or a
        // NaN start give zeros.
        const Case geometric[] = {
            { 4, 1, 8, { 1, 2, 4, 8 } },
            { 4, -1, -8, { -1, -2, -4, -8 } },
            { 3, -1, 8, { 0, 0, 0 } },
            { 3, 0, 8, { 0, 0, 0 } },
            { 3, NAN, 8, { 0, 0, 0 } },
            { 1, 2, 8, { 4 } },
            { 1, -2, -8, { -4 } },
        };

        for (const auto& c : geometric)
        {
            const auto p = ramp (fillGeometricRamp, c.n, c.a, c.b);

            for (size_t i = 0; i < c.expected.size(); ++i)
                EXPECT_FLOAT_EQ (p[i], c.expected[i]) << c.n << " " << c.a << " " << c.b << " at " << i;
        }

        const auto powers = ramp (fillGeometricRamp, 50, 0.001f, 1000.0f);

        // The values span six decades, so the error is measured as a ratio.
        for (int i = 0; i < 50; ++i)
            EXPECT_NEAR (powers[size_t (i)] / (0.001 * std::pow (1e6, i / 49.0)), 1.0, 1e-6);

        EXPECT_EQ (ramp (fillLinearRamp, 0, 1, 2)[0], -99.0f);
        EXPECT_EQ (ramp (fillGeometricRamp, -1, 1, 2)[0], -99.0f);
    }

    TEST (RampsTest, ExponentialSegmentFollowsItsCurveAndItsLimits)
    {
        for (const float c : { 0.05f, 0.3f, 2.0f })
        {
            std::vector<float> p (33);
            fillExponentialSegment (p.data(), 33, -1.0f, 3.0f, c);

            for (int i = 0; i < 33; ++i)
            {
                const double t = i / 32.0;
                // Dividing by the curve's value at t = 1 makes it end exactly at 3; c is the time
                // constant as a fraction of the segment.
                const double expected = -1 + 4 * (1 - std::exp (-t / c)) / (1 - std::exp (-1 / double (c)));
                EXPECT_NEAR (p[size_t (i)], expected, 2e-6) << c << " " << i;
            }
        }

        // A time constant of zero or below means a jump right after the first sample.
        for (const float c : { 0.0f, -1.0f })
        {
            std::vector<float> jump (4);
            fillExponentialSegment (jump.data(), 4, 1, 5, c);
            EXPECT_EQ (jump, (std::vector<float> { 1, 5, 5, 5 }));
        }

        // One sample is the curve at t = 0.5. For c = 1 the fraction (1 - e^-0.5) / (1 - e^-1)
        // reduces to 1 / (1 + e^-0.5); for c = 0.03 it rounds to the end value.
        std::vector<float> one (1);
        fillExponentialSegment (one.data(), 1, 1, 5, 0.03f);
        EXPECT_EQ (one[0], 5.0f);
        fillExponentialSegment (one.data(), 1, 1, 5, 1.0f);
        EXPECT_FLOAT_EQ (one[0], float (1 + 4 / (1 + std::exp (-0.5))));

        // A huge c must give the straight line. Evaluated directly in float, 1 - exp (-1e-9) would
        // be 0 and the quotient 0 / 0.
        std::vector<float> line (5), reference (5);
        fillExponentialSegment (line.data(), 5, 0, 1, 1e9f);
        fillLinearRamp (reference.data(), 5, 0, 1);
        EXPECT_EQ (line, reference);

        std::vector<float> two (2);
        fillExponentialSegment (two.data(), 2, 2, 6, 0.1f);
        EXPECT_FLOAT_EQ (two[0], 2.0f);
        EXPECT_FLOAT_EQ (two[1], 6.0f);
    }
}
