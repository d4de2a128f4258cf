/*
 * Converts interleaved complex elements to and from magnitude and phase, handling each element
 * independently and keeping nothing between calls. Both magnitude routines and the rescaling go
 * through one squared-magnitude helper, so a change there reaches all three.
 */
#include "dsp_collection/arrays/PolarForm.h"

#include <algorithm>
#include <cmath>

#include "dsp_collection/GuardValue.h"

namespace DspCollection
{
    namespace
    {
        float _squaredMagnitude (const float* z, int k) noexcept
        {
            return z[2 * k] * z[2 * k] + z[2 * k + 1] * z[2 * k + 1];
        }
    }

    void complexMagnitude (float* out, const float* z, int n)
    {
        for (int k = 0; k < n; ++k)
            out[k] = std::sqrt (_squaredMagnitude (z, k));
    }

    void complexMagnitudeSquared (float* out, const float* z, int n)
    {
        for (int k = 0; k < n; ++k)
            out[k] = _squaredMagnitude (z, k);
    }

    void complexPhase (float* out, const float* z, int n)
    {
        for (int k = 0; k < n; ++k)
            out[k] = std::atan2 (z[2 * k + 1], z[2 * k]);
    }

    void complexFromPolar (float* z, const float* magnitude, const float* phase, int n)
    {
        for (int k = 0; k < n; ++k)
        {
            const float m = magnitude[k];
            const float angle = phase[k];
            z[2 * k] = m * std::cos (angle);
            z[2 * k + 1] = m * std::sin (angle);
        }
    }

    void complexSetMagnitude (float* z, const float* magnitude, int n)
    {
        for (int k = 0; k < n; ++k)
        {
            // The factor depends on both parts, so it is computed before either is overwritten.
            // Flooring the squared magnitude keeps the divisor from being zero. With (3, 4) and
            // magnitude 10, and 25 above the floor, f is 10 / 5 = 2 and the result (6, 8).
            const float f = magnitude[k] / std::sqrt (std::max (_squaredMagnitude (z, k), guardValue));
            z[2 * k] *= f;
            z[2 * k + 1] *= f;
        }
    }
}
