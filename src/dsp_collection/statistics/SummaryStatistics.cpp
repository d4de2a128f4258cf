/*
 * Reduces a sample to a single mean, spread or order statistic, keeping nothing between calls. The
 * weighted mean and weighted variance fall back on their plain counterparts when the weights give
 * no usable divisor. Medians and quantiles partition a copy around one index and find the
 * neighbouring value by a scan of one side. The geometric mean multiplies for as long as a double
 * can hold the product and moves it into a sum of logarithms before it leaves the range.
 */
#include "dsp_collection/statistics/SummaryStatistics.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "dsp_collection/BlockedSum.h"
#include "dsp_collection/GuardValue.h"
#include "dsp_collection/arrays/Reductions.h"

namespace DspCollection
{
    namespace
    {
        constexpr int termGroupSize = 4;
        constexpr double smallestNormalDouble = 2.2250738585072014e-308;
        constexpr double productFloor = 1.8928853907503372e-270;
        constexpr double productCeiling = 5.282940343299123e269;
        constexpr double squareRootFloor = 1.4916696379081875e-154;
        constexpr double squareRootCeiling = 1.3407794522134665e154;
        constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();

        template <typename TermAt>
        double _groupedSum (int n, TermAt&& termAt)
        {
            return blockedSum<termGroupSize> (n, termAt);
        }

        /** The k-th smallest value of a private copy of x, with the copy for further reads. */
        std::vector<float> _selected (const float* x, int n, int k)
        {
            std::vector<float> copy (x, x + n);
            // Afterwards no entry before k is larger than copy[k] and no entry after it is
            // smaller. median and quantile rely on this to find the adjacent value without a full
            // sort.
            std::nth_element (copy.begin(), copy.begin() + k, copy.end());
            return copy;
        }

        // A product within these bounds can take one more normal float factor and stay a normal
        // double: 1.89e-270 times the smallest normal float, 1.18e-38, is about 2.2e-308, and
        // 5.28e269 times the largest, 3.4e38, is just below the double maximum.
        bool _outsideProductRange (double product)
        {
            return product < productFloor || product > productCeiling;
        }
    }

    float mean (const float* x, int n)
    {
        return vectorSum (x, n) / static_cast<float> (n);
    }

    float weightedMean (const float* w, const float* x, int n)
    {
        const double weightSum = _groupedSum (n, [w] (int i) { return w[i]; });
        const double weightedSum = _groupedSum (n, [w, x] (int i) { return w[i] * x[i]; });

        // A negative or NaN weight sum fails this test as well and ends in the unweighted mean.
        if (weightSum >= static_cast<double> (guardValue))
            return static_cast<float> (weightedSum / weightSum);

        return mean (x, n);
    }

    float variance (const float* x, int n)
    {
        if (n < 2)
            return 0.0f;

        const float m = mean (x, n);
        const double sum = _groupedSum (n, [x, m] (int i) { return (x[i] - m) * (x[i] - m); });
        return static_cast<float> (sum) / static_cast<float> (n - 1);
    }

    float weightedVariance (const float* w, const float* x, int n)
    {
        const float mu = weightedMean (w, x, n);
        const double v1 = _groupedSum (n, [w] (int i) { return w[i]; });
        const double v2 = _groupedSum (n, [w] (int i) { return w[i] * w[i]; });
        const double s = _groupedSum (n, [w, x, mu] (int i) { return w[i] * ((x[i] - mu) * (x[i] - mu)); });

        // With n weights of 1, v1 and v2 are both n, so the divisor (n * n - n) / n is the n - 1
        // of variance. A single weight of 1 among zeros gives 1 > 1, which is false, and so avoids
        // a division by zero.
        if (v1 * v1 > v2)
            return static_cast<float> (s * v1 / (v1 * v1 - v2));

        return variance (x, n);
    }

    float meanAbsoluteDeviation (const float* x, int n, float centre)
    {
        double total = 0.0;

        for (int i = 0; i < n; ++i)
            total += std::abs (x[i] - centre);

        return static_cast<float> (total) / static_cast<float> (n);
    }

    float median (const float* x, int n)
    {
        if (n <= 0)
            return notANumber;

        // For even n, k is the upper of the two middle positions: in {4, 1, 3, 2} k = 2 selects 3,
        // the largest entry before it is 2, and the median is 2.5.
        const int k = n / 2;
        const std::vector<float> copy = _selected (x, n, k);
        const float middle = copy[static_cast<size_t> (k)];

        if (n % 2 != 0)
            return middle;

        const float lowerMiddle = *std::max_element (copy.begin(), copy.begin() + k);
        return (middle + lowerMiddle) * 0.5f;
    }

    float medianAbsoluteDeviation (const float* x, int n)
    {
        if (n <= 0)
            return notANumber;

        const float m = median (x, n);
        std::vector<float> deviations (static_cast<size_t> (n));

        for (int i = 0; i < n; ++i)
            deviations[static_cast<size_t> (i)] = std::abs (x[i] - m);

        return median (deviations.data(), n);
    }

    float quantile (const float* x, float p, int n)
    {
        if (n <= 0 || std::isnan (p))
            return notANumber;

        // For n = 4 and p = 0.5 the position is 1.5, halfway between the second and third smallest
        // values, which agrees with median.
        const double position = static_cast<double> (n) * static_cast<double> (p) - 0.5;

        if (position <= 0.0)
            return *std::min_element (x, x + n);

        if (position >= n - 1)
            return *std::max_element (x, x + n);

        // The position lies strictly between 0 and n - 1 here, so truncation rounds down and k is
        // at most n - 2; the range searched for hi is therefore never empty.
        const int k = static_cast<int> (position);
        const float t = static_cast<float> (position - k);
        const std::vector<float> copy = _selected (x, n, k);
        const float lo = copy[static_cast<size_t> (k)];
        const float hi = *std::min_element (copy.begin() + k + 1, copy.end());
        return (hi - lo) * t + lo;
    }

    float geometricMean (const float* x, int n)
    {
        if (n <= 0)
            return notANumber;

        double evenProduct = 1.0;
        double oddProduct = 1.0;
        double logSum = 0.0;

        // Keeps logSum plus the logarithms of both products equal to the logarithm of everything
        // multiplied so far, while calling std::log only when a product nears the limits.
        const auto renormalise = [&logSum] (double& product)
        {
            if (_outsideProductRange (product))
            {
                logSum += std::log (product);
                product = 1.0;
            }
        };

        int i = 0;

        for (; i < n - 1; i += 2)
        {
            evenProduct *= x[i];

            // Must come before renormalise, so that a zero or negative product never reaches
            // std::log. Testing after each factor also stops two negative values from cancelling
            // their signs.
            if (evenProduct < smallestNormalDouble)
                return 0.0f;

            oddProduct *= x[i + 1];

            if (oddProduct < smallestNormalDouble)
                return 0.0f;

            renormalise (evenProduct);
            renormalise (oddProduct);
        }

        if (n % 2 != 0)
        {
            evenProduct *= x[n - 1];

            if (evenProduct < smallestNormalDouble)
                return 0.0f;
        }

        // Two products inside these bounds, close to the square roots of the double limits, can be
        // multiplied without overflow or underflow, so one logarithm is enough; otherwise each
        // gets its own.
        const auto outsideRootRange = [] (double product) { return product < squareRootFloor || product > squareRootCeiling; };

        if (outsideRootRange (evenProduct) || outsideRootRange (oddProduct))
        {
            logSum += std::log (evenProduct);
            logSum += std::log (oddProduct);
        }
        else
        {
            logSum += std::log (evenProduct * oddProduct);
        }

        return std::exp (static_cast<float> (logSum) / static_cast<float> (n));
    }

    float harmonicMean (const float* x, int n)
    {
        double total = 0.0;

        for (int i = 0; i < n; ++i)
        {
            // Negated so that NaN is rejected too, before the division.
            if (! (x[i] >= guardValue))
                return 0.0f;

            total += 1.0f / x[i];
        }

        return static_cast<float> (n / total);
    }
}
