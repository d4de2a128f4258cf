/*
 * Tests the two conversion functions that ZRKParameterCustomCurve_Hz hands out, one from a 0 to 1
 * position to a frequency and one back. Positive ranges are compared with an independent formula
 * and with fixed points. Ranges across zero, ranges below zero and other exponents have their own
 * cases.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "parameters/ZRKParameterCustomCurve_Hz.h"

namespace
{
    /** The curve written out independently in double precision, exponent 3. */
    double referenceFrequency (double start, double end, double position)
    {
        // Position 0 gives 1000^0 - 1 = 0 and so the start; position 1 gives 999 / 999 and so the
        // end.
        return start + (end - start) * (std::pow (1000.0, position) - 1.0) / 999.0;
    }
}

TEST (ZRKParameterCustomCurve_Hz, SpreadsAPositiveRangeByAnOffsetPowerOfTen)
{
    const ZRKParameterCustomCurve_Hz curve;
    const auto from = curve.from0to1();
    const auto to = curve.to0to1();

    for (const auto position : { 0.0, 0.1, 0.49, 0.5, 0.9, 1.0 })
    {
        SCOPED_TRACE (position);
        const auto frequency = from (20.0, 20000.0, position);
        // The tolerance grows with the frequency, as one fixed value could not suit both 20 and
        // 20000.
        EXPECT_NEAR (frequency, referenceFrequency (20.0, 20000.0, position), 1e-5 * frequency);
        EXPECT_NEAR (to (20.0, 20000.0, frequency), position, 1e-5);
    }

    // 1000 lies 980 / 19980 into the range; times 999 plus 1 that is 50, and log10 (50) / 3 =
    // 0.566.
    EXPECT_NEAR (to (20.0, 20000.0, 1000.0), 0.57, 0.005);
    EXPECT_NEAR (to (20.0, 20000.0, 10000.0), 0.90, 0.005);
    EXPECT_NEAR (to (5.0, 5000.0, 150.0), 0.49, 0.005);
}

TEST (ZRKParameterCustomCurve_Hz, MirrorsARangeThatCrossesZero)
{
    const ZRKParameterCustomCurve_Hz curve;
    const auto from = curve.from0to1();
    const auto to = curve.to0to1();

    EXPECT_DOUBLE_EQ (from (-1000.0, 1000.0, 0.5), 0.0);
    EXPECT_NEAR (from (-1000.0, 1000.0, 1.0), 1000.0, 1e-3);
    EXPECT_NEAR (from (-1000.0, 1000.0, 0.0), -1000.0, 1e-3);
    EXPECT_DOUBLE_EQ (to (-1000.0, 1000.0, 0.0), 0.5);
    // Position 0.2 lies in the negative half, so this covers the mirrored branch in both
    // directions.
    EXPECT_NEAR (to (-1000.0, 1000.0, from (-1000.0, 1000.0, 0.2)), 0.2, 1e-5);

    // A range wholly below zero is not supported: both directions give 0.
    EXPECT_EQ (from (-100.0, -10.0, 0.5), 0.0);
    EXPECT_EQ (to (-100.0, -10.0, -50.0), 0.0);
}

TEST (ZRKParameterCustomCurve_Hz, OtherExponentsUseTheirOwnPower)
{
    const ZRKParameterCustomCurve_Hz curve (2.0f);
    EXPECT_NEAR (curve.from0to1() (0.0, 99.0, 0.5), 9.0, 1e-4); // (100^0.5 - 1) / 99 × 99

    const ZRKParameterCustomCurve_Hz gentle (1.5f);
    const auto expected = (std::pow (10.0, 1.5 * 0.5) - 1.0) / (std::pow (10.0, 1.5) - 1.0);
    EXPECT_NEAR (gentle.from0to1() (0.0, 1.0, 0.5), expected, 1e-6);
}
