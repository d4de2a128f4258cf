/*
 * Scores each value by its distance from the median, measured against a multiple of the median
 * distance; scores first holds the raw distances and is then rescaled in place.
 */
#include "dsp_collection/statistics/OutlierScores.h"

#include <algorithm>
#include <cmath>

#include "dsp_collection/GuardValue.h"
#include "dsp_collection/statistics/SummaryStatistics.h"

namespace DspCollection
{
    namespace
    {
        constexpr float madScale = 5.18f;
    }

    int madOutlierScores (float* scores, const float* values, int n, float k)
    {
        if (n <= 0)
            return 0;

        const float centre = median (values, n);

        for (int i = 0; i < n; ++i)
            scores[i] = std::abs (values[i] - centre);

        const float threshold = median (scores, n) * (k * madScale);

        // The negated comparison also sends a NaN threshold here, so it can't spread into every
        // score.
        if (! (threshold > guardValue))
        {
            std::fill (scores, scores + n, -1.0f);
            return 0;
        }

        const float reciprocal = 1.0f / threshold;
        int positives = 0;

        for (int i = 0; i < n; ++i)
        {
            scores[i] = scores[i] * reciprocal - 1.0f;

            if (scores[i] > 0.0f)
                ++positives;
        }

        return positives;
    }
}
