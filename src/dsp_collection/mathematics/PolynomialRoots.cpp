/*
 * Finds the complex roots of a real polynomial, given in ascending powers, by Laguerre's iteration
 * with deflation. Zero leading coefficients and zero roots are stripped first; then one real root
 * or one conjugate pair at a time is located and divided out in place, until a remainder of degree
 * two or less is solved directly. The live polynomial sits in c[base .. degree], and base rises as
 * roots are removed. The polynomialRoots overloads work on a copy, because the search destroys its
 * coefficients.
 */
#include "dsp_collection/mathematics/PolynomialRoots.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <vector>

namespace DspCollection
{
    namespace
    {
        template <typename Real>
        struct SearchConstants;

        template <>
        struct SearchConstants<float>
        {
            static constexpr float startTolerance = 1.1920929e-7f;
            static constexpr int stepsBeforeRestart = 20;
        };

        template <>
        struct SearchConstants<double>
        {
            static constexpr double startTolerance = 5.960464477539062e-14;
            static constexpr int stepsBeforeRestart = 40;
        };

        // About sqrt 2 per step, so 20 steps loosen the tolerance roughly 1024 times.
        constexpr double toleranceGrowth = 1.4142135;
        constexpr int restartRange = 32767;
        constexpr int restartMask = 0x7fff;

        /** A point in [-1, 1] from the next value (0 .. 32767) of the process-wide generator. */
        template <typename Real>
        Real _restartPoint()
        {
            // RAND_MAX may exceed 32767, so only the low 15 bits are kept. The generator is
            // shared, so restarts depend on its state and advance it.
            const int k = std::rand() & restartMask;
            return Real (2) * static_cast<Real> (k) / static_cast<Real> (restartRange) - Real (1);
        }

        template <typename Real>
        Real _norm (std::complex<Real> z)
        {
            return z.real() * z.real() + z.imag() * z.imag();
        }

        template <typename Real>
        void _writeRoot (Real* roots, int& written, Real re, Real im)
        {
            roots[2 * written] = re;
            roots[2 * written + 1] = im;
            ++written;
        }

        /** The principal square root, formed as the search defines it. */
        template <typename Real>
        std::complex<Real> _principalRoot (std::complex<Real> z)
        {
            // For z = -3 + 4i the magnitude is 5, giving re = sqrt 1 and im = sqrt 4, thus 1 + 2i.
            // The imaginary part takes the sign of z's.
            const Real magnitude = std::sqrt (_norm (z));
            const Real re = std::sqrt ((magnitude + z.real()) / Real (2));
            const Real im = std::sqrt ((magnitude - z.real()) / Real (2));
            return { re, z.imag() < Real (0) ? -im : im };
        }
    }

    // c needs n + 1 values and is overwritten; roots needs room for n (real, imaginary) pairs.
    // Returns the number of roots, which is the degree after trimming, or -1 when the step budget
    // runs out; pairs found before that stay in roots.
    template <typename Real>
    int laguerreRoots (Real* c, Real* roots, int n)
    {
        using Complex = std::complex<Real>;
        using Constants = SearchConstants<Real>;

        if (n < 0)
            return 0;

        int degree = n;

        // The divisions by c[degree] below rely on a nonzero leading coefficient. c[0] is not
        // tested, so an all-zero input ends at degree 0 without roots.
        while (degree >= 1 && c[degree] == Real (0))
            --degree;

        int written = 0;

        // Each zero constant term is a root at 0 and only moves the lower end up.
        while (written < degree && c[written] == Real (0))
            _writeRoot (roots, written, Real (0), Real (0));

        int base = written;
        // One budget covers all the roots together, so hard early roots leave fewer steps for
        // later ones.
        long long budget = static_cast<long long> (Constants::stepsBeforeRestart) * n;

        while (degree - base >= 3)
        {
            Real largest = 0;

            for (int j = base; j < degree; ++j)
                largest = std::max (largest, std::abs (c[j]));

            // Cauchy's bound: no root is larger in magnitude. The iterate may reach twice that
            // before it counts as diverged, and both sides are compared squared. For x^3 - 6x^2 +
            // 11x - 6 the bound is 12 and the limit 24, stored as 576.
            const Real bound = Real (1) + largest / std::abs (c[degree]);
            const Real divergence = Real (4) * bound * bound;
            const int order = degree - base;

            // The first attempt starts at 0; only restarts use random points.
            Complex x (0, 0);
            Real tolerance = Constants::startTolerance;
            int steps = 0;

            const auto restart = [&]
            {
                x = Complex (_restartPoint<Real>(), Real (0));
                tolerance = Constants::startTolerance;
                steps = 0;
            };

            for (;;)
            {
                const Complex nudged ((Real (1) + tolerance) * x.real(), x.imag());
                Complex p = c[degree];
                Complex first = 0;
                Complex second = 0;
                Complex pNudged = c[degree];

                // Horner's rule for P, P' and P'' / 2 together. The order matters: each line uses
                // the value the next one still holds from the previous coefficient.
                for (int j = degree - 1; j >= base; --j)
                {
                    second = second * x + first;
                    first = first * x + p;
                    p = p * x + c[j];
                    pNudged = pNudged * nudged + c[j];
                }

                second *= Real (2);

                // Converged when a relative change of the real part by the tolerance moves P by at
                // least |P| itself. The tolerance grows with every step, so slow searches are
                // accepted more easily.
                if (_norm (pNudged - p) >= _norm (p))
                    break;

                if (budget <= 0)
                    return -1;

                // This restart does not draw on the budget; the steps that led to it already did.
                if (steps >= Constants::stepsBeforeRestart)
                {
                    restart();
                    continue;
                }

                const Real m = static_cast<Real> (order);
                const Complex z = (m - Real (1)) * ((m - Real (1)) * first * first - m * p * second);
                const Complex s = _principalRoot (z);
                // Of the two signs, the one giving the larger denominator is taken, which gives
                // the shorter step and avoids cancellation.
                const Complex denominator = (std::conj (first) * s).real() >= Real (0) ? first + s : first - s;
                const Real denominatorNorm = _norm (denominator);

                if (denominatorNorm > Real (0))
                {
                    // The step m P / denominator, written with the conjugate so that the division
                    // is by a real number.
                    x -= m * p * std::conj (denominator) / denominatorNorm;
                    tolerance *= static_cast<Real> (toleranceGrowth);

                    if (_norm (x) > divergence)
                        restart();
                    else
                        ++steps;
                }
                else
                {
                    restart();
                }

                --budget;
            }

            // Taken as real when |im| <= tolerance^0.75 |re|; at the float start tolerance that is
            // a ratio of about 6.4e-6.
            if (tolerance * std::sqrt (tolerance) * x.real() * x.real() >= x.imag() * x.imag())
            {
                const Real v = x.real();
                _writeRoot (roots, written, v, Real (0));
                Real e = c[degree];

                // Synthetic division by x - v. The quotient lands one place higher and the leading
                // coefficient stays put: -6, 11, -6, 1 with v = 1 becomes 0, 6, -5, 1, and raising
                // base leaves x^2 - 5x + 6.
                for (int j = degree - 1; j >= 0; --j)
                {
                    e = e * v + c[j];
                    c[j] = e;
                }

                base += 1;
            }
            else
            {
                const Real v = x.real();
                const Real u = x.imag();
                _writeRoot (roots, written, v, u);
                _writeRoot (roots, written, v, -u);
                const Real twiceReal = Real (2) * v;
                const Real magnitudeSquared = v * v + u * u;
                Real above = c[degree];
                Real twoAbove = 0;

                // Division by x^2 - 2v x + (v^2 + u^2), which removes both conjugates in real
                // arithmetic. The quotient lands two places higher: -5, 7, -3, 1 with root 1 + 2i
                // becomes 0, 0, -1, 1, leaving x - 1.
                for (int j = degree - 1; j >= 0; --j)
                {
                    const Real entry = c[j] + twiceReal * above - magnitudeSquared * twoAbove;
                    c[j] = entry;
                    twoAbove = above;
                    above = entry;
                }

                base += 2;
            }
        }

        const Real leading = c[degree];

        if (degree - base == 1)
        {
            _writeRoot (roots, written, -c[base] / leading, Real (0));
        }
        else if (degree - base == 2)
        {
            const Real b = c[degree - 1];
            const Real scale = Real (-0.5) / leading;
            // For x^2 - 5x + 6 the discriminant is 1 and scale is -0.5, giving the roots 3 and 2.
            const Real discriminant = b * b + leading * Real (-4) * c[base];

            if (discriminant >= Real (0))
            {
                const Real root = std::sqrt (discriminant);
                _writeRoot (roots, written, (b - root) * scale, Real (0));
                _writeRoot (roots, written, (root + b) * scale, Real (0));
            }
            else
            {
                const Real imaginary = scale * std::sqrt (-discriminant);
                _writeRoot (roots, written, b * scale, imaginary);
                _writeRoot (roots, written, b * scale, -imaginary);
            }
        }

        return degree;
    }

    int polynomialRoots (const float* c, float* roots, int n)
    {
        if (n < 0)
            return 0;

        std::vector<float> copy (c, c + n + 1);
        return laguerreRoots (copy.data(), roots, n);
    }

    int polynomialRoots (const double* c, float* roots, int n)
    {
        if (n < 0)
            return 0;

        const size_t values = 2 * static_cast<size_t> (n);
        std::vector<double> copy (c, c + n + 1);
        // Prefilled with NaN, so pairs for roots that were not found reach the caller as NaN.
        std::vector<double> found (values, std::numeric_limits<double>::quiet_NaN());
        const int result = laguerreRoots (copy.data(), found.data(), n);

        for (size_t i = 0; i < values; ++i)
            roots[i] = static_cast<float> (found[i]);

        return result < 0 ? -1 : 2 * n;
    }

    template int laguerreRoots<float> (float*, float*, int);
    template int laguerreRoots<double> (double*, double*, int);
}
