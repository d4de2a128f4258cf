/*
 * Keeps f negative at low and not negative at high by moving the end whose sign matches the
 * midpoint's.
 */
#include "dsp_collection/mathematics/BisectRoot.h"

#include <algorithm>

#include "dsp_collection/GuardValue.h"

namespace DspCollection
{
    float bisectRoot (RootCallback f, void* context, int argument, float u, float v, float tolerance)
    {
        const float width = std::max (tolerance, guardValue);
        const bool negativeAtV = f (v, context, argument) < 0.0f;
        float low = negativeAtV ? v : u;
        float high = negativeAtV ? u : v;
        float mid = (u + v) * 0.5f;

        // Once rounding puts mid on an end, that half measures 0 and the loop stops, however large
        // the abscissas are.
        while ((high - mid) > width && (mid - low) > width)
        {
            if (f (mid, context, argument) < 0.0f)
                low = mid;
            else
                high = mid;

            mid = (high + low) * 0.5f;
        }

        return mid;
    }
}
