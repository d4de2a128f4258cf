/*
 * Compares float window generators with closed formulas evaluated in long double. Each window goes
 * as a fill function, together with its formula, through one shared check that tries a fixed set
 * of lengths and also tests bounds, symmetry and lengths below 1. The Bessel function has its own
 * test against the standard library's, using relative error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "dsp_collection/generators/BesselI0.h"
#include "dsp_collection/generators/WindowFunctions.h"

namespace
{
    using namespace DspCollection;

    using Fill = std::function<void (float*, int)>;

    /** The cosine sum a0 - a1 cos th + a2 cos 2th - a3 cos 3th + a4 cos 4th, th = 2 pi i/(n - 1). */
    long double cosineSum (const std::vector<long double>& a, int i, int n)
    {
        long double value = 0, sign = 1;

        // The sign alternates here, so coefficients are passed as positive numbers. In the centre
        // cos (pi k) alternates too and all terms add up: Hann with n = 5, i = 2 gives 0.5 + 0.5 =
        // 1. The length must be above 1, or the angle becomes 0/0.
        for (size_t k = 0; k < a.size(); ++k, sign = -sign)
            value += sign * a[k] * std::cos (2 * M_PIl * k * i / (n - 1));

        return value;
    }

    void expectWindow (const Fill& fill, const std::function<long double (int, int)>& expected, const char* name)
    {
        for (const int n : { 1, 2, 3, 4, 5, 8, 33, 1000, 1001 })
        {
            // One extra value holds a marker that shows a write past the end.
            std::vector<float> p (size_t (n) + 1, -7.0f);
            fill (p.data(), n);
            EXPECT_EQ (p[size_t (n)], -7.0f) << name << " wrote beyond n = " << n;

            for (int i = 0; i < n; ++i)
            {
                // The bound is absolute and less than two float steps just above 1.
                EXPECT_NEAR (p[size_t (i)], double (expected (i, n)), 2e-7) << name << " n = " << n << " i = " << i;
                // Mirrored values must be equal to the last bit, not merely within the tolerance.
                EXPECT_EQ (p[size_t (i)], p[size_t (n - 1 - i)]) << name << " is not symmetric, n = " << n;
            }
        }

        // Lengths of zero and below must write nothing.
        std::vector<float> untouched (2, -7.0f);
        fill (untouched.data(), 0);
        fill (untouched.data(), -3);
        EXPECT_EQ (untouched, std::vector<float> (2, -7.0f)) << name;
    }

    /** The cosine window with these coefficients; one value is its peak, the coefficients' sum
        with alternating signs turned positive. */
    std::function<long double (int, int)> cosineWindow (std::vector<long double> a)
    {
        // The coefficients are captured by copy, since the returned function outlives the
        // parameter.
        return [a] (int i, int n)
        {
            if (n == 1)
            {
                // A single point has no angle to evaluate, so it takes the centre value: 0.9 for
                // the coefficients 0.6 and 0.3.
                long double peak = 0;
                for (auto c : a)
                    peak += c;
                return peak;
            }

            return cosineSum (a, i, n);
        };
    }

    TEST (WindowFunctionsTest, CosineFamilyMatchesItsCosineSums)
    {
        expectWindow (hannWindow, cosineWindow ({ 0.5L, 0.5L }), "Hann");
        expectWindow (hammingWindow, cosineWindow ({ 0.53836L, 0.46164L }), "Hamming");
        expectWindow (blackmanWindow, cosineWindow ({ 0.42L, 0.5L, 0.08L }), "Blackman");
        expectWindow (blackmanHarris3Window, cosineWindow ({ 0.42323L, 0.49755L, 0.07922L }), "Blackman-Harris 3");
        expectWindow (blackmanHarris4Window, cosineWindow ({ 0.35875L, 0.48829L, 0.14128L, 0.01168L }), "Blackman-Harris 4");
        expectWindow (flatTopWindow, cosineWindow ({ 0.2155625L, 0.4159L, 0.278L, 0.0836L, 0.0069375L }), "flat top");
        // These coefficients add up to 0.9 and leave 0.3 at the edges, so a window that scaled its
        // peak to 1 would fail.
        expectWindow ([] (float* p, int n) { twoTermCosineWindow (p, n, 0.6, 0.3); }, cosineWindow ({ 0.6L, 0.3L }), "two-term");
        expectWindow ([] (float* p, int n) { fourTermCosineWindow (p, n, 0.4, 0.3, 0.2, 0.1); },
                      cosineWindow ({ 0.4L, 0.3L, 0.2L, 0.1L }), "four-term");

        std::vector<float> hann (5), flat (5);
        hannWindow (hann.data(), 5);
        EXPECT_EQ (hann, (std::vector<float> { 0, 0.5f, 1, 0.5f, 0 }));
        flatTopWindow (flat.data(), 5);
        // At the edge the cosines are all 1: 0.5005 from the even terms minus 0.4995 from the odd
        // ones leaves 0.001. In the centre both parts add up to 1.
        EXPECT_NEAR (flat[0], 0.001, 1e-7);
        EXPECT_NEAR (flat[2], 1.0, 1e-7);
    }

    TEST (WindowFunctionsTest, ShapedWindowsMatchTheirClosedForms)
    {
        // Maps the index to -1 at the first point, 0 in the centre and 1 at the last. A single
        // point counts as the centre, which avoids 0/0.
        const auto position = [] (int i, int n) { return n == 1 ? 0.0L : 2.0L * i / (n - 1) - 1; };

        // For n = 4 the positions are -1, -1/3, 1/3 and 1, giving 0, 2/3, 2/3 and 0; the cap (n -
        // 2)/(n - 1) is 2/3 as well.
        expectWindow (bartlettWindow, [&position] (int i, int n)
        {
            // Even lengths hold (n - 2)/(n - 1) in both middle places instead of the peak.
            return std::min (1 - std::fabs (position (i, n)), n % 2 == 0 && n > 1 ? (n - 2.0L) / (n - 1) : 1.0L);
        }, "Bartlett");

        for (const double lobes : { 0.5, 1.0, 3.0 })
            expectWindow ([lobes] (float* p, int n) { sincWindow (p, n, lobes); }, [&position, lobes] (int i, int n)
            {
                const long double angle = M_PIl * lobes * position (i, n);
                // The centre of an odd length has angle 0, where the quotient is 0/0 and its limit
                // 1 is used.
                return angle == 0 ? 1.0L : std::sin (angle) / angle;
            }, "sinc");

        for (const double sigma : { 0.3, 1.0 })
            expectWindow ([sigma] (float* p, int n) { gaussianWindow (p, n, sigma); }, [sigma] (int i, int n)
            {
                // The distance from the centre is in samples and is scaled by n, not n - 1: for n
                // = 3 and sigma 1 the edge is exp (-2/9), as checked below.
                const long double d = std::fabs (i - (n - 1) / 2.0L);
                return std::exp (-2 * d * d / ((n * sigma) * (n * sigma)));
            }, "Gaussian");

        for (const double beta : { 0.0, 4.0, 14.0 })
            expectWindow ([beta] (float* p, int n) { kaiserWindow (p, n, beta); }, [beta, &position] (int i, int n)
            {
                // At the edges the root is 0, which leaves 1 / I0(beta); with beta 0 the whole
                // window is 1.
                const long double t = position (i, n);
                return std::cyl_bessel_il (0.0L, beta * std::sqrt (std::max (0.0L, 1 - t * t))) / std::cyl_bessel_il (0.0L, (long double) beta);
            }, "Kaiser");

        std::vector<float> gauss (3);
        gaussianWindow (gauss.data(), 3, 1.0);
        EXPECT_FLOAT_EQ (gauss[0], float (std::exp (-2.0 / 9)));
        EXPECT_EQ (gauss[1], 1.0f);
    }

    TEST (WindowFunctionsTest, BesselI0IsAccurateAcrossItsRanges)
    {
        EXPECT_EQ (besselI0 (0.0), 1.0);
        EXPECT_NEAR (besselI0 (1.0), 1.2660658777520082, 4e-16);

        // Negative arguments check that the function is even. The range ends at 700, where I0,
        // growing roughly like exp (x), still fits in a double.
        for (double x = -50; x <= 700; x += x < 30 ? 0.0625 : 3.3)
        {
            const long double reference = std::cyl_bessel_il (0.0L, (long double) std::fabs (x));
            // The values span hundreds of powers of ten, so only a ratio gives one usable bound.
            EXPECT_NEAR (besselI0 (x) / double (reference), 1.0, 1e-14) << x;
        }
    }
}
