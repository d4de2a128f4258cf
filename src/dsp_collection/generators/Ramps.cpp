/*
 * Fills blocks with straight, exponential and geometric curves by repeated addition or
 * multiplication. The public functions settle the single-value and degenerate cases first, since
 * the general step divides by n - 1, then hand a start and a step or ratio to one of two loops.
 * The exponential segment falls back on the linear ramp when its curve is too flat to compute.
 */
#include "dsp_collection/generators/Ramps.h"

#include <algorithm>
#include <cmath>

namespace DspCollection
{
    namespace
    {
        /** 0.5/(23 ln 2): below it exp (-0.5/c) is smaller than 2^-23. */
        constexpr float steepestMidpoint = 0.031362936f;
        /** 2^-26: c times this above the step 1/(n - 1) makes the curve a straight line. */
        constexpr double lineThreshold = 1.4901161193847656e-08;

        void _runningSum (float* p, int n, double start, double step)
        {
            double value = start;

            for (int i = 0; i < n; ++i)
            {
                p[i] = static_cast<float> (value);
                value += step;
            }
        }

        void _runningProduct (float* p, int n, double start, double ratio, double offset)
        {
            double power = start;

            for (int i = 0; i < n; ++i)
            {
                p[i] = static_cast<float> (offset + power);
                power *= ratio;
            }
        }
    }

    void fillLinearRamp (float* p, int n, float a, float b)
    {
        if (n == 1)
            p[0] = (a + b) * 0.5f;

        if (n <= 1)
            return;

        const float difference = b - a;
        _runningSum (p, n, a, static_cast<double> (difference) / (n - 1));
    }

    void fillExponentialSegment (float* p, int n, float a, float b, float c)
    {
        if (n <= 0)
            return;

        if (n == 1)
        {
            // The midpoint fraction (1 - q)/(1 - q^2), with q = exp (-0.5/c), reduces to 1/(1 +
            // q). The test also catches c <= 0, so c = 0 is never a divisor.
            p[0] = c < steepestMidpoint ? b : a + (b - a) / (1.0f + std::exp (-0.5f / c));
            return;
        }

        if (c <= 0.0f)
        {
            p[0] = a;
            std::fill (p + 1, p + n, b);
            return;
        }

        const double step = 1.0 / (n - 1);

        // A nearly straight curve makes 1 - e tiny and k huge, so a - k would lose its digits.
        // With 1001 values the line takes over for c above about 67109.
        if (c * lineThreshold > step)
        {
            fillLinearRamp (p, n, a, b);
            return;
        }

        const double e = std::exp (-1.0 / c);
        // k is the level the curve approaches: p[i] = k + (a - k) r^i. For a = 0, b = 1, c = 1 it
        // is about 1.582, and the last value is k - k e = 1.
        const double k = a + (double (b) - a) / (1.0 - e);
        const double r = std::exp (-step * (1.0 / c));
        _runningProduct (p, n, double (a) - k, r, k);
    }

    void fillGeometricRamp (float* p, int n, float a, float b)
    {
        if (n <= 0)
            return;

        // Written as a negation so that a NaN product fills zeros too.
        if (! (a * b > 0.0f))
        {
            std::fill (p, p + n, 0.0f);
            return;
        }

        if (n == 1)
        {
            p[0] = std::copysign (std::sqrt (a * b), a);
            return;
        }

        // From 1 to 16 in 5 values the ratio is 16^(1/4) = 2, giving 1, 2, 4, 8, 16.
        const double ratio = std::pow (static_cast<double> (b / a), 1.0 / (n - 1));
        _runningProduct (p, n, a, ratio, 0.0);
    }
}
