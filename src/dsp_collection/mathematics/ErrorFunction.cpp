/*
 * Picks a table row from the size of the argument and evaluates it with hornerRow, then restores
 * the sign by symmetry. The complementary function has its own single polynomial with an
 * exponential factor, so small tails are not lost in a subtraction from 1.
 */
#include "dsp_collection/mathematics/ErrorFunction.h"

#include <cmath>

#include "dsp_collection/mathematics/ErrorFunctionTables.h"
#include "dsp_collection/mathematics/HornerRow.h"

namespace DspCollection
{
    namespace
    {
        constexpr double smallArgumentEnd = 2.2;
        constexpr double saturation = 6.9;
        constexpr int firstRootRow = 2;
        constexpr int complementLength = 23;
    }

    double errorFunction (double x)
    {
        using namespace ErrorFunctionTables;
        const double w = std::abs (x);
        double y = 1.0;

        // NaN fails both range tests below and would otherwise come out as 1.
        if (std::isnan (x))
            return x;

        if (w < smallArgumentEnd)
        {
            const double t = w * w;
            // The integer part of the square picks the row: w = 1.5 gives t = 2.25, row 2
            // evaluated at 0.25.
            const int k = static_cast<int> (t);
            y = w * hornerRow (smallArgument[k], rowLength, t - k);
        }
        else if (w < saturation)
        {
            const int k = static_cast<int> (w);
            double s = hornerRow (sixteenthRootOfComplement[k - firstRootRow], rowLength, w - k);

            // The table holds a sixteenth root, so four squarings restore the complement.
            for (int i = 0; i < 4; ++i)
                s *= s;

            y = 1.0 - s;
        }

        return x < 0.0 ? -y : y;
    }

    float errorFunction (float x)
    {
        return static_cast<float> (errorFunction (static_cast<double> (x)));
    }

    double complementaryErrorFunction (double x)
    {
        using namespace ErrorFunctionTables;
        const double t = complementScale / (std::abs (x) + complementScale);
        const double y = hornerRow (complement, complementLength, t - 0.5) * t * std::exp (-x * x);
        return x < 0.0 ? 2.0 - y : y;
    }

    float complementaryErrorFunction (float x)
    {
        return static_cast<float> (complementaryErrorFunction (static_cast<double> (x)));
    }
}
