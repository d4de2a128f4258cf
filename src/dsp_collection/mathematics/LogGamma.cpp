/*
 * Splits the range of |x| into intervals and evaluates a fitted polynomial in each, moving to
 * Stirling's series for large arguments. The double and float versions share no code path and have
 * different limits. Non-finite arguments return before the steps they would spoil.
 */
#include "dsp_collection/mathematics/LogGamma.h"

#include <cmath>

#include "dsp_collection/mathematics/HornerRow.h"
#include "dsp_collection/mathematics/LogGammaTables.h"

namespace DspCollection
{
    namespace
    {
        constexpr double reciprocalEnd = 0.5;
        constexpr double reciprocalSplit = 0.25;
        constexpr double middleEnd = 3.5;
        constexpr double upperEnd = 8.0;
        constexpr double middleShift = 4.5;
        constexpr double middleRowOffset = 4.0;
        constexpr double middleCentreOffset = 3.5;
        constexpr float stirlingStart = 6.0f;
        constexpr float logRootTwoPi = 0.9189385f;
        constexpr float stirlingFirst = 0.083333336f;
        constexpr float stirlingSecond = 0.0027777778f;
        constexpr int singleRowLength = 9;
    }

    double logGamma (double x)
    {
        using namespace LogGammaTables;
        const double w = std::abs (x);

        if (w < reciprocalEnd)
        {
            const double* row = reciprocalSeries[w < reciprocalSplit ? 0 : 1];
            // The polynomial times w approximates 1 / Gamma, so the negated logarithm is the
            // result; at w = 0 it becomes +infinity.
            return -std::log (hornerRow (row, 11, w) * w);
        }

        if (w < middleEnd)
        {
            // This substitution spreads 0.5 .. 3.5 over seven unit-wide rows, from t = -4 to
            // 2.375. w = 1 gives t = -2, row 2 and a local argument of -0.5.
            const double t = w - middleShift / (w + 0.5);
            const int k = static_cast<int> (std::floor (t) + middleRowOffset);
            return hornerRow (middle[k], 14, t - (k - middleCentreOffset));
        }

        if (w < upperEnd)
        {
            // Rows are centred on 3.5, 4.5 and so on: w = 5.2 picks row 2 at -0.3.
            const int k = static_cast<int> (w) - 3;
            return hornerRow (upper[k], 13, w - (k + middleCentreOffset));
        }

        // For infinity the formula below would subtract infinities and give NaN.
        if (! std::isfinite (w))
            return w;

        const double v = 1.0 / w;
        const double s = v * v;
        const double series = hornerRow (stirling, 6, s) * v + stirling[6];
        return series + (w - 0.5) * std::log (w) - w;
    }

    float logGammaFloat (float x)
    {
        using namespace LogGammaTables;
        const float w = std::abs (x);

        if (! std::isfinite (w))
            return w;

        if (w >= stirlingStart)
        {
            const float square = w * w;
            return std::log (w) * (w - 0.5f) - w + logRootTwoPi
                   + (stirlingFirst * square - stirlingSecond) / (square * w);
        }

        const int i = static_cast<int> (w);
        const float r = w - static_cast<float> (i);
        const float* row = singlePrecision[i];
        // These rows store the lowest power first, opposite to hornerRow, so the loop runs from
        // the end.
        float y = row[singleRowLength - 1];

        for (int j = singleRowLength - 2; j >= 0; --j)
            y = y * r + row[j];

        // Row 0 leaves out the logarithmic pole at 0, which is added here.
        return i == 0 ? y - std::log (r) : y;
    }
}
