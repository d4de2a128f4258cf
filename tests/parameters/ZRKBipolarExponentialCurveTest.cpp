/*
 * Checks bipolarExponentialCurve against reference(), a separate double precision form of the same
 * law, then pins its fixed points, its symmetry about the centre, the limit on the skew and NaN
 * input.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "parameters/ZRKBipolarExponentialCurve.h"

namespace
{
    /** The curve written out independently in double precision. */
    double reference (double x, double skew)
    {
        const auto t = std::clamp (skew, -1.0, 1.0);
        // Skew 0.5 gives t * |t| = 0.25 and a remainder of 0.25 * 2/3 = 0.1667, so g is -12.5. At
        // skew 1 or -1 the remainder vanishes and g is -30 or 30.
        const auto g = -30.0 * (t * std::abs (t) + (t - t * std::abs (t)) * (2.0 / 3.0));
        const auto u = std::abs (2.0 * x - 1.0);
        // At skew 0 the quotient would be 0 / 0, so a tiny g takes the straight line which the law
        // approaches.
        const auto r = std::abs (g) < 1e-9 ? u : std::expm1 (g * u) / std::expm1 (g);
        return x > 0.5 ? 0.5 + 0.5 * r : 0.5 - 0.5 * r;
    }
}

TEST (ZRKBipolarExponentialCurve, KeepsTheCentreAndEndsAndFollowsTheExponentialLaw)
{
    for (const auto skew : { -1.0f, -0.3f, 0.0f, 0.4f, 1.0f })
    {
        SCOPED_TRACE (skew);
        EXPECT_EQ (bipolarExponentialCurve (0.5f, skew), 0.5f);
        EXPECT_NEAR (bipolarExponentialCurve (1.0f, skew), 1.0f, 1e-6);
        EXPECT_NEAR (bipolarExponentialCurve (0.0f, skew), 0.0f, 1e-6);

        for (const auto x : { 0.05f, 0.3f, 0.6f, 0.75f, 0.95f })
            EXPECT_NEAR (bipolarExponentialCurve (x, skew), reference (x, skew), 2e-6) << "x " << x;
    }

    EXPECT_EQ (bipolarExponentialCurve (0.3f, 0.0f), 0.3f);
    // Here u is 0.5, so r is about 1 - e^-15 for skew 1 and about e^-15 (3e-7) for skew -1.
    EXPECT_NEAR (bipolarExponentialCurve (0.75f, 1.0f), 0.9999999f, 1e-6);
    EXPECT_NEAR (bipolarExponentialCurve (0.75f, -1.0f), 0.5000002f, 1e-6);
}

TEST (ZRKBipolarExponentialCurve, IsPointSymmetricAndLimitsTheSkew)
{
    for (const auto x : { 0.1f, 0.35f })
        EXPECT_NEAR (bipolarExponentialCurve (x, 0.5f), 1.0f - bipolarExponentialCurve (1.0f - x, 0.5f), 1e-6);

    EXPECT_EQ (bipolarExponentialCurve (0.8f, 3.0f), bipolarExponentialCurve (0.8f, 1.0f));
    EXPECT_EQ (bipolarExponentialCurve (0.8f, -7.0f), bipolarExponentialCurve (0.8f, -1.0f));
    EXPECT_TRUE (std::isnan (bipolarExponentialCurve (std::nanf (""), 0.5f)));
}
