#include "dsp_collection/generators/GoertzelBin.h"

#include <cmath>

#include "dsp_collection/generators/CircleConstants.h"

namespace DspCollection
{
    namespace
    {
        using CircleConstants::twoPi;
    }

    ComplexValue<float> goertzelBin (const float* x, int n, int k)
    {
        if (n < 1)
            return { 0.0f, 0.0f };

        const double omega = k * twoPi / n;
        const double g = 2.0 * std::cos (omega);
        double s1 = 0.0;
        double s2 = 0.0;

        for (int j = 0; j < n; ++j)
        {
            const double s = x[j] + g * s1 - s2;
            s2 = s1;
            s1 = s;
        }

        // s1 - exp (-i omega) s2 turned by exp (i omega), whose n-th power is 1 for a whole k.
        return { static_cast<float> (0.5 * g * s1 - s2), static_cast<float> (std::sin (omega) * s1) };
    }
}
