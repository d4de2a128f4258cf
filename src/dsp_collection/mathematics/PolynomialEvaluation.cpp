/*
 * Replaces each argument in an array by the value of a real-coefficient polynomial or Chebyshev
 * series there. Every element is handled independently by a recurrence from the top coefficient
 * down, carrying one or two running values in the coefficient type and rounding to float only when
 * storing.
 */
#include "dsp_collection/mathematics/PolynomialEvaluation.h"

namespace DspCollection
{
    template <typename Coefficient>
    void evaluatePolynomial (float* values, int n, const Coefficient* c, int degree)
    {
        for (int i = 0; i < n; ++i)
        {
            const Coefficient x = values[i];
            // For a degree of 0 or less the loop below does not run and c[0] is the result.
            Coefficient b = c[degree > 0 ? degree : 0];

            for (int j = degree - 1; j >= 0; --j)
                b = b * x + c[j];

            values[i] = static_cast<float> (b);
        }
    }

    template <typename Coefficient>
    void evaluatePolynomialComplex (float* z, int n, const Coefficient* c, int degree)
    {
        for (int i = 0; i < n; ++i)
        {
            const Coefficient x = z[2 * i];
            const Coefficient y = z[2 * i + 1];
            Coefficient re;
            Coefficient im;

            // This case must be split off, because the general one starts from c[degree - 1],
            // which would lie before the array.
            if (degree <= 0)
            {
                re = c[0];
                im = 0;
            }
            else if (degree == 1)
            {
                re = x * c[1] + c[0];
                im = y * c[1];
            }
            else
            {
                // P = (z^2 - r z - s) Q + f z + e, where z^2 - r z - s vanishes at z.
                const Coefficient r = 2 * x;
                // Replacing z^2 by r z + s turns (f z + e) z + c[j] into (r f + e) z + (f s +
                // c[j]), which is one step of the loop. For z^2 + 1 at 1 + 2i, r = 2 and s = -5
                // give e = -4 and f = 2, hence -2 + 4i.
                const Coefficient s = -(x * x + y * y);
                Coefficient f = c[degree];
                Coefficient e = c[degree - 1];

                for (int j = degree - 2; j >= 0; --j)
                {
                    // The new f needs the old e, and the new e the old f, so e is saved first.
                    const Coefficient previousE = e;
                    e = f * s + c[j];
                    f = r * f + previousE;
                }

                re = x * f + e;
                im = y * f;
            }

            z[2 * i] = static_cast<float> (re);
            z[2 * i + 1] = static_cast<float> (im);
        }
    }

    template <typename Coefficient>
    void evaluateChebyshevSeries (float* values, int n, const Coefficient* c, int degree)
    {
        for (int i = 0; i < n; ++i)
        {
            // The recurrence uses 2x; the closing line halves it again, since the last step takes
            // x * b1 rather than 2x * b1. For c = 0, 0, 1 at x = 0.5, b1 and b2 both end at 1 and
            // the result is 0.5 - 1 = -0.5, which is T_2 (0.5).
            const Coefficient a = 2 * static_cast<Coefficient> (values[i]);
            Coefficient b1 = 0;
            Coefficient b2 = 0;

            for (int j = degree; j >= 1; --j)
            {
                const Coefficient b0 = a * b1 + c[j] - b2;
                b2 = b1;
                b1 = b0;
            }

            values[i] = static_cast<float> ((a * Coefficient (0.5)) * b1 + c[0] - b2);
        }
    }

    // The template bodies are visible only in this file, so these are the coefficient types that
    // link.
    template void evaluatePolynomial<float> (float*, int, const float*, int);
    template void evaluatePolynomial<double> (float*, int, const double*, int);
    template void evaluatePolynomialComplex<float> (float*, int, const float*, int);
    template void evaluatePolynomialComplex<double> (float*, int, const double*, int);
    template void evaluateChebyshevSeries<float> (float*, int, const float*, int);
    template void evaluateChebyshevSeries<double> (float*, int, const double*, int);
}
