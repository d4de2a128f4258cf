/*
 * Computes one half of each symmetric window and mirrors it into the other. The cosine windows
 * differ only in the polynomial coefficients they pass to a shared routine, which walks x from -1
 * at the ends towards 1 at the centre. The sinc and Bartlett windows step inwards from the ends
 * and set an odd centre separately, the Gaussian steps outwards from the centre, and the Kaiser
 * window calls a Bessel function for each pair.
 */
#include "dsp_collection/generators/WindowFunctions.h"

#include <cmath>
#include <initializer_list>

#include "dsp_collection/generators/BesselI0.h"
#include "dsp_collection/generators/CircleConstants.h"
#include "dsp_collection/generators/UnitRotation.h"

namespace DspCollection
{
    namespace
    {
        using CircleConstants::pi;
        using CircleConstants::twoPi;

        /** Writes value to position i and its mirror n - 1 - i. */
        void _writePair (float* p, int n, int i, double value)
        {
            p[i] = p[n - 1 - i] = static_cast<float> (value);
        }

        /** The cosine sum as the polynomial with these coefficients (constant first) in
            x = -cos (2 pi i/(n - 1)), x walked by a rotation from angle pi. */
        void _cosinePolynomialWindow (float* p, int n, std::initializer_list<double> coefficients)
        {
            // Horner's scheme from the last coefficient down to the constant; the iterator is
            // decremented before it is read because end() is one past the last.
            const auto polynomial = [&coefficients] (double x)
            {
                double value = 0.0;

                for (auto c = coefficients.end(); c != coefficients.begin();)
                    value = value * x + *--c;

                return value;
            };

            // x = 1 is the centre of the window, so a single value is the sum of the coefficients.
            if (n == 1)
                p[0] = static_cast<float> (polynomial (1.0));

            if (n <= 1)
                return;

            const double step = twoPi / (n - 1);
            // Starting from the exact pair (-1, 0) avoids the rounding residue of a computed sin
            // (pi). Each step then gives cos (pi + i step) = -cos (i step).
            UnitRotation x { -1.0, 0.0, std::cos (step), std::sin (step) };   // angle pi: x = -cos (0)

            // The bound includes the centre of an odd length, where the pair is one position: n =
            // 5 visits 0, 1, 2 and n = 4 visits 0, 1.
            for (int i = 0; i <= (n - 1) / 2; ++i)
            {
                _writePair (p, n, i, polynomial (x.c));
                x.advance();
            }
        }
    }

    void sincWindow (float* p, int n, double lobes)
    {
        if (n <= 0)
            return;

        const double step = twoPi * lobes / (n - 1);
        double angle = -pi * lobes;
        auto rotation = UnitRotation::startingAt (angle, step);

        // Stops before an odd centre, where angle would be 0 and the quotient undefined. With n =
        // 5 and one lobe the angles are -pi and -pi/2, giving 0 and about 0.637.
        for (int i = 0; i < n / 2; ++i)
        {
            _writePair (p, n, i, rotation.s / angle);
            angle += step;
            rotation.advance();
        }

        if (n % 2 == 1)
            p[n / 2] = 1.0f;
    }

    void bartlettWindow (float* p, int n)
    {
        if (n <= 0)
            return;

        // For n = 1 this is infinite but unused: the loop does not run and the centre assignment
        // writes 1.
        const double step = 2.0 / (n - 1);
        double value = 0.0;

        for (int i = 0; i < n / 2; ++i)
        {
            _writePair (p, n, i, value);
            value += step;
        }

        if (n % 2 == 1)
            p[n / 2] = 1.0f;
    }

    void twoTermCosineWindow (float* p, int n, double a0, double a1)
    {
        _cosinePolynomialWindow (p, n, { a0, a1 });
    }

    void fourTermCosineWindow (float* p, int n, double a0, double a1, double a2, double a3)
    {
        // From cos 2 theta = 2x^2 - 1 and cos 3 theta = 3x - 4x^3 at cos theta = -x, collected by
        // powers of x.
        _cosinePolynomialWindow (p, n, { a0 - a2, a1 - 3.0 * a3, 2.0 * a2, 4.0 * a3 });
    }

    void hannWindow (float* p, int n)
    {
        _cosinePolynomialWindow (p, n, { 0.5, 0.5 });
    }

    void hammingWindow (float* p, int n)
    {
        _cosinePolynomialWindow (p, n, { 0.53836, 0.46164 });
    }

    void blackmanWindow (float* p, int n)
    {
        // At the ends x = -1 gives 0.34 - 0.5 + 0.16 = 0; at the centre the sum is 1.
        _cosinePolynomialWindow (p, n, { 0.42 - 0.08, 0.5, 0.16 });
    }

    void blackmanHarris3Window (float* p, int n)
    {
        _cosinePolynomialWindow (p, n, { 0.34401, 0.49755, 0.15844 });
    }

    void blackmanHarris4Window (float* p, int n)
    {
        _cosinePolynomialWindow (p, n, { 0.35875 - 0.14128, 0.45325, 0.28256, 0.04672 });
    }

    void flatTopWindow (float* p, int n)
    {
        // The fourth-order term uses cos 4 theta = 8x^4 - 8x^2 + 1, so it also feeds the constant
        // and the x^2 coefficient: 2 x 0.278 - 8 x 0.0069375 = 0.5005.
        _cosinePolynomialWindow (p, n, { -0.0555, 0.1651, 0.5005, 0.3344, 0.0555 });
    }

    void gaussianWindow (float* p, int n, double sigma)
    {
        if (n <= 0)
            return;

        // Squared distances grow by steadily rising steps (0, 1, 4, 9 for odd n), so the ratio of
        // neighbours itself changes by the constant factor growth. Even lengths start at distance
        // 0.5, where the first ratio already equals growth.
        const double spread = (n * sigma) * (n * sigma);
        const double growth = std::exp (-4.0 / spread);
        const bool odd = n % 2 == 1;
        double value = odd ? 1.0 : std::exp (-0.5 / spread);
        double ratio = odd ? std::exp (-2.0 / spread) : growth;

        // From the centre outwards: position lower and its mirror n - 1 - lower.
        int lower = odd ? n / 2 : n / 2 - 1;
        _writePair (p, n, lower, value);

        while (--lower >= 0)
        {
            value *= ratio;
            ratio *= growth;
            _writePair (p, n, lower, value);
        }
    }

    void kaiserWindow (float* p, int n, double beta)
    {
        if (n <= 0)
            return;

        if (n == 1)
        {
            p[0] = 1.0f;
            return;
        }

        const double normaliser = 1.0 / besselI0 (beta);
        const double step = 2.0 / (n - 1);
        double u = 0.0;

        for (int i = 0; i <= (n - 1) / 2; ++i)
        {
            // Equals 1 - (1 - u)^2: 0 at the ends and 1 at the centre, where the normaliser brings
            // the window to 1. A negative span counts as 0 to keep the square root real.
            const double span = (2.0 - u) * u;
            const double argument = span >= 0.0 ? beta * std::sqrt (span) : 0.0;
            _writePair (p, n, i, besselI0 (argument) * normaliser);
            u += step;
        }
    }
}
