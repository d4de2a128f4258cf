/*
 * Scales each value to a fractional bin position with one precomputed factor, truncates it to an
 * index and tallies it.
 */
#include "dsp_collection/statistics/HistogramCount.h"

#include <algorithm>

namespace DspCollection
{
    int histogramCount (const float* values, int* counts, int n, int bins, float lo, float hi)
    {
        if (n <= 0)
            return 0;

        if (bins <= 0)
            return n;

        const float binCount = static_cast<float> (bins);
        const float scale = binCount / (hi - lo);
        int outside = 0;

        for (int i = 0; i < n; ++i)
        {
            // With lo = 0, hi = 10 and 5 bins, 7 maps to 3.5 and counts in bin 3, while 10 maps to
            // exactly 5 and needs the edge branch.
            const float position = (values[i] - lo) * scale;

            // binCount may round above bins when bins exceeds 2^24: the index is kept below bins.
            if (position >= 0.0f && position < binCount)
                ++counts[std::min (static_cast<int> (position), bins - 1)];
            else if (position == binCount)
                ++counts[bins - 1];
            else
                ++outside;
        }

        return outside;
    }
}
