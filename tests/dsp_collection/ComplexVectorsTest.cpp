#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <random>
#include <vector>

#include "dsp_collection/RandomArrays.h"
#include "dsp_collection/arrays/ComplexArithmetic.h"
#include "dsp_collection/arrays/ComplexReductions.h"
#include "dsp_collection/arrays/PhaseUnwrap.h"
#include "dsp_collection/arrays/PolarForm.h"

namespace
{
    using namespace DspCollection;

    using RandomArrays::randomFloats;
    using Wide = std::complex<long double>;

    Wide at (const std::vector<float>& z, int k) { return { z[size_t (2 * k)], z[size_t (2 * k + 1)] }; }

    TEST (ComplexVectorsTest, ElementWiseArithmeticMatchesComplexProducts)
    {
        const int n = 50;
        const auto z0 = randomFloats (2 * n, 1), w = randomFloats (2 * n, 2);
        const ComplexValue<float> c { 0.75f, -1.25f };
        const Wide wideC (c.re, c.im);

        auto product = z0, sum = z0, difference = z0, scaled = z0, fused = z0, shifted = z0;
        complexMultiply (product.data(), w.data(), n);
        complexAdd (sum.data(), w.data(), n);
        complexSubtract (difference.data(), w.data(), n);
        complexScale (scaled.data(), c, n);
        complexMultiplyAdd (fused.data(), w.data(), c, n);
        complexAddScalar (shifted.data(), c, n);
        complexSubtractScalar (shifted.data(), { 0.75f, 0.0f }, n);

        for (int k = 0; k < n; ++k)
        {
            const auto expectNear = [k] (const std::vector<float>& result, Wide expected)
            {
                EXPECT_NEAR (double (at (result, k).real()), double (expected.real()), 1e-6);
                EXPECT_NEAR (double (at (result, k).imag()), double (expected.imag()), 1e-6);
            };

            expectNear (product, at (z0, k) * at (w, k));
            expectNear (sum, at (z0, k) + at (w, k));
            expectNear (difference, at (z0, k) - at (w, k));
            expectNear (scaled, at (z0, k) * wideC);
            expectNear (fused, at (z0, k) + at (w, k) * wideC);
            expectNear (shifted, at (z0, k) + Wide (0, c.im));
        }

        std::vector<float> filled (6, 0.0f);
        complexFill (filled.data(), c, 3);
        EXPECT_EQ (filled, (std::vector<float> { 0.75f, -1.25f, 0.75f, -1.25f, 0.75f, -1.25f }));
    }

    TEST (ComplexVectorsTest, ReciprocalFallsBackToDoubleForTinyElements)
    {
        std::vector<float> z { 0, 2, 0, 0, 1e-20f, 0, 3, 4, 1e-45f, 0 };
        complexReciprocal (z.data(), 5);
        EXPECT_EQ (z[0], 0.0f);
        EXPECT_EQ (z[1], -0.5f);
        EXPECT_TRUE (std::isnan (z[2]) && std::isnan (z[3]));
        EXPECT_NEAR (z[4], 1e20, 1e13);
        EXPECT_EQ (z[5], 0.0f);
        EXPECT_NEAR (z[6], 0.12, 1e-7);
        EXPECT_NEAR (z[7], -0.16, 1e-7);
        EXPECT_EQ (z[8], std::numeric_limits<float>::infinity());   // 1/1.4e-45 has no float
    }

    TEST (ComplexVectorsTest, ReplaceSmallIncludesTheThreshold)
    {
        std::vector<float> z { 3, 4, 3, 4.001f, -0.1f, 0.1f };
        complexReplaceSmall (z.data(), 5.0f, 9.0f, 3);
        EXPECT_EQ (z, (std::vector<float> { 9, 0, 3, 4.001f, 9, 0 }));
    }

    TEST (ComplexVectorsTest, ReductionsAgreeWithLongDoubleSums)
    {
        for (const int n : { 1, 9, 1001 })
        {
            SCOPED_TRACE (n);
            const auto a = randomFloats (2 * n, unsigned (n)), b = randomFloats (2 * n, unsigned (n) + 1);
            Wide sum = 0, dot = 0;
            long double energy = 0;

            for (int k = 0; k < n; ++k)
            {
                sum += at (a, k);
                dot += at (a, k) * std::conj (at (b, k));
                energy += std::norm (at (a, k));
            }

            const auto s = complexSum (a.data(), n);
            const auto d = complexDot (a.data(), b.data(), n);
            EXPECT_NEAR (s.re, double (sum.real()), 2e-6 * std::sqrt (n));
            EXPECT_NEAR (s.im, double (sum.imag()), 2e-6 * std::sqrt (n));
            EXPECT_NEAR (d.re, double (dot.real()), 2e-6 * std::sqrt (n));
            EXPECT_NEAR (d.im, double (dot.imag()), 2e-6 * std::sqrt (n));
            EXPECT_NEAR (complexEnergy (a.data(), n), double (energy), 1e-6 * double (energy));
            EXPECT_NEAR (complexNorm (a.data(), n), std::sqrt (double (energy)), 1e-6 * std::sqrt (double (energy)));
            EXPECT_NEAR (complexMeanSquare (a.data(), n), double (energy) / n, 1e-6 * double (energy) / n);
            EXPECT_NEAR (complexRms (a.data(), n), std::sqrt (double (energy) / n), 1e-6);
        }

        // Conjugating the second operand: <i, i> is 1, not -1.
        const std::vector<float> i { 0, 1 };
        const auto self = complexDot (i.data(), i.data(), 1);
        EXPECT_EQ (self.re, 1.0f);
        EXPECT_EQ (self.im, 0.0f);

        EXPECT_EQ (complexEnergy (i.data(), 0), 0.0f);
        EXPECT_EQ (complexSum (i.data(), 0).re, 0.0f);
        EXPECT_EQ (complexDot (i.data(), i.data(), 0).im, 0.0f);
        EXPECT_TRUE (std::isnan (complexMeanSquare (i.data(), 0)));
        EXPECT_TRUE (std::isnan (complexRms (i.data(), 0)));
    }

    TEST (ComplexVectorsTest, SumGroupsTheLeadingRemainderFirst)
    {
        // Nine elements: element 0 alone, then 1 ... 8 as one group. 2^24 leading alone keeps
        // the eight ones that a running float sum would lose one by one.
        std::vector<float> z (18, 0.0f);
        z[0] = 16777216.0f;

        for (int k = 1; k < 9; ++k)
            z[size_t (2 * k)] = 1.0f;

        EXPECT_EQ (complexSum (z.data(), 9).re, 16777224.0f);
    }

    TEST (ComplexVectorsTest, NormalizeAndPolarConversions)
    {
        std::vector<float> z { 3, 4 };
        EXPECT_EQ (complexNormalize (z.data(), 1), 0.2f);
        EXPECT_NEAR (z[0], 0.6, 1e-7);
        EXPECT_NEAR (z[1], 0.8, 1e-7);

        std::vector<float> zeros (4, 0.0f);
        EXPECT_EQ (complexNormalize (zeros.data(), 2), 1.0f);
        EXPECT_EQ (zeros, std::vector<float> (4, 0.0f));

        const int n = 40;
        const auto a = randomFloats (2 * n, 3);
        std::vector<float> magnitude (static_cast<size_t> (n)), squared (static_cast<size_t> (n)), phase (static_cast<size_t> (n)), rebuilt (static_cast<size_t> (2 * n));
        complexMagnitude (magnitude.data(), a.data(), n);
        complexMagnitudeSquared (squared.data(), a.data(), n);
        complexPhase (phase.data(), a.data(), n);
        complexFromPolar (rebuilt.data(), magnitude.data(), phase.data(), n);

        for (int k = 0; k < n; ++k)
        {
            EXPECT_NEAR (magnitude[size_t (k)], double (std::abs (at (a, k))), 1e-6);
            EXPECT_NEAR (squared[size_t (k)], double (std::norm (at (a, k))), 1e-6);
            EXPECT_NEAR (phase[size_t (k)], double (std::arg (at (a, k))), 1e-6);
            EXPECT_NEAR (rebuilt[size_t (2 * k)], a[size_t (2 * k)], 1e-6);
            EXPECT_NEAR (rebuilt[size_t (2 * k + 1)], a[size_t (2 * k + 1)], 1e-6);
        }

        std::vector<float> reshaped { 3, 4, 0, 0, -1, 0 };
        const std::vector<float> targets { 10, 1, 2 };
        complexSetMagnitude (reshaped.data(), targets.data(), 3);
        EXPECT_NEAR (reshaped[0], 6.0, 1e-6);
        EXPECT_NEAR (reshaped[1], 8.0, 1e-6);
        EXPECT_EQ (reshaped[2], 0.0f);
        EXPECT_EQ (reshaped[3], 0.0f);
        EXPECT_NEAR (reshaped[4], -2.0, 1e-6);
    }

    TEST (ComplexVectorsTest, UnwrapPhaseMatchesItsClosedForms)
    {
        std::vector<float> small { 3.0f, -3.0f };
        unwrapPhase (small.data(), 2);
        EXPECT_EQ (small[0], 3.0f);
        EXPECT_NEAR (small[1], -3.0 + 2 * M_PI, 1e-6);

        std::vector<float> large { 0.0f, 100.0f };
        unwrapPhase (large.data(), 2);
        EXPECT_NEAR (large[1], 100.0 - 16 * 2 * M_PI, 2e-5);

        // A smooth phase track, wrapped into (-pi, pi] with jumps of up to 30 turns added, comes
        // back as the track itself up to float rounding.
        std::mt19937 generator (5);
        std::uniform_real_distribution<double> step (-3.0, 3.0);
        std::uniform_int_distribution<int> turns (-30, 30);
        const int n = 200;
        std::vector<double> track (static_cast<size_t> (n));
        std::vector<float> wrapped (static_cast<size_t> (n));

        for (int i = 0; i < n; ++i)
        {
            track[size_t (i)] = i == 0 ? 0.5 : track[size_t (i - 1)] + step (generator);
            const double folded = std::remainder (track[size_t (i)], 2 * M_PI);
            wrapped[size_t (i)] = float (folded + (i == 0 ? 0.0 : 2 * M_PI * turns (generator)));
        }

        unwrapPhase (wrapped.data(), n);

        for (int i = 0; i < n; ++i)
            EXPECT_NEAR (wrapped[size_t (i)], track[size_t (i)], 2e-3) << i;

        std::vector<float> single { 42.0f };
        unwrapPhase (single.data(), 1);
        EXPECT_EQ (single[0], 42.0f);
    }
}
