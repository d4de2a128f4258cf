/*
 * Computes small interpolating polynomials in closed form. cubicFourPointFit reduces four points
 * to two slopes and leaves the rest to cubicHermiteFit, which works in the caller's own abscissas.
 * parabolicPeak and catmullRomCoefficients assume unit spacing and so need no abscissas.
 */
#include "dsp_collection/mathematics/CubicInterpolation.h"

#include <cmath>

#include "dsp_collection/GuardValue.h"

namespace DspCollection
{
    namespace
    {
        bool _coincident (float a, float b)
        {
            return std::abs (a - b) < guardValue;
        }
    }

    PeakEstimate parabolicPeak (float left, float centre, float right)
    {
        const float d = (right - left) * 0.25f;
        const float k = (left + right) * 0.5f - centre;

        // With d a quarter of the outer difference and k the curvature term, the vertex lies at -d
        // / k. The test also catches k = 0 before the division. For 1, 3, 2, d = 0.25 and k = -1.5
        // give offset 0.167 and height 3.042.
        if (std::abs (d) >= std::abs (k))
            return { 0.0f, centre };

        const float offset = -d / k;
        return { offset, centre + d * offset };
    }

    void cubicHermiteFit (CubicCoefficients& out, float x0, float y0, float slope0, float x1, float y1, float slope1)
    {
        const float delta = x0 - x1;

        if (std::abs (delta) < guardValue)
        {
            out = { (y0 + y1) * 0.5f, 0.0, 0.0, 0.0 };
            return;
        }

        const float g = 1.0f / delta;
        const float s = (y0 - y1) * g;
        const float c3 = ((slope1 + slope0) - (s + s)) * g * g;
        const float c2 = (slope0 - s) * g - (x0 + x0 + x1) * c3;
        const float c1 = s - (x0 + x1) * c2 - (x1 * x0 + (x1 * x1 + x0 * x0)) * c3;
        // Solving for c0 last makes the cubic meet y0 at x0, up to rounding.
        const float c0 = y0 - ((c3 * x0 + c2) * x0 + c1) * x0;
        out = { c0, c1, c2, c3 };
    }

    void cubicFourPointFit (CubicCoefficients& out, const float* x, const float* y)
    {
        if (_coincident (x[2], x[1]))
        {
            out = { (y[1] + y[2]) * 0.5f, 0.0, 0.0, 0.0 };
            return;
        }

        const float s = (y[2] - y[1]) / (x[2] - x[1]);
        const float slope1 = _coincident (x[1], x[0]) ? s : ((y[1] - y[0]) / (x[1] - x[0]) + s) * 0.5f;
        const float slope2 = _coincident (x[3], x[2]) ? s : (s + (y[3] - y[2]) / (x[3] - x[2])) * 0.5f;
        cubicHermiteFit (out, x[1], y[1], slope1, x[2], y[2], slope2);
    }

    void catmullRomCoefficients (float* d, const float* y)
    {
        d[0] = y[1];
        d[1] = (y[2] - y[0]) * 0.5f;
        // d[3] comes before d[2], which then takes up the remainder so that the four sum to y[2]
        // at t = 1. For 0, 1, 4, 9 the result is 1, 2, 1, 0.
        d[3] = (y[3] - y[1]) * 0.5f + d[1] - 2.0f * (y[2] - y[1]);
        d[2] = (y[2] - y[1]) - d[1] - d[3];
    }
}
