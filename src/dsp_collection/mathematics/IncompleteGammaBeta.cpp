/*
 * Evaluates two distribution integrals from a prefactor and either a power series or a continued
 * fraction. The public functions deal with bad shapes and the ends of the range first, so the
 * helpers meet positive shapes and can take logarithms. Prefactors are summed as logarithms with
 * logGamma and exponentiated once, which avoids overflow of the separate factors. An expansion
 * that reaches its cap returns distributionFailure through the same path as a result.
 */
#include "dsp_collection/mathematics/IncompleteGammaBeta.h"

#include <cmath>

#include "dsp_collection/mathematics/LogGamma.h"

namespace DspCollection
{
    namespace
    {
        // Added to the denominators of the fractions so that an exact cancellation does not divide
        // by zero; reciprocalTiny is its inverse and starts c.
        constexpr double tiny = 1.1754943508222875e-46;
        constexpr double reciprocalTiny = 8.507059173023462e45;
        constexpr double seriesTolerance = 2.5e-10;
        constexpr double fractionTolerance = 1e-8;
        constexpr int seriesCap = 20000;
        constexpr int gammaFractionCap = 2000;
        constexpr int betaFractionCap = 500;

        double _gammaP (double a, double x)
        {
            const double logGammaA = logGamma (a);

            // Below a + 1 the ratio x / ap is under 1 from the first term on, so the terms shrink
            // steadily. For a = x = 1 the sum runs 1, 1.5, 1.667 towards 1.718, and times exp (-1)
            // gives 0.632.
            if (x < a + 1.0)
            {
                double ap = a;
                double term = 1.0 / a;
                double sum = term;

                for (int i = 0; i < seriesCap; ++i)
                {
                    ap += 1.0;
                    term *= x / ap;
                    sum += term;

                    if (sum * seriesTolerance > term)
                        return sum * std::exp (a * std::log (x) - x - logGammaA);
                }

                return distributionFailure;
            }

            // Here x is at least a + 1, so b starts at 2 or more and its reciprocal is harmless.
            double b = x + 1.0 - a;
            double c = reciprocalTiny;
            double d = 1.0 / b;
            double h = d;

            for (int i = 1; i <= gammaFractionCap; ++i)
            {
                const double an = (a - i) * i;
                b += 2.0;
                d = 1.0 / (an * d + b + tiny);
                c = an / c + b + tiny;
                const double delta = d * c;
                h *= delta;

                // The fraction yields the upper tail, hence the subtraction from 1.
                if (std::abs (delta - 1.0) < fractionTolerance)
                    return 1.0 - std::exp (a * std::log (x) - x - logGammaA) * h;
            }

            return distributionFailure;
        }

        double _beta (double x, double a, double b)
        {
            const double s = a + b;
            // Uses I_x (a, b) = 1 - I_(1-x) (b, a) to stay where the fraction converges quickly.
            // For x = 0.5, a = 2, b = 3, 3.5 >= 3 mirrors the call, and 1 - 0.3125 gives 0.6875.
            const bool mirrored = (s + 2.0) * x >= a + 1.0;
            const double p = mirrored ? b : a;
            const double q = mirrored ? a : b;
            const double y = mirrored ? 1.0 - x : x;
            const double base = mirrored ? 1.0 : 0.0;
            const double sign = mirrored ? -1.0 : 1.0;
            const double front = sign * std::exp (q * std::log (1.0 - y) + p * std::log (y)
                                                  + logGamma (s) - logGamma (p) - logGamma (q));

            double c = 1.0;
            double d = 1.0 / (1.0 - s * y / (p + 1.0) + tiny);
            double h = d;

            // A round applies one even and one odd coefficient, and convergence is judged on the
            // odd step alone.
            for (int m = 1; m <= betaFractionCap; ++m)
            {
                const double twiceM = 2.0 * m;
                const double even = m * (q - m) * y / ((p - 1.0 + twiceM) * (p + twiceM));
                d = 1.0 / (1.0 + even * d + tiny);
                c = 1.0 + even / c + tiny;
                h *= d * c;

                const double odd = (p + m) * (s + m) * y / ((p + 1.0 + twiceM) * (p + twiceM));
                d = 1.0 / (1.0 - odd * d + tiny);
                c = 1.0 - odd / c + tiny;
                const double delta = d * c;
                h *= delta;

                if (std::abs (delta - 1.0) < fractionTolerance)
                    return base + front * h / p;
            }

            return distributionFailure;
        }
    }

    float regularizedGammaP (float a, float x)
    {
        // Written as a negated comparison so that a NaN shape is refused too.
        if (! (a > 0.0f))
            return distributionFailure;

        // A NaN x passes this test, never meets the stop criterion of the fraction and returns as
        // distributionFailure after the cap.
        if (x <= 0.0f)
            return 0.0f;

        return static_cast<float> (_gammaP (a, x));
    }

    float regularizedBeta (float x, float a, float b)
    {
        if (! (a > 0.0f) || ! (b > 0.0f))
            return distributionFailure;

        if (x <= 0.0f)
            return 0.0f;

        // With both ends excluded, log (y) and log (1 - y) in _beta stay finite.
        if (x >= 1.0f)
            return 1.0f;

        return static_cast<float> (_beta (x, a, b));
    }
}
