/*
 * Turns samples or summary statistics into p-values through the regularized beta and gamma
 * functions. Grubbs and Student share one t tail, Levene reduces each sample to absolute
 * deviations and passes their mean and variance to studentTTest, and the other tests call the
 * distribution functions directly. A failure mark is either returned as it is or tested before any
 * scaling, so it reaches the caller intact.
 */
#include "dsp_collection/statistics/HypothesisTests.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "dsp_collection/GuardValue.h"
#include "dsp_collection/arrays/Reductions.h"
#include "dsp_collection/mathematics/IncompleteGammaBeta.h"
#include "dsp_collection/statistics/SummaryStatistics.h"

namespace DspCollection
{
    namespace
    {
        constexpr float degreesOfFreedomCap = 1e6f;
        constexpr int smallestSampleSize = 2;

        bool _failed (float probability)
        {
            return probability == distributionFailure;
        }

        /** 2 r folded back into [0, 1] (2 - 2 r above 1), or the failure mark. */
        float _twoSidedFromTail (float r)
        {
            // Without this test the mark -1 would be doubled to -2 and no longer be recognised.
            if (_failed (r))
                return distributionFailure;

            // r = 0.7 gives q = 1.4 and returns 0.6, the same as r = 0.3, so the smaller tail
            // counts.
            const float q = 2.0f * r;
            return q > 1.0f ? 2.0f - q : q;
        }

        /** 2 r capped at 1, or the failure mark. */
        float _doubledCappedAtOne (float r)
        {
            if (_failed (r))
                return distributionFailure;

            return 2.0f * r > 1.0f ? 1.0f : 2.0f * r;
        }

        /** 1 - P, or the failure mark. */
        float _complement (float probability)
        {
            return _failed (probability) ? distributionFailure : 1.0f - probability;
        }

        /** P (T > t) for Student's t with nu degrees of freedom (capped). */
        float _studentUpperTail (float t, float nu)
        {
            const float degrees = std::min (nu, degreesOfFreedomCap);
            // The first argument falls from 1 to 0 as t rises, so both signs of t work: t = 0
            // gives 0.5, and t = 3 with 16 degrees gives 0.5 - 0.5 * 3 / 5 = 0.2.
            return regularizedBeta (0.5f - 0.5f * t / std::sqrt (t * t + degrees), degrees * 0.5f, degrees * 0.5f);
        }

        float _sampleSize (int n)
        {
            // The floor of 2 keeps every size - 1 formed from this at 1 or more.
            return static_cast<float> (std::max (n, smallestSampleSize));
        }

        /** |t| beyond which the tail is taken as exactly 0 (or 1), per degree of freedom. */
        float _tailLimitFactor()
        {
            static const float factor = 28963.094f;
            return factor;
        }
    }

    float grubbsTest (const float* values, int n, int* index, const float* summary)
    {
        const float count = static_cast<float> (n);
        const float centre = summary != nullptr ? summary[0] : mean (values, n);
        const float spread = summary != nullptr ? summary[1] : variance (values, n);
        const int candidate = n < 2 ? 0 : vectorArgFarthest (values, centre, n);

        // Written before the n < 3 exit, so the caller gets an index even when no test is made.
        if (index != nullptr)
            *index = candidate;

        if (n < 3)
            return 0.0f;

        const float nu = count - 2.0f;
        const float deviation = values[candidate] - centre;
        const float d = deviation * deviation * count;
        // Squared t from the squared deviation, with numerator and denominator both multiplied by
        // the variance. For N = 4, variance 1 and deviation 1, d is 4 and the result is 2 * 4 / (9
        // - 4) = 1.6.
        const float tSquared = nu * d / (spread * (count - 1.0f) * (count - 1.0f) - d);
        const float tail = _studentUpperTail (std::sqrt (tSquared), nu);
        // This is a bound and can exceed 1: a tail of 0.2 with N = 5 gives 2.
        return _failed (tail) ? distributionFailure : 2.0f * count * tail;
    }

    std::pair<float, float> studentTTest (float delta, int n1, float mean1, float variance1, bool oneSided,
                                          int n2, float mean2, float variance2, float* t)
    {
        const float size1 = _sampleSize (n1);
        // Keeps a constant sample from dividing by zero. In this argument order std::max lets a
        // NaN variance through to the NaN check below.
        const float v1 = std::max (variance1, guardValue);
        float d;
        float statistic;
        float nu;

        if (n2 <= 0)
        {
            d = (mean1 - delta) / std::sqrt (v1);
            statistic = d * std::sqrt (size1);
            nu = size1 - 1.0f;
        }
        else
        {
            const float size2 = _sampleSize (n2);
            const float v2 = std::max (variance2, guardValue);
            nu = size1 + size2 - 2.0f;
            // Divides by the pooled standard deviation: two samples of 5 with variance 1 give 8 /
            // (4 + 4) = 1, so d is the plain mean difference.
            d = (mean1 - mean2 - delta) * std::sqrt (nu / ((size1 - 1.0f) * v1 + (size2 - 1.0f) * v2));
            statistic = d * std::sqrt (size1 * size2 / (size1 + size2));
        }

        if (t != nullptr)
            *t = statistic;

        // NaN must leave here: it fails every comparison below, which would yield 1 one-sided and
        // 0 two-sided.
        if (std::isnan (statistic))
            return { std::numeric_limits<float>::quiet_NaN(), d };

        const float degrees = std::min (nu, degreesOfFreedomCap);
        const float limit = _tailLimitFactor() * degrees;
        float p;

        if (oneSided)
        {
            // The limit also keeps an infinite statistic out of the tail function, where infinity
            // over infinity would give NaN.
            if (std::abs (statistic) < limit)
                p = _studentUpperTail (statistic, degrees);
            else
                p = statistic > 0.0f ? 0.0f : 1.0f;
        }
        else
        {
            if (std::abs (statistic) < limit)
            {
                const float tail = _studentUpperTail (std::abs (statistic), degrees);
                p = _failed (tail) ? distributionFailure : 2.0f * tail;
            }
            else
            {
                p = 0.0f;
            }
        }

        return { p, d };
    }

    float varianceTest (float variance1, int n1, float variance2, int n2, bool oneSided)
    {
        const float df1 = _sampleSize (n1) - 1.0f;
        const float neutral = oneSided ? 0.5f : 1.0f;

        if (n2 <= 0)
        {
            // A zero reference cannot divide: a sample variance that is also near zero agrees with
            // it, a larger one contradicts it outright.
            if (variance2 < guardValue)
                return variance1 < guardValue ? neutral : 0.0f;

            // Half the chi-square statistic over half its degrees: n1 = 11 with a variance ratio
            // of 2 has chi-square 20 and evaluates P (5, 10).
            const float g = regularizedGammaP (df1 * 0.5f, (df1 * 0.5f) * variance1 / variance2);
            return oneSided ? _complement (g) : _twoSidedFromTail (g);
        }

        const float df2 = _sampleSize (n2) - 1.0f;

        // Both must be near zero to leave here, since a + b would then vanish; one sizeable
        // variance keeps the ratio below defined.
        if (variance1 < guardValue && variance2 < guardValue)
            return neutral;

        const float a = df1 * variance1;
        const float b = df2 * variance2;

        if (oneSided)
            return regularizedBeta (b / (a + b), df2 * 0.5f, df1 * 0.5f);

        // Takes the tail on the side of the larger variance and swaps the degrees of freedom with
        // it. That tail can still exceed 0.5 when the sample sizes differ, hence the fold.
        const float r = variance1 > variance2 ? regularizedBeta (b / (a + b), df2 * 0.5f, df1 * 0.5f)
                                              : regularizedBeta (a / (a + b), df1 * 0.5f, df2 * 0.5f);
        return _twoSidedFromTail (r);
    }

    float leveneTest (const float* a, int na, const float* b, int nb, bool oneSided, bool useMedian)
    {
        // An empty second sample would otherwise turn the comparison into a one-sample test.
        if (na <= 0 || nb <= 0)
            return std::numeric_limits<float>::quiet_NaN();

        const auto spread = [useMedian] (const float* x, int n)
        {
            // Deviations are formed in a copy, so the caller's samples stay unchanged.
            std::vector<float> deviations (x, x + n);
            const float centre = useMedian ? median (x, n) : mean (x, n);

            for (auto& value : deviations)
                value = std::abs (value - centre);

            return std::make_pair (mean (deviations.data(), n), variance (deviations.data(), n));
        };

        const auto [meanA, varianceA] = spread (a, na);
        const auto [meanB, varianceB] = spread (b, nb);
        return studentTTest (0.0f, na, meanA, varianceA, oneSided, nb, meanB, varianceB, nullptr).first;
    }

    std::pair<float, float> chiSquareTest (const float* observed, float* expected, int n, int ddof, bool yates)
    {
        if (n <= 0)
            return { 1.0f, 0.0f };

        // Must be taken before the loop, which overwrites expected. Observed {10, 20, 30} against
        // {1, 1, 1} gives 20, and chi-square is 5 + 0 + 5 = 10.
        const float factor = vectorSum (observed, n) / vectorSum (expected, n);
        float chiSquare = 0.0f;

        for (int i = 0; i < n; ++i)
        {
            expected[i] *= factor;
            const float difference = expected[i] - observed[i];
            const float c = yates ? std::abs (difference) - 0.5f : difference;
            chiSquare += c * c / expected[i];
        }

        // In 64 bits, so that no constraint count overflows the difference.
        const long long freedom = static_cast<long long> (n) - ddof;
        // ddof is subtracted as given, with nothing added for the matched totals: 3 categories
        // need ddof = 1 to get 2 degrees.
        const float degrees = static_cast<float> (freedom >= 2 ? freedom : 1);
        const float p = _complement (regularizedGammaP (degrees * 0.5f, chiSquare * 0.5f));
        return { p, chiSquare };
    }

    float binomialTest (float p, int k, int n, bool oneSided)
    {
        if (k > n)
            return 0.0f;

        const float successes = static_cast<float> (k);
        const float trials = static_cast<float> (n);

        // P (X >= k) as a beta function; k <= 0 is certain and would give it a non-positive
        // parameter.
        if (oneSided)
            return k <= 0 ? 1.0f : regularizedBeta (p, successes, trials - successes + 1.0f);

        // Above the expected count the upper tail is doubled, otherwise the lower: k = 8 of 10 at
        // p = 0.5 gives 2 * 56 / 1024, about 0.109.
        if (successes > trials * p)
            return _doubledCappedAtOne (regularizedBeta (p, successes, trials - successes + 1.0f));

        // The lower tail up to n is the whole distribution, and the call below would get a zero
        // parameter.
        if (k == n)
            return 1.0f;

        return _doubledCappedAtOne (regularizedBeta (1.0f - p, trials - successes, successes + 1.0f));
    }
}
