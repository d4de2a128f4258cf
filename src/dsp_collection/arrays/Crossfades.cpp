/*
 * Blends or remaps float buffers in a single forward pass that overwrites v. The two fades spread
 * their gains over n - 1 intervals so that both end samples are included, which is why one sample
 * is settled before the division. The functions share no state and do not call one another.
 */
#include "dsp_collection/arrays/Crossfades.h"

#include <cmath>

#include "dsp_collection/GuardValue.h"
#include "dsp_collection/generators/CircleConstants.h"
#include "dsp_collection/generators/UnitRotation.h"

namespace DspCollection
{
    namespace
    {
        using CircleConstants::halfPi;
        constexpr float inverseSqrtTwo = 0.70710677f;
    }

    void crossfadeLinear (float* v, const float* w, int n)
    {
        if (n == 1)
            v[0] = (w[0] + v[0]) * 0.5f;

        if (n <= 1)
            return;

        // n is at least 2 here, so the divisor is never zero; n = 5 gives steps of 0.25 and t = 0,
        // 0.25, 0.5, 0.75, 1.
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

        // The gains (cos, sin) of i delta, from (1, 0) on.
        const double delta = halfPi / (n - 1);
        UnitRotation gains { 1.0, 0.0, std::cos (delta), std::sin (delta) };

        for (int i = 0; i < n; ++i)
        {
            v[i] = static_cast<float> (gains.c) * v[i] + static_cast<float> (gains.s) * w[i];
            gains.advance();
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

        // A NaN difference also fails this test and stays as the slope. With a = 0, b = 10, c = 2,
        // d = 4 the slope is -10 / -2 = 5 and the offset 5 - 2.5 * 6 = -10, so 2 maps to 0 and 4
        // to 10.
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
