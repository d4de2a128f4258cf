/*
 * Compares the library's error, log-gamma, Bessel, incomplete gamma and beta, and normal
 * distribution routines with independent references. Dense sweeps built by grid run against the C
 * library, while the incomplete gamma and beta functions are held to finite sums evaluated here in
 * long double. Pinned values then fix what a sweep can't show: signed zeros, NaN, infinities,
 * domain failures and degenerate parameters. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp_collection/mathematics/BesselFunctions.h"
#include "dsp_collection/mathematics/ErrorFunction.h"
#include "dsp_collection/mathematics/IncompleteGammaBeta.h"
#include "dsp_collection/mathematics/LogGamma.h"
#include "dsp_collection/mathematics/NormalDistribution.h"

namespace
{
    using namespace DspCollection;

    /** Arguments from lo to hi in steps that hit every segment of the tables many times. */
    std::vector<double> grid (double lo, double hi, double step)
    {
        std::vector<double> points;

        // The step is added repeatedly, so rounding builds up and points are not exact multiples
        // of it; hi itself may be missed. The step must be positive, and lo above hi gives an
        // empty vector, whose sweep would check nothing.
        for (double x = lo; x <= hi; x += step)
            points.push_back (x);

        return points;
    }

    TEST (ErrorFunctionTest, AgainstTheCLibrary)
    {
        for (const double x : grid (-8.0, 8.0, 0.0037))
        {
            // The bound is relative: near erf = 1, where doubles just below lie 1.1e-16 apart, it
            // allows three steps. The 1e-300 keeps the tolerance positive should erf be 0.
            EXPECT_NEAR (errorFunction (x), std::erf (x), 4e-16 * std::fabs (std::erf (x)) + 1e-300) << x;
            // Scaling by erfc itself tests the far tail: at x = 8 the value is about 1.1e-29, so a
            // routine returning 1 - erf, which rounds to 0 there, would fail.
            EXPECT_NEAR (complementaryErrorFunction (x), std::erfc (x), 5e-15 * std::erfc (x)) << x;
            // The float overload must equal the double result rounded once. x is narrowed first on
            // both sides, because that is the argument the overload receives.
            EXPECT_EQ (errorFunction (static_cast<float> (x)), static_cast<float> (errorFunction (static_cast<double> (static_cast<float> (x)))));
        }

        EXPECT_EQ (errorFunction (1.0), 0.8427007929497149);
        EXPECT_EQ (errorFunction (-1.0), -0.8427007929497149);
        EXPECT_EQ (errorFunction (10.0), 1.0);
        EXPECT_EQ (errorFunction (-10.0), -1.0);
        // Negative zero comes back as positive zero, unlike std::erf, which keeps the sign. An
        // equality check can't tell the two zeros apart, hence signbit.
        EXPECT_FALSE (std::signbit (errorFunction (-0.0)));
        EXPECT_TRUE (std::isnan (errorFunction (NAN)));
        EXPECT_DOUBLE_EQ (complementaryErrorFunction (0.0), 1.0);
        EXPECT_EQ (complementaryErrorFunction (-3.0), 2.0 - complementaryErrorFunction (3.0));
        EXPECT_EQ (complementaryErrorFunction (3.0f), static_cast<float> (complementaryErrorFunction (3.0)));
    }

    TEST (LogGammaTest, AgainstTheCLibrary)
    {
        for (const double x : grid (0.001, 40.0, 0.00713))
        {
            const double expected = std::lgamma (x);
            // The log-gamma function crosses zero at 1 and 2, where a purely relative bound would
            // shrink to nothing; fmax makes it absolute while the value is below 1.
            EXPECT_NEAR (logGamma (x), expected, 1e-15 * std::fmax (std::fabs (expected), 1.0)) << x;
            // Negative arguments give the value for |x|, which differs from std::lgamma: at -0.5
            // the C library returns about 1.2655, this routine the 0.5724 of 0.5.
            EXPECT_EQ (logGamma (-x), logGamma (x));

            const float single = static_cast<float> (x);
            // The reference is taken at the narrowed argument, so the error of rounding x to float
            // isn't charged to the routine.
            EXPECT_NEAR (logGammaFloat (single), std::lgamma (static_cast<double> (single)),
                         5e-7 * std::fmax (std::fabs (expected), 1.0)) << x;
        }

        EXPECT_NEAR (logGamma (1.0), 0.0, 1e-15);
        EXPECT_NEAR (logGamma (2.0), 0.0, 1e-15);
        EXPECT_EQ (logGamma (-4.5), 2.4537365708424423);
        EXPECT_NEAR (logGamma (20.0), 39.339884187199495, 1e-13);
        EXPECT_NEAR (logGamma (1.1), -0.04987244125983972, 1e-14);
        EXPECT_NEAR (logGamma (1e6), std::lgamma (1e6), 1e-15 * std::lgamma (1e6));
        EXPECT_NEAR (logGammaFloat (0.5f), 0.5723649f, 1e-6f);
        EXPECT_EQ (logGammaFloat (3.0f), 0.6931472f);

        // Range boundaries belong to the upper range and agree with the lower one.
        for (const double edge : { 0.5, 3.5, 8.0 })
            EXPECT_NEAR (logGamma (edge), logGamma (std::nextafter (edge, 0.0)), 1e-14) << edge;

        EXPECT_EQ (logGamma (0.0), INFINITY);
        EXPECT_EQ (logGammaFloat (0.0f), INFINITY);
        EXPECT_EQ (logGamma (INFINITY), INFINITY);
        EXPECT_EQ (logGammaFloat (INFINITY), INFINITY);
        EXPECT_TRUE (std::isnan (logGamma (NAN)));
        EXPECT_TRUE (std::isnan (logGammaFloat (NAN)));
    }

    TEST (BesselTest, J0AndJ1AgainstTheCLibrary)
    {
        for (const double x : grid (-60.0, 60.0, 0.0071))
        {
            // The bound is absolute because both functions oscillate through zero, where a
            // relative one would demand exactness.
            EXPECT_NEAR (besselJ0 (x), ::j0 (x), 6e-16) << x;
            EXPECT_NEAR (besselJ1 (x), ::j1 (x), 6e-16) << x;
        }

        EXPECT_NEAR (besselJ0 (1.0), 0.7651976865579665, 2e-16);
        EXPECT_NEAR (besselJ0 (10.0), -0.24593576445134835, 2e-16);
        EXPECT_NEAR (besselJ0 (20.0), 0.16702466434058325, 2e-16);
        EXPECT_EQ (besselJ0 (0.0), 1.0);
        EXPECT_NEAR (besselJ1 (1.0), 0.44005058574493355, 2e-16);
        EXPECT_NEAR (besselJ1 (-3.0), -0.3390589585259365, 2e-16);
        EXPECT_EQ (besselJ1 (0.0), 0.0);
        EXPECT_FALSE (std::signbit (besselJ1 (-0.0)));
        EXPECT_NEAR (besselJ0 (1e6), ::j0 (1e6), 1e-15);
        EXPECT_TRUE (std::isnan (besselJ0 (NAN)));
        EXPECT_TRUE (std::isnan (besselJ1 (NAN)));
    }

    TEST (BesselTest, JnAgainstTheCLibrary)
    {
        // The order comes first here, but besselJn takes x first and n second.
        struct Case { int n; float x; float expected; };

        // Negating either the order or the argument flips the sign for odd n, so { 3, -2 } and {
        // -3, 2 } share one negative value. For { 35, 1 } the true value is near 1e-51, below the
        // smallest float, so 0 is expected.
        for (const auto& c : { Case { 5, 2, 0.00703963f }, Case { 2, 10, 0.25463033f }, Case { 2, 1, 0.11490349f },
                               Case { 3, -2, -0.12894325f }, Case { -3, 2, -0.12894325f }, Case { 4, 0, 0 },
                               Case { 40, 30, 0.00036120237f }, Case { 35, 1, 0 } })
            EXPECT_NEAR (besselJn (c.x, c.n), c.expected, 2e-7f * std::fabs (c.expected) + 1e-30f) << c.n << " " << c.x;

        for (int n = -45; n <= 45; ++n)
            for (const double x : grid (-40.0, 40.0, 0.0371))
            {
                const float single = static_cast<float> (x);
                const double expected = ::jn (n, static_cast<double> (single));
                // The floor of 1e-3 turns the bound into an absolute 2e-10 near zeros and where
                // high orders fade away.
                EXPECT_NEAR (besselJn (single, n), expected, 2e-7 * std::fmax (std::fabs (expected), 1e-3)) << n << " " << x;
            }

        EXPECT_TRUE (std::isnan (besselJn (NAN, 3)));
    }

    /** P (a, x) for whole a: 1 - e^-x sum over k < a of x^k / k!. */
    long double gammaPWhole (int a, long double x)
    {
        // On entering each pass term holds x^k / k!, starting at 1 for k = 0. With a = 3 and x =
        // 0.5 the sum is 1 + 0.5 + 0.125 = 1.625, and 1 - 0.60653 * 1.625 = 0.014388.
        long double term = 1, sum = 0;

        for (int k = 0; k < a; ++k)
        {
            sum += term;
            term *= x / (k + 1);
        }

        return 1 - std::exp (-x) * sum;
    }

    /** I_x (a, b) for whole a and b: the binomial tail of n = a + b - 1 trials. */
    long double betaWhole (long double x, int a, int b)
    {
        // The sum is the chance of at least a successes in n trials. For x = 0.2, a = 2, b = 5
        // there are 6 trials: 1 - 0.262144 - 0.393216 = 0.34464.
        const int n = a + b - 1;
        long double sum = 0;

        // The binomial coefficient is formed from log factorials, since lgamma (m + 1) = ln m!.
        for (int j = a; j <= n; ++j)
            sum += std::exp (std::lgamma (n + 1.0L) - std::lgamma (j + 1.0L) - std::lgamma (n - j + 1.0L))
                   * std::pow (x, j) * std::pow (1 - x, n - j);

        return sum;
    }

    TEST (IncompleteGammaBetaTest, WholeShapesAgainstClosedForms)
    {
        // For each shape the arguments run from well below a + 1 to well above it: 30 exceeds even
        // 12 + 1.
        for (int a = 1; a <= 12; ++a)
            for (const float x : { 0.1f, 0.5f, 1.0f, 3.0f, 7.5f, 12.0f, 30.0f })
                EXPECT_NEAR (regularizedGammaP (static_cast<float> (a), x), static_cast<double> (gammaPWhole (a, x)), 2e-7) << a << " " << x;

        // Half-integer shape: P (1/2, x) = erf (sqrt x), on both branches.
        for (const float x : { 0.05f, 0.4f, 1.2f, 4.0f, 9.0f })
            EXPECT_NEAR (regularizedGammaP (0.5f, x), std::erf (std::sqrt (static_cast<double> (x))), 2e-7) << x;

        for (int a = 1; a <= 8; ++a)
            for (int b = 1; b <= 8; ++b)
                for (const float x : { 0.05f, 0.2f, 0.5f, 0.7f, 0.95f })
                    EXPECT_NEAR (regularizedBeta (x, static_cast<float> (a), static_cast<float> (b)),
                                 static_cast<double> (betaWhole (x, a, b)), 2e-7) << a << " " << b << " " << x;

        // I_x (1/2, 1/2) = (2 / pi) asin (sqrt x).
        EXPECT_NEAR (regularizedBeta (0.9f, 0.5f, 0.5f), 2.0 / M_PI * std::asin (std::sqrt (0.9)), 2e-7);
    }

    TEST (IncompleteGammaBetaTest, WorkedValuesAndDomain)
    {
        EXPECT_FLOAT_EQ (regularizedGammaP (1, 1), 0.63212055f);
        EXPECT_FLOAT_EQ (regularizedGammaP (3, 0.5f), 0.014387678f);
        EXPECT_FLOAT_EQ (regularizedGammaP (2.5f, 10), 0.99875027f);
        // A shape that is zero, negative or NaN yields the failure value. It has to be an ordinary
        // number, as NaN would not compare equal to itself.
        EXPECT_EQ (regularizedGammaP (0, 1), distributionFailure);
        EXPECT_EQ (regularizedGammaP (-1, 1), distributionFailure);
        EXPECT_EQ (regularizedGammaP (NAN, 1), distributionFailure);
        // An x at or below zero is no failure: no probability lies there, so the result is 0.
        EXPECT_EQ (regularizedGammaP (2, 0), 0.0f);
        EXPECT_EQ (regularizedGammaP (2, -3), 0.0f);
        // The series cap: a huge shape with x just below a + 1 needs more than 20000 terms.
        EXPECT_EQ (regularizedGammaP (1e12f, 1e12f), distributionFailure);

        EXPECT_FLOAT_EQ (regularizedBeta (0.5f, 3, 3), 0.5f);
        EXPECT_FLOAT_EQ (regularizedBeta (0.3f, 1, 1), 0.3f);
        EXPECT_FLOAT_EQ (regularizedBeta (0.2f, 2, 5), 0.34464002f);
        EXPECT_FLOAT_EQ (regularizedBeta (0.9f, 0.5f, 0.5f), 0.7951672f);
        EXPECT_EQ (regularizedBeta (0.5f, 0, 1), distributionFailure);
        EXPECT_EQ (regularizedBeta (0.5f, 1, -2), distributionFailure);
        // Arguments at or beyond the ends of 0 ... 1 give the limits 0 and 1 instead of a failure.
        EXPECT_EQ (regularizedBeta (0, 2, 3), 0.0f);
        EXPECT_EQ (regularizedBeta (1, 2, 3), 1.0f);
        EXPECT_EQ (regularizedBeta (2, 2, 3), 1.0f);

        // The mirrored branch starts exactly at (a + b + 2) x = a + 1, and both sides agree there.
        EXPECT_NEAR (regularizedBeta (0.25f, 1, 1), 0.25f, 1e-7f);
        EXPECT_NEAR (regularizedBeta (std::nextafter (0.25f, 0.0f), 1, 1), 0.25f, 1e-7f);
    }

    TEST (NormalDistributionTest, TailsAndQuantiles)
    {
        for (const double x : grid (-6.0, 6.0, 0.0173))
        {
            // The argument is formed in float, as the routines form it; the tail from there on
            // comes from the C library.
            const float single = static_cast<float> (x);
            // Keeping this in float matters: at x = -6 the argument is about 4.24, and its
            // rounding can shift the tail by some 2e-6 of its value, ten times the tolerance
            // below.
            const float argument = (0.0f - single) * 0.70710677f / 1.0f;
            const double lower = 0.5 * std::erfc (static_cast<double> (argument));
            const double upper = 0.5 * std::erfc (static_cast<double> (-argument));
            EXPECT_NEAR (normalCdf (single, 0, 1), lower, 2e-7 * lower) << x;
            EXPECT_NEAR (normalUpperTail (single, 0, 1), upper, 2e-7 * upper) << x;
        }

        for (const double p : grid (1e-6, 0.999999, 0.000731))
        {
            const double z = normalQuantile (static_cast<float> (p));
            // The round trip puts the quantile through the exact distribution. It is compared with
            // the narrowed p, because floats near 1 are 6e-8 apart, coarser than a tolerance
            // scaled to the smaller tail.
            EXPECT_NEAR (0.5 * std::erfc (-z / std::sqrt (2.0)), static_cast<float> (p), 2e-6 * std::fmin (p, 1 - p)) << p;
        }

        EXPECT_FLOAT_EQ (normalCdf (-1, 0, 1), 0.15865526f);
        EXPECT_EQ (normalCdf (3, 3, 2), 0.5f);
        // A deviation that is zero, negative or NaN turns the distribution into a step at the
        // mean: 0 below, 1 above and 0.5 on it, mirrored for the upper tail.
        EXPECT_EQ (normalCdf (1, 0, 0), 1.0f);
        EXPECT_EQ (normalCdf (-1, 0, 0), 0.0f);
        EXPECT_EQ (normalCdf (0, 0, 0), 0.5f);
        EXPECT_EQ (normalCdf (1, 0, NAN), 1.0f);
        EXPECT_EQ (normalUpperTail (1, 0, 0), 0.0f);
        EXPECT_EQ (normalUpperTail (-1, 0, 0), 1.0f);
        EXPECT_EQ (normalUpperTail (0, 0, -1), 0.5f);

        EXPECT_EQ (normalQuantile (0.5f), 0.0f);
        EXPECT_FLOAT_EQ (normalQuantile (0.975f), 1.9599644f);
        EXPECT_FLOAT_EQ (normalQuantile (0.025f), -1.959964f);
        EXPECT_FLOAT_EQ (normalQuantile (0.01f), -2.3263478f);
        EXPECT_FLOAT_EQ (normalQuantile (1e-6f), -4.753424f);
        // The ends of the probability range give the largest finite floats, not infinities.
        EXPECT_EQ (normalQuantile (0.0f), -3.4028235e38f);
        EXPECT_EQ (normalQuantile (1.0f), 3.4028235e38f);
        EXPECT_TRUE (std::isnan (normalQuantile (NAN)));

        // Coverage 0.95 leaves 0.025 in each tail, so the ends are 10 - 1.96 * 2 = 6.08 and 10 +
        // 1.96 * 2 = 13.92.
        const auto [low, high] = normalInterval (10, 2, 0.95f);
        EXPECT_FLOAT_EQ (low, 6.0800714f);
        EXPECT_FLOAT_EQ (high, 13.919929f);
        // Full coverage asks for the quantile at 1, the largest finite float; doubled by the
        // deviation it exceeds the float range and becomes infinity.
        EXPECT_EQ (normalInterval (0, 2, 1.0f).second, INFINITY);
    }
}
