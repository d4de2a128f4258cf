#include "dsp_collection/arrays/Crossfades.h"

#include <cmath>

#include "dsp_collection/GuardValue.h"

namespace DspCollection
{
    namespace
    {
        constexpr double halfPi = 1.5707963267948966;
        constexpr float inverseSqrtTwo = 0.70710677f;
    }

    void crossfadeLinear (float* v, const float* w, int n)
    {
        if (n == 1)
            v[0] = (w[0] + v[0]) * 0.5f;

        if (n <= 1)
            return;

        const double step = 1.0 / (n - 1);
        double t = 0.0;

        for (int i = 0; i < n; ++i)
        {
            v[i] = v[i] + (w[i] - v[i]) * static_cast<float> (t);
            t += step;
        }
    }

    void crossfadeEqualPower (float* v, const float* w, int n)
    {
        if (n == 1)
            v[0] = (w[0] + v[0]) * inverseSqrtTwo;

        if (n <= 1)
            return;

        const double delta = halfPi / (n - 1);
        const double c = std::cos (delta);
        const double s = std::sin (delta);
        double gainV = 1.0;
        double gainW = 0.0;

        for (int i = 0; i < n; ++i)
        {
            v[i] = static_cast<float> (gainV) * v[i] + static_cast<float> (gainW) * w[i];
            const double rotatedV = gainV * c - gainW * s;
            gainW = gainW * c + gainV * s;
            gainV = rotatedV;
        }
    }

    void mixByWeights (float* v, const float* w, const float* m, int n)
    {
        for (int i = 0; i < n; ++i)
            v[i] = (w[i] - v[i]) * m[i] + v[i];
    }

    float rescaleRange (float* v, int n, float a, float b, float c, float d)
    {
        float offset = (a + b) * 0.5f;
        const float r = c - d;
        float slope = r;

        if (std::fabs (r) >= guardValue)
        {
            slope = (a - b) / r;
            offset = offset + (-0.5f * slope) * (c + d);
        }

        for (int i = 0; i < n; ++i)
            v[i] = v[i] * slope + offset;

        return offset;
    }
}
