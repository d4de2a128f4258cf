/*
 * Measures how two paired samples vary together. Covariance and Pearson work on deviations from
 * the means, Spearman on ranks from two descending index sorts, and Kendall on the direction of
 * each pair, at quadratic cost. The functions share no state, and the sorts run on copies.
 */
#include "dsp_collection/statistics/Correlation.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "dsp_collection/GuardValue.h"
#include "dsp_collection/mathematics/DescendingSort.h"
#include "dsp_collection/statistics/SummaryStatistics.h"

namespace DspCollection
{
    namespace
    {
        constexpr float spearmanFactor = -6.0f;
    }

    float covariance (const float* x, const float* y, int n)
    {
        const float meanX = mean (x, n);
        const float meanY = mean (y, n);
        double sum = 0.0;

        for (int i = 0; i < n; ++i)
            sum += (y[i] - meanY) * (x[i] - meanX);

        return static_cast<float> (sum) / static_cast<float> (n);
    }

    float pearsonCorrelation (const float* x, const float* y, int n)
    {
        const float meanX = mean (x, n);
        const float meanY = mean (y, n);
        double sxx = 0.0;
        double sxy = 0.0;
        double syy = 0.0;

        for (int i = 0; i < n; ++i)
        {
            const float dx = x[i] - meanX;
            const float dy = y[i] - meanY;
            sxx += dx * dx;
            sxy += dx * dy;
            syy += dy * dy;
        }

        const double denominator = std::sqrt (sxx * syy);

        // A NaN denominator fails this comparison too, so the result is then 0.
        if (denominator >= static_cast<double> (guardValue))
            return static_cast<float> (sxy / denominator);

        return 0.0f;
    }

    float spearmanCorrelation (const float* x, const float* y, int n)
    {
        if (n < 2)
            return 0.0f;

        const size_t size = static_cast<size_t> (n);
        std::vector<float> ranked (x, x + n);
        std::vector<int> order (size);
        sortDescendingWithIndex (ranked.data(), order.data(), n);

        std::vector<float> rearranged (size);

        // Lays y out by descending x, so a slot number is now an x rank; the second sort then
        // overwrites order with those ranks in descending y order.
        for (size_t r = 0; r < size; ++r)
            rearranged[r] = y[order[r]];

        sortDescendingWithIndex (rearranged.data(), order.data(), n);

        double sum = 0.0;

        for (int q = 0; q < n; ++q)
        {
            // order[q] is the x rank of the element with y rank q. For x = {1, 2, 3}, y = {1, 3,
            // 2} order is {1, 0, 2}, the squares sum to 2 and the result is 1 - 12 / 24 = 0.5.
            const float d = static_cast<float> (order[static_cast<size_t> (q)]) - static_cast<float> (q);
            sum += d * d;
        }

        const float count = static_cast<float> (n);
        return static_cast<float> (sum) * spearmanFactor / ((count * count - 1.0f) * count) + 1.0f;
    }

    float kendallTau (const float* x, const float* y, int n)
    {
        if (n < 2)
            return 0.0f;

        double s = 0.0;

        for (int i = 0; i < n - 1; ++i)
            for (int j = i + 1; j < n; ++j)
                s += std::signbit ((x[j] - x[i]) * (y[j] - y[i])) ? -1.0 : 1.0;

        const float count = static_cast<float> (n);
        return static_cast<float> (s) * 2.0f / (count * count - count);
    }
}
