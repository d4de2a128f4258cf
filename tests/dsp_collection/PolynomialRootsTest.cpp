/*
 * Tests a Laguerre root finder and the front end polynomialRoots built for float and double
 * coefficients. Coefficients run from the constant term upward, and roots come back as real and
 * imaginary pairs. laguerreRoots returns the number of roots found, which is lower than the degree
 * passed when leading coefficients are zero, or -1 on failure. Tests that need iteration call
 * std::srand first, so that anything drawn from std::rand repeats from run to run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <vector>

#include "dsp_collection/mathematics/PolynomialRoots.h"

namespace
{
    using namespace DspCollection;

    template <typename Real>
    class PolynomialRootsTest : public ::testing::Test {};

    using Precisions = ::testing::Types<float, double>;
    TYPED_TEST_SUITE (PolynomialRootsTest, Precisions);

    // Allowed error per root part; float coefficients get a far wider margin than double ones.
    template <typename Real>
    constexpr double rootTolerance() { return sizeof (Real) == sizeof (double) ? 1e-9 : 2e-3; }

    TYPED_TEST (PolynomialRootsTest, ClosedFormCases)
    {
        using R = TypeParam;
        // The roots field holds flat real and imaginary pairs, so it has twice as many entries as
        // the expected count.
        struct Case { std::vector<R> c; int expected; std::vector<R> roots; };

        // The order of the roots is checked too: x^2 - 5x + 6 gives 3 before 2, and x^3 - x gives
        // 0, 1, -1. Zero leading coefficients lower the degree, so { 5, 0, 0 } is a constant
        // without roots and { 6, -5, 1, 0 } a quadratic.
        for (const auto& test : { Case { { 5 }, 0, {} },
                                  Case { { 5, 0, 0 }, 0, {} },
                                  Case { { 2, 3 }, 1, { R (-2) / R (3), 0 } },
                                  Case { { 1, 0, 1 }, 2, { 0, -1, 0, 1 } },
                                  Case { { 0, -1, 0, 1 }, 3, { 0, 0, 1, 0, -1, 0 } },
                                  Case { { 6, -5, 1, 0 }, 2, { 3, 0, 2, 0 } } })
        {
            // The solver gets a copy, so the case table stays as written even if the coefficients
            // are overwritten.
            auto c = test.c;
            const int n = static_cast<int> (c.size()) - 1;
            // There is one pair more than the degree can need, all filled with 77, so a write
            // beyond the last root found shows up in the second loop.
            std::vector<R> roots (static_cast<size_t> (2 * n + 2), R (77));
            EXPECT_EQ (laguerreRoots (c.data(), roots.data(), n), test.expected);

            for (size_t i = 0; i < test.roots.size(); ++i)
                EXPECT_NEAR (roots[i], test.roots[i], rootTolerance<R>()) << i;

            for (size_t i = test.roots.size(); i < roots.size(); ++i)
                EXPECT_EQ (roots[i], R (77));
        }
    }

    /** Roots sorted by real then imaginary part, for comparison in any order of discovery. */
    template <typename Real>
    std::vector<std::complex<double>> sortedRoots (const std::vector<Real>& pairs, int count)
    {
        std::vector<std::complex<double>> roots;

        for (int i = 0; i < count; ++i)
            roots.emplace_back (pairs[static_cast<size_t> (2 * i)], pairs[static_cast<size_t> (2 * i + 1)]);

        // Real parts are compared exactly. A conjugate pair with equal real parts comes out with
        // the negative imaginary part first, which the index-based checks in IteratedRoots rely
        // on.
        std::sort (roots.begin(), roots.end(), [] (auto a, auto b)
                   { return a.real() != b.real() ? a.real() < b.real() : a.imag() < b.imag(); });
        return roots;
    }

    TYPED_TEST (PolynomialRootsTest, IteratedRoots)
    {
        using R = TypeParam;
        std::srand (1);

        // (x - 1)(x - 2)(x - 3)(x - 4)
        std::vector<R> c { 24, -50, 35, -10, 1 };
        std::vector<R> roots (8);
        ASSERT_EQ (laguerreRoots (c.data(), roots.data(), 4), 4);
        const auto real = sortedRoots (roots, 4);

        for (int i = 0; i < 4; ++i)
        {
            EXPECT_NEAR (real[static_cast<size_t> (i)].real(), i + 1, 1e3 * rootTolerance<R>());
            // A real root must have an imaginary part of exactly zero, not a small remainder of
            // the iteration.
            EXPECT_EQ (real[static_cast<size_t> (i)].imag(), 0.0);
        }

        // (x - 2)(x^2 + 2x + 5): one real root and the pair -1 +- 2i in consecutive slots.
        c = { -10, 1, 0, 1 };
        roots.assign (6, 0);
        ASSERT_EQ (laguerreRoots (c.data(), roots.data(), 3), 3);
        const auto mixed = sortedRoots (roots, 3);
        EXPECT_NEAR (mixed[0].real(), -1, rootTolerance<R>());
        EXPECT_NEAR (mixed[0].imag(), -2, rootTolerance<R>());
        EXPECT_NEAR (mixed[1].imag(), 2, rootTolerance<R>());
        EXPECT_NEAR (mixed[2].real(), 2, rootTolerance<R>());
        EXPECT_EQ (mixed[2].imag(), 0.0);

        // Among three roots the pair fills slots 0 and 1 or slots 1 and 2. If the first root has
        // an imaginary part the pair starts at 0, otherwise at 1.
        const int pair = roots[1] != 0 ? 0 : 1;
        EXPECT_NE (roots[static_cast<size_t> (2 * pair + 1)], R (0));
        // The second of the pair must be the exact conjugate of the first, so these checks need no
        // tolerance.
        EXPECT_EQ (roots[static_cast<size_t> (2 * pair + 3)], -roots[static_cast<size_t> (2 * pair + 1)]);
        EXPECT_EQ (roots[static_cast<size_t> (2 * pair + 2)], roots[static_cast<size_t> (2 * pair)]);

        // (x^2 + 4)(x - 1)(x + 1): the imaginary pair is left to the closing quadratic.
        c = { -4, 0, 3, 0, 1 };
        roots.assign (8, 0);
        ASSERT_EQ (laguerreRoots (c.data(), roots.data(), 4), 4);
        // Sorted by real part the order is -1, -2i, 2i, 1.
        const auto found = sortedRoots (roots, 4);
        EXPECT_NEAR (found[0].real(), -1, rootTolerance<R>());
        EXPECT_NEAR (found[1].imag(), -2, rootTolerance<R>());
        EXPECT_NEAR (found[2].imag(), 2, rootTolerance<R>());
        EXPECT_NEAR (found[3].real(), 1, rootTolerance<R>());
    }

    TYPED_TEST (PolynomialRootsTest, RootOnTheImaginaryAxisExhaustsTheBudget)
    {
        using R = TypeParam;
        std::srand (1);
        // The factor x^2 + 1 is solved when it is the whole polynomial, as in ClosedFormCases.
        // Within this cubic a root has to be found by iteration first, and the search ends with
        // -1.
        std::vector<R> c { -5, 1, -5, 1 }; // (x^2 + 1)(x - 5)
        std::vector<R> roots (6);
        EXPECT_EQ (laguerreRoots (c.data(), roots.data(), 3), -1);
    }

    TEST (PolynomialRootsFrontEndTest, CopiesTheCoefficientsAndReportsFailure)
    {
        std::srand (1);
        const std::vector<float> cubic { 0, -1, 0, 1 };
        std::vector<float> roots (6);
        EXPECT_EQ (polynomialRoots (cubic.data(), roots.data(), 3), 3);
        // The front end must leave the caller's coefficients unchanged.
        EXPECT_EQ (cubic, (std::vector<float> { 0, -1, 0, 1 }));

        const std::vector<double> doubleCubic { 0, -1, 0, 1 };
        // For double coefficients success is reported as 6, twice the degree passed, while the
        // float call above returned 3 for the same cubic. The roots are floats in both cases.
        EXPECT_EQ (polynomialRoots (doubleCubic.data(), roots.data(), 3), 6);
        EXPECT_EQ (roots, (std::vector<float> { 0, 0, 1, 0, -1, 0 }));

        // Lowered degree: the pairs beyond D hold NaN.
        const std::vector<double> quadratic { 6, -5, 1, 0 };
        // The return is still 6 although just two roots exist, so for double coefficients the NaN
        // pairs, not the return value, show how many were found.
        EXPECT_EQ (polynomialRoots (quadratic.data(), roots.data(), 3), 6);
        EXPECT_FLOAT_EQ (roots[0], 3.0f);
        EXPECT_FLOAT_EQ (roots[2], 2.0f);
        EXPECT_TRUE (std::isnan (roots[4]) && std::isnan (roots[5]));

        // A failed double search is reported, and the roots it did not find are NaN.
        const std::vector<double> imaginaryAxis { -5, 1, -5, 1 };
        EXPECT_EQ (polynomialRoots (imaginaryAxis.data(), roots.data(), 3), -1);
        EXPECT_TRUE (std::any_of (roots.begin(), roots.end(), [] (float v) { return std::isnan (v); }));

        // A negative degree returns 0, and the null roots pointer is accepted.
        EXPECT_EQ (polynomialRoots (doubleCubic.data(), nullptr, -2), 0);
        EXPECT_EQ (polynomialRoots (cubic.data(), nullptr, -2), 0);
    }
}
