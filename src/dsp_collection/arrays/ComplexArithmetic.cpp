/*
 * Expresses each array operation as a small function of complex values and hands it to one of two
 * loops, which load element k from floats 2k and 2k + 1, apply the function and store the result
 * in the first array. The reciprocal changes to double precision for small elements.
 */
#include "dsp_collection/arrays/ComplexArithmetic.h"

#include <limits>

#include "dsp_collection/GuardValue.h"

namespace DspCollection
{
    namespace
    {
        using Complex = ComplexValue<float>;

        /** 1 / (largest float)^2: squared magnitudes at or below it have no finite reciprocal. */
        constexpr double smallestInvertibleSquare = 8.636169584606055e-78;

        template <typename Operation>
        void _forEachComplex (float* z, int n, Operation&& operation)
        {
            for (int k = 0; k < n; ++k)
                operation (Complex::load (z, 2 * k)).store (z, 2 * k);
        }

        template <typename Operation>
        void _forEachComplexPair (float* z, const float* w, int n, Operation&& operation)
        {
            // Both operands are loaded before the store, which lets complexAdd and complexSubtract
            // take one array twice.
            for (int k = 0; k < n; ++k)
                operation (Complex::load (z, 2 * k), Complex::load (w, 2 * k)).store (z, 2 * k);
        }

        Complex _reciprocal (Complex z) noexcept
        {
            const float m = z.re * z.re + z.im * z.im;

            // Below this limit the single-precision square has lost digits or vanished. An element
            // (1e-20, 0) squares to about 1e-40, yet its reciprocal 1e20 is an ordinary float,
            // which the double path finds.
            if (m >= guardValue)
            {
                const float s = 1.0f / m;
                return { z.re * s, -z.im * s };
            }

            const double re = z.re;
            const double im = z.im;
            const double wide = re * re + im * im;
            // Multiplying by infinity keeps the signs: (-1e-39, 1e-39) has the square 2e-78, below
            // the limit, and becomes minus infinity in both parts.
            const double s = wide > smallestInvertibleSquare ? 1.0 / wide : std::numeric_limits<double>::infinity();
            return { static_cast<float> (re * s), static_cast<float> (-im * s) };
        }
    }

    void complexMultiply (float* z, const float* w, int n)
    {
        _forEachComplexPair (z, w, n, [] (Complex a, Complex b) { return a * b; });
    }

    void complexAdd (float* z, const float* w, int n)
    {
        _forEachComplexPair (z, w, n, [] (Complex a, Complex b) { return a + b; });
    }

    void complexSubtract (float* z, const float* w, int n)
    {
        _forEachComplexPair (z, w, n, [] (Complex a, Complex b) { return a - b; });
    }

    void complexAddScalar (float* z, Complex c, int n)
    {
        _forEachComplex (z, n, [c] (Complex a) { return a + c; });
    }

    void complexSubtractScalar (float* z, Complex c, int n)
    {
        _forEachComplex (z, n, [c] (Complex a) { return a - c; });
    }

    void complexScale (float* z, Complex c, int n)
    {
        _forEachComplex (z, n, [c] (Complex a) { return a * c; });
    }

    void complexMultiplyAdd (float* y, const float* x, Complex c, int n)
    {
        _forEachComplexPair (y, x, n, [c] (Complex a, Complex b) { return a + b * c; });
    }

    void complexFill (float* z, Complex c, int n)
    {
        _forEachComplex (z, n, [c] (Complex) { return c; });
    }

    void complexReciprocal (float* z, int n)
    {
        _forEachComplex (z, n, _reciprocal);
    }

    void complexReplaceSmall (float* z, float threshold, float replacement, int n)
    {
        // Squares are compared to spare a root per element, so the threshold's own square must not
        // underflow. The floor of 2^-62 used in the spectral peak analysis squares to 2^-124,
        // still a normal float.
        const float limit = threshold * threshold;

        _forEachComplex (z, n, [limit, replacement] (Complex a)
        {
            const float squared = a.re * a.re + a.im * a.im;
            // A NaN element fails the comparison and is kept; a threshold of 0 still replaces
            // exact zeros.
            return limit >= squared ? Complex { replacement, 0.0f } : a;
        });
    }
}
