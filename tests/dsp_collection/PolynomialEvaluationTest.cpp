/*
 * Tests routines that overwrite an array of float arguments with a polynomial's values there, for
 * real arguments, complex arguments and Chebyshev series. Coefficients may be float or double, run
 * from the constant term upward and are passed with the degree, not their count. Complex arguments
 * are interleaved real and imaginary parts, and the count passed is that of points, half the
 * number of floats. Small worked cases are compared exactly, random ones against long double
 * references.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>
#include <vector>

#include "dsp_collection/mathematics/PolynomialEvaluation.h"

namespace
{
    using namespace DspCollection;

    template <typename Coefficient>
    class PolynomialEvaluationTest : public ::testing::Test {};

    using Precisions = ::testing::Types<float, double>;
    TYPED_TEST_SUITE (PolynomialEvaluationTest, Precisions);

    // Results are floats, whose relative spacing is about 1.2e-7, so even double coefficients
    // cannot get far below 2e-7. Callers scale this by the degree, since rounding builds up with
    // each term.
    template <typename Coefficient>
    constexpr double tolerance() { return sizeof (Coefficient) == sizeof (double) ? 2e-7 : 5e-6; }

    // Values are drawn in double and then narrowed, so for one seed the float and double runs test
    // the same polynomial up to rounding.
    template <typename Coefficient>
    std::vector<Coefficient> randomCoefficients (int count, unsigned seed)
    {
        std::mt19937 generator (seed);
        std::uniform_real_distribution<double> uniform (-1.0, 1.0);
        std::vector<Coefficient> c (static_cast<size_t> (count));

        for (auto& v : c)
            v = Coefficient (uniform (generator));

        return c;
    }

    TYPED_TEST (PolynomialEvaluationTest, WorkedValues)
    {
        using C = TypeParam;
        // 1 + 2x + 3x^2 is 1 + 4 + 12 = 17 at x = 2, and 1 - 2 + 3 = 2 at x = -1.
        const std::vector<C> quadratic { 1, 2, 3 };
        std::vector<float> x { 2, -1 };
        evaluatePolynomial (x.data(), 2, quadratic.data(), 2);
        EXPECT_EQ (x, (std::vector<float> { 17, 2 }));

        // The points are i and 1 + i: 1 + i^2 = 0, and 1 + (1 + i)^2 = 1 + 2i.
        const std::vector<C> onePlusSquare { 1, 0, 1 };
        std::vector<float> z { 0, 1, 1, 1 };
        evaluatePolynomialComplex (z.data(), 2, onePlusSquare.data(), 2);
        EXPECT_EQ (z, (std::vector<float> { 0, 0, 1, 2 }));

        const std::vector<C> line { 2, 3 };
        z = { 1, 1 };
        evaluatePolynomialComplex (z.data(), 1, line.data(), 1);
        EXPECT_EQ (z, (std::vector<float> { 5, 3 }));

        // T2 (x) = 2x^2 - 1 gives -0.5 at 0.5 and 1 at 1; the second series is 1 + x.
        const std::vector<C> t2 { 0, 0, 1 }, full { 1, 1 };
        x = { 0.5f, 1.0f };
        evaluateChebyshevSeries (x.data(), 2, t2.data(), 2);
        EXPECT_EQ (x, (std::vector<float> { -0.5f, 1.0f }));
        x = { 0.25f };
        evaluateChebyshevSeries (x.data(), 1, full.data(), 1);
        EXPECT_EQ (x[0], 1.25f);

        // Degree 0 or less: the constant (complex: with zero imaginary part).
        for (const int degree : { 0, -2 })
        {
            x = { 7, -3 };
            evaluatePolynomial (x.data(), 2, quadratic.data(), degree);
            EXPECT_EQ (x, (std::vector<float> { 1, 1 }));
            z = { 7, -3 };
            evaluatePolynomialComplex (z.data(), 1, quadratic.data(), degree);
            EXPECT_EQ (z, (std::vector<float> { 1, 0 }));
            x = { 7, -3 };
            evaluateChebyshevSeries (x.data(), 2, quadratic.data(), degree);
            EXPECT_EQ (x, (std::vector<float> { 1, 1 }));
        }

        // Even at degree 0 the Chebyshev argument takes part in the arithmetic, so infinity gives
        // NaN and not the constant 1.
        x = { INFINITY };
        evaluateChebyshevSeries (x.data(), 1, quadratic.data(), 0);
        EXPECT_TRUE (std::isnan (x[0]));
    }

    TYPED_TEST (PolynomialEvaluationTest, AgreesWithLongDoubleEvaluation)
    {
        using C = TypeParam;

        for (const int degree : { 1, 2, 3, 7, 16 })
        {
            SCOPED_TRACE (degree);
            const auto c = randomCoefficients<C> (degree + 1, unsigned (degree));
            std::vector<float> x, z;

            // The real points run from -1 to 1, the range in which the acos of the reference is
            // defined. The complex points lie on an ellipse inside the unit circle, so high powers
            // do not grow.
            for (int i = 0; i < 21; ++i)
            {
                x.push_back (float (-1 + 0.1 * i));
                z.push_back (float (std::cos (0.3 * i)));
                z.push_back (float (std::sin (0.3 * i) * 0.9));
            }

            // The routines overwrite their arguments, so they get copies; x and z are still needed
            // for the reference.
            auto real = x, chebyshev = x, complexArguments = z;
            evaluatePolynomial (real.data(), 21, c.data(), degree);
            evaluateChebyshevSeries (chebyshev.data(), 21, c.data(), degree);
            evaluatePolynomialComplex (complexArguments.data(), 21, c.data(), degree);

            for (int i = 0; i < 21; ++i)
            {
                // The reference starts from the stored float, not from -1 + 0.1 * i, so the
                // rounding of the argument is not counted as an error.
                const long double t = x[size_t (i)];
                const std::complex<long double> w (z[size_t (2 * i)], z[size_t (2 * i + 1)]);
                long double power = 0, series = 0;
                std::complex<long double> complexPower = 0;

                for (int k = degree; k >= 0; --k)
                {
                    power = power * t + c[size_t (k)];
                    complexPower = complexPower * w + (long double) c[size_t (k)];
                    // Uses T_k (cos a) = cos (k a), which is independent of any recurrence.
                    series += c[size_t (k)] * std::cos (k * std::acos (t));
                }

                EXPECT_NEAR (real[size_t (i)], double (power), tolerance<C>() * degree);
                EXPECT_NEAR (chebyshev[size_t (i)], double (series), tolerance<C>() * degree);
                EXPECT_NEAR (complexArguments[size_t (2 * i)], double (complexPower.real()), tolerance<C>() * degree * 4);
                EXPECT_NEAR (complexArguments[size_t (2 * i + 1)], double (complexPower.imag()), tolerance<C>() * degree * 4);
            }
        }
    }
}
