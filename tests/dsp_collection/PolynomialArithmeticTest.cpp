/*
 * Exercises in-place polynomial arithmetic in float and double, first on small integers with exact
 * results, then on random coefficients compared through point values. Coefficients run from the
 * constant term upward, and sizes are passed as degrees, one less than the number of coefficients.
 * The result replaces the first operand, so that array must already have room for the result's
 * degree. Building a polynomial from its roots works differently: it reads interleaved float pairs
 * and writes separate real and imaginary arrays.
 */
#include <gtest/gtest.h>

#include <complex>
#include <vector>

#include "dsp_collection/mathematics/PolynomialArithmetic.h"
#include "dsp_collection/RandomArrays.h"

namespace
{
    using namespace DspCollection;

    template <typename Real>
    class PolynomialArithmeticTest : public ::testing::Test {};

    using Precisions = ::testing::Types<float, double>;
    TYPED_TEST_SUITE (PolynomialArithmeticTest, Precisions);

    // Horner's rule in long double, used as the reference: { 1, 2, 3 } at x = 2 goes 3, 8, 17. The
    // test k-- > 0 lets the unsigned index reach 0 without wrapping, and an empty vector gives 0.
    template <typename Real>
    long double polynomialArithmeticValueAt (const std::vector<Real>& c, long double x)
    {
        long double y = 0;

        for (auto k = c.size(); k-- > 0;)
            y = y * x + c[k];

        return y;
    }

    TYPED_TEST (PolynomialArithmeticTest, WorkedOperations)
    {
        using R = TypeParam;
        using P = std::vector<R>;

        // The first operand has degree 1 and the second degree 3, so the sum grows to degree 3 and
        // needs all four slots.
        P a { 1, 2, 0, 0 };
        polynomialAdd (a.data(), 1, P { 10, 20, 30, 40 }.data(), 3);
        EXPECT_EQ (a, (P { 11, 22, 30, 40 }));
        a = { 1, 2, 0, 0 };
        polynomialSubtract (a.data(), 1, P { 10, 20, 30, 40 }.data(), 3);
        EXPECT_EQ (a, (P { -9, -18, -30, -40 }));
        a = { 1, 2, 3 };
        polynomialAdd (a.data(), 2, P { 1 }.data(), 0);
        EXPECT_EQ (a, (P { 2, 2, 3 }));
        // Degree -1 stands for the zero polynomial, so nothing is subtracted.
        polynomialSubtract (a.data(), 2, P { 1 }.data(), -1);
        EXPECT_EQ (a, (P { 2, 2, 3 }));
        // With degree -1 on the left the stored nines do not count as coefficients: the result is
        // 0 - (1 + 2x).
        a = { 9, 9 };
        polynomialSubtract (a.data(), -1, P { 1, 2 }.data(), 1);
        EXPECT_EQ (a, (P { -1, -2 }));
        polynomialScale (a.data(), R (3), 1);
        EXPECT_EQ (a, (P { -3, -6 }));

        // (1 + x)(1 - x) = 1 - x^2; the third slot is the room for degree 1 + 1.
        a = { 1, 1, 0 };
        polynomialMultiply (a.data(), 1, P { 1, -1 }.data(), 1);
        EXPECT_EQ (a, (P { 1, 0, -1 }));
        a = { 1, 2 };
        polynomialMultiply (a.data(), 1, P { 3 }.data(), 0);
        EXPECT_EQ (a, (P { 3, 6 }));

        // x^2 composed with 1 + x is (1 + x)^2 = 1 + 2x + x^2.
        a = { 0, 0, 1 };
        polynomialCompose (a.data(), 2, P { 1, 1 }.data(), 1);
        EXPECT_EQ (a, (P { 1, 2, 1 }));
        a = { 0, 0, 1 };
        polynomialCompose (a.data(), 2, P { 3 }.data(), 0);
        // A constant inner polynomial leaves one meaningful coefficient, 3^2 = 9, so the other
        // slots are not checked.
        EXPECT_EQ (a[0], R (9));

        a = { 1, 1, 1 };
        polynomialScaleVariable (a.data(), R (2), 2);
        // Coefficient k is multiplied by 2^k.
        EXPECT_EQ (a, (P { 1, 2, 4 }));

        a = { 1, 2, 3 };
        polynomialDerivative (a.data(), 2);
        // The derivative 2 + 6x is one degree lower, and the freed top slot is cleared to 0.
        EXPECT_EQ (a, (P { 2, 6, 0 }));
        a = { 5 };
        polynomialDerivative (a.data(), 0);
        EXPECT_EQ (a, (P { 0 }));
        // Here the degree passed is that of the result. The integral of 2 + 6x + 12x^2 is 2x +
        // 3x^2 + 4x^3, so the 99 is just room to be overwritten.
        a = { 2, 6, 12, 99 };
        polynomialIntegral (a.data(), 3);
        EXPECT_EQ (a, (P { 0, 2, 3, 4 }));
        a = { 7 };
        polynomialIntegral (a.data(), 0);
        EXPECT_EQ (a, (P { 0 }));

        a = { 1, 2, 3, 4 };
        polynomialReverse (a.data(), 0);
        EXPECT_EQ (a, (P { 1, 2, 3, 4 }));
        polynomialReverse (a.data(), 3);
        EXPECT_EQ (a, (P { 4, 3, 2, 1 }));
        // Degree 2 reverses the first three coefficients and leaves the fourth in place.
        polynomialReverse (a.data(), 2);
        EXPECT_EQ (a, (P { 2, 3, 4, 1 }));
    }

    TYPED_TEST (PolynomialArithmeticTest, ProductAndCompositionAgreeWithPointValues)
    {
        using R = TypeParam;
        const double tolerance = sizeof (R) == sizeof (double) ? 1e-12 : 2e-5;
        const auto p0 = RandomArrays::randomFloats (5, 1), q0 = RandomArrays::randomFloats (4, 2);
        const std::vector<R> p (p0.begin(), p0.end()), q (q0.begin(), q0.end());

        std::vector<R> product (p);
        // Degrees 4 and 3 give a product of degree 7, hence 8 coefficients, and a composition of
        // degree 12, hence 13.
        product.resize (8);
        polynomialMultiply (product.data(), 4, q.data(), 3);
        std::vector<R> composed (p);
        composed.resize (13);
        polynomialCompose (composed.data(), 4, q.data(), 3);

        for (const long double x : { -1.0L, -0.3L, 0.2L, 0.9L })
        {
            EXPECT_NEAR (static_cast<double> (polynomialArithmeticValueAt (product, x)), static_cast<double> (polynomialArithmeticValueAt (p, x) * polynomialArithmeticValueAt (q, x)), tolerance);
            EXPECT_NEAR (static_cast<double> (polynomialArithmeticValueAt (composed, x)), static_cast<double> (polynomialArithmeticValueAt (p, polynomialArithmeticValueAt (q, x))), tolerance);
        }
    }

    TEST (PolynomialFromRootsTest, MonicProductOfFactors)
    {
        std::vector<double> re (3), im (3);
        // Each root is a real and imaginary pair, here 1 and -1, giving (x - 1)(x + 1) = x^2 - 1.
        const std::vector<float> realRoots { 1, 0, -1, 0 };
        polynomialFromRoots (re.data(), im.data(), realRoots.data(), 2);
        EXPECT_EQ (re, (std::vector<double> { -1, 0, 1 }));
        EXPECT_EQ (im, (std::vector<double> { 0, 0, 0 }));

        // The single root i gives x - i, so the constant term is purely imaginary.
        const std::vector<float> imaginaryUnit { 0, 1 };
        polynomialFromRoots (re.data(), im.data(), imaginaryUnit.data(), 1);
        EXPECT_EQ (re[0], 0.0);
        EXPECT_EQ (im[0], -1.0);
        EXPECT_EQ (re[1], 1.0);
        EXPECT_EQ (im[1], 0.0);

        // No roots give the empty product 1, and the roots pointer may then be null.
        polynomialFromRoots (re.data(), im.data(), nullptr, 0);
        EXPECT_EQ (re[0], 1.0);
        EXPECT_EQ (im[0], 0.0);

        // Random complex roots: the polynomial vanishes at each of them.
        const auto roots = RandomArrays::randomFloats (10, 3);
        re.assign (6, 0);
        im.assign (6, 0);
        polynomialFromRoots (re.data(), im.data(), roots.data(), 5);

        for (int r = 0; r < 5; ++r)
        {
            const std::complex<long double> z (roots[static_cast<size_t> (2 * r)], roots[static_cast<size_t> (2 * r + 1)]);
            std::complex<long double> value = 0;

            for (int k = 5; k >= 0; --k)
                value = value * z + std::complex<long double> (re[static_cast<size_t> (k)], im[static_cast<size_t> (k)]);

            // The float roots convert to long double without loss, so the bound measures the
            // rounding in the double coefficients.
            EXPECT_LT (std::abs (value), 1e-14L);
        }
    }
}
