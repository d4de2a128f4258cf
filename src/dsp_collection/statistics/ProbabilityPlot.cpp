/*
 * Sorts the sample and pairs it, index by index, with either computed normal quantiles or a second
 * sorted sample.
 */
#include "dsp_collection/statistics/ProbabilityPlot.h"

#include <algorithm>

#include "dsp_collection/mathematics/NormalDistribution.h"

namespace DspCollection
{
    namespace
    {
        constexpr double blomOffset = 0.625;
        constexpr double blomWidening = 0.25;
    }

    void prepareProbabilityPlot (float* first, float* sample, int n, bool normal)
    {
        if (n <= 0)
            return;

        std::sort (sample, sample + n);

        if (! normal)
        {
            std::sort (first, first + n);
            return;
        }

        // For n = 4, p runs 0.147, 0.382, 0.618, 0.853: symmetric about 0.5 and strictly between 0
        // and 1.
        const double step = 1.0 / (n + blomWidening);
        double p = blomOffset * step;

        for (int i = 0; i < n; ++i)
        {
            first[i] = normalQuantile (static_cast<float> (p));
            p += step;
        }
    }
}
