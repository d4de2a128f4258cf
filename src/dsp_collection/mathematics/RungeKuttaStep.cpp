/*
 * Calls the callback four times in a fixed order, building each later trial point from the slope
 * before it, then blends the slopes with weights 1/6, 1/3, 1/3, 1/6.
 */
#include "dsp_collection/mathematics/RungeKuttaStep.h"

namespace DspCollection
{
    namespace
    {
        constexpr float oneSixth = 0.16666667f;
        constexpr float oneThird = 0.33333334f;
    }

    float rungeKutta4Step (DerivativeCallback f, void* context, int tag, float y, float h)
    {
        const float halfStep = 0.5f * h;
        const float k1 = f (y, context, tag);
        const float k2 = f (y + halfStep * k1, context, tag);
        const float k3 = f (y + halfStep * k2, context, tag);
        const float k4 = f (y + h * k3, context, tag);
        return ((k1 + k4) * oneSixth + (k2 + k3) * oneThird) * h;
    }
}
