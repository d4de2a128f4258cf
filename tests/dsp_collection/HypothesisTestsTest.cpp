/*
 * Checks p-values and statistics of the hypothesis tests against numerical integration, exact
 * sums, closed forms and hand-worked samples. The first two helpers give tail probabilities that
 * do not depend on the library's incomplete gamma and beta functions. Several tests choose their
 * form from the arguments: a second sample size of 0 selects the one-sample version, and a flag
 * selects one-sided or two-sided. Later cases cover empty samples, zero variances, extreme
 * statistics and NaN input, where the return value has to be told apart from a probability.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "dsp_collection/mathematics/IncompleteGammaBeta.h"
#include "dsp_collection/statistics/HypothesisTests.h"
#include "dsp_collection/statistics/SummaryStatistics.h"

namespace
{
    using namespace DspCollection;
    using Values = std::vector<float>;

    /** P (T > t) for Student's t with nu degrees of freedom, by Simpson's rule over the density. */
    double studentUpperTail (double t, double nu)
    {
        // Simpson's rule needs an even number of intervals; the inner points then take the weights
        // 4 and 2 in turn.
        constexpr int intervals = 20000;
        const long double scale = std::exp (std::lgamma ((nu + 1) / 2) - std::lgamma (nu / 2)) / std::sqrt (nu * M_PI);
        const auto density = [&] (long double x) { return scale * std::pow (1 + x * x / nu, -(nu + 1) / 2); };
        const long double h = std::fabs (t) / intervals;
        long double sum = density (0) + density (std::fabs (t));

        for (int i = 1; i < intervals; ++i)
            sum += density (i * h) * (i % 2 != 0 ? 4 : 2);

        const long double inner = sum * h / 3;
        // The density is symmetric with half its mass on each side, so only the part from 0 to |t|
        // is integrated and then taken from or added to 0.5.
        return static_cast<double> (t >= 0 ? 0.5L - inner : 0.5L + inner);
    }

    /** The binomial probability of at least k successes in n trials. */
    double binomialAtLeast (int k, int n, double p)
    {
        long double sum = 0;

        // Factorials go through lgamma, so the binomial coefficient is formed from logarithms and
        // large factorials cannot overflow.
        for (int j = k; j <= n; ++j)
            sum += std::exp (std::lgamma (n + 1.0L) - std::lgamma (j + 1.0L) - std::lgamma (n - j + 1.0L)) * std::pow (p, j) * std::pow (1 - p, n - j);

        return static_cast<double> (sum);
    }

    TEST (StudentTTest, OneAndTwoSamples)
    {
        float t = 0;
        // The effect size is 1 / sqrt 4 = 0.5 and t = 0.5 sqrt 10 = 1.5811, with 9 degrees of
        // freedom.
        auto [p, d] = studentTTest (0, 10, 1, 4, false, 0, 0, 0, &t);
        EXPECT_FLOAT_EQ (d, 0.5f);
        EXPECT_FLOAT_EQ (t, 1.5811388f);
        EXPECT_NEAR (p, 2 * studentUpperTail (1.5811388, 9), 1e-6);
        EXPECT_NEAR (p, 0.148, 5e-4);
        EXPECT_NEAR (studentTTest (0, 10, 1, 4, true, 0, 0, 0, nullptr).first, studentUpperTail (1.5811388, 9), 1e-6);
        EXPECT_NEAR (studentTTest (0, 10, -1, 4, true, 0, 0, 0, nullptr).first, studentUpperTail (-1.5811388, 9), 1e-6);

        // n = 1 counts as 2: one degree of freedom, the Cauchy tail 1/2 - atan (t) / pi.
        std::tie (p, d) = studentTTest (0, 1, 1, 1, true, 0, 0, 0, &t);
        EXPECT_FLOAT_EQ (t, std::sqrt (2.0f));
        EXPECT_NEAR (p, 0.5 - std::atan (std::sqrt (2.0)) / M_PI, 1e-6);

        // Two samples: pooled deviation.
        std::tie (p, d) = studentTTest (0.5f, 8, 3, 2, false, 6, 1, 1, &t);
        // Variances are weighted by their degrees of freedom 7 and 5, giving 19 / 12. The effect
        // size subtracts the supposed difference 0.5, and t scales it by sqrt (n1 n2 / (n1 + n2))
        // = sqrt (48 / 14).
        const double pooled = std::sqrt ((7 * 2.0 + 5 * 1.0) / 12);
        EXPECT_NEAR (d, (3 - 1 - 0.5) / pooled, 1e-6);
        EXPECT_NEAR (t, d * std::sqrt (48.0 / 14), 1e-5);
        EXPECT_NEAR (p, 2 * studentUpperTail (t, 12), 1e-6);

        // Beyond the limit the tails are taken as exact.
        EXPECT_EQ (studentTTest (0, 3, 1e30f, 1, true, 0, 0, 0, nullptr).first, 0.0f);
        EXPECT_EQ (studentTTest (0, 3, -1e30f, 1, true, 0, 0, 0, nullptr).first, 1.0f);
        EXPECT_EQ (studentTTest (0, 3, -1e30f, 1, false, 0, 0, 0, nullptr).first, 0.0f);

        // A NaN statistic is not significant either way: its p-value is NaN.
        EXPECT_TRUE (std::isnan (studentTTest (0, 10, NAN, 1, false, 0, 0, 0, nullptr).first));
        EXPECT_TRUE (std::isnan (studentTTest (0, 10, NAN, 1, true, 0, 0, 0, nullptr).first));
    }

    TEST (VarianceTestTest, ChiSquareAndF)
    {
        // P (5, 5) = 1 - e^-5 sum over k < 5 of 5^k / k!.
        const double g = 1 - std::exp (-5.0) * (1 + 5 + 12.5 + 125.0 / 6 + 625.0 / 24);
        // The statistic is 10 * 2 / 2 = 10 with 10 degrees of freedom; half of each gives the two
        // fives in P (5, 5).
        EXPECT_NEAR (varianceTest (2, 11, 2, 0, true), 1 - g, 1e-6);
        // Two-sided means twice the smaller tail. Here g is about 0.56, so the upper tail is the
        // one doubled, to about 0.88.
        EXPECT_NEAR (varianceTest (2, 11, 2, 0, false), 2 * g > 1 ? 2 - 2 * g : 2 * g, 1e-6);
        // Zero variance against zero counts as no difference, not as 0 / 0; a positive variance
        // against zero gives p = 0.
        EXPECT_EQ (varianceTest (0, 11, 0, 0, true), 0.5f);
        EXPECT_EQ (varianceTest (0, 11, 0, 0, false), 1.0f);
        EXPECT_EQ (varianceTest (1, 11, 0, 0, false), 0.0f);

        EXPECT_FLOAT_EQ (varianceTest (3, 7, 3, 7, true), 0.5f);
        EXPECT_FLOAT_EQ (varianceTest (3, 7, 3, 7, false), 1.0f);
        EXPECT_EQ (varianceTest (0, 7, 0, 9, false), 1.0f);

        // F with (2, 2) degrees of freedom: P (F > f) = 1 / (1 + f).
        EXPECT_NEAR (varianceTest (3, 3, 1, 3, true), 0.25, 1e-6);
        EXPECT_NEAR (varianceTest (3, 3, 1, 3, false), 0.5, 1e-6);
        // Swapping the variances turns F = 3 into 1/3. The two-sided value stays 0.5, while the
        // upper tail goes from 0.25 to 1 / (1 + 1/3) = 0.75.
        EXPECT_NEAR (varianceTest (1, 3, 3, 3, false), 0.5, 1e-6);
        EXPECT_NEAR (varianceTest (1, 3, 3, 3, true), 0.75, 1e-6);
    }

    TEST (LeveneTest, SpreadOfDeviations)
    {
        // Both samples are symmetric, so mean and median coincide (3 and 30) and the two kinds of
        // centre must give the same p-value.
        const Values a { 1, 2, 3, 4, 5 }, b { 10, 20, 30, 40, 50 };

        for (const bool useMedian : { false, true })
        {
            // Deviations 2, 1, 0, 1, 2 and 20, 10, 0, 10, 20: the t test of those.
            const Values da { 2, 1, 0, 1, 2 }, db { 20, 10, 0, 10, 20 };
            const float expected = studentTTest (0, 5, mean (da.data(), 5), variance (da.data(), 5), false, 5,
                                                 mean (db.data(), 5), variance (db.data(), 5), nullptr).first;
            EXPECT_EQ (leveneTest (a.data(), 5, b.data(), 5, false, useMedian), expected);
            EXPECT_NEAR (leveneTest (a.data(), 5, a.data(), 5, false, useMedian), 1.0f, 1e-6f);
        }

        // An empty sample has no spread to compare (and does not turn into a one-sample test).
        for (const bool useMedian : { false, true })
        {
            EXPECT_TRUE (std::isnan (leveneTest (a.data(), 5, nullptr, 0, false, useMedian)));
            EXPECT_TRUE (std::isnan (leveneTest (nullptr, 0, a.data(), 5, false, useMedian)));
        }

        // Median and mean centres differ for a skewed sample.
        const Values skewed { 1, 1, 1, 2, 10 };
        // The skewed sample has mean 3 and median 1: the deviations are 2, 2, 2, 1, 7 from the one
        // and 0, 0, 0, 1, 9 from the other.
        EXPECT_NE (leveneTest (skewed.data(), 5, a.data(), 5, false, true), leveneTest (skewed.data(), 5, a.data(), 5, false, false));
    }

    TEST (ChiSquareTestTest, GoodnessOfFit)
    {
        const Values observed { 10, 20, 30 };
        Values expected { 1, 1, 1 };
        const auto [p, chiSquare] = chiSquareTest (observed.data(), expected.data(), 3, 1, false);
        // The expected counts are rescaled in place to the observed total: 60 over three equal
        // cells gives 20 each. Callers have to refill the array before reusing it, as below.
        EXPECT_EQ (expected, (Values { 20, 20, 20 }));
        EXPECT_FLOAT_EQ (chiSquare, 10.0f);
        // Two degrees of freedom remain, for which the upper tail is exp (-x / 2) = e^-5.
        EXPECT_NEAR (p, std::exp (-5.0), 1e-7);

        // Yates: (|e - o| - 0.5)^2 / e; one degree of freedom, P (1/2, x) = erf (sqrt x).
        expected = { 1, 1, 1 };
        // Five constraints on three cells would leave -2 degrees of freedom; the expected p-value
        // shows that 1 is used instead.
        const auto [pYates, chiYates] = chiSquareTest (observed.data(), expected.data(), 3, 5, true);
        // The middle cell matches exactly, yet contributes (0 - 0.5)^2 = 0.25, because the
        // corrected difference is not clamped at 0.
        EXPECT_FLOAT_EQ (chiYates, (9.5f * 9.5f + 0.25f + 9.5f * 9.5f) / 20);
        EXPECT_NEAR (pYates, 1 - std::erf (std::sqrt (chiYates / 2.0)), 1e-6);

        expected = { 1, 1, 1 };
        EXPECT_EQ (chiSquareTest (observed.data(), expected.data(), 0, 0, false), (std::pair<float, float> { 1, 0 }));
        EXPECT_EQ (expected, (Values { 1, 1, 1 }));

        // A constraint count that would overflow the degrees of freedom.
        EXPECT_LE (chiSquareTest (observed.data(), expected.data(), 3, std::numeric_limits<int>::min(), false).first, 1.0f);
    }

    TEST (BinomialTestTest, ExactTails)
    {
        // P (X >= 8) = (45 + 10 + 1) / 1024 = 0.0546875, and the two-sided value is twice that.
        EXPECT_FLOAT_EQ (binomialTest (0.5f, 8, 10, true), 0.0546875f);
        EXPECT_FLOAT_EQ (binomialTest (0.5f, 8, 10, false), 0.109375f);
        EXPECT_NEAR (binomialTest (0.2f, 2, 6, true), binomialAtLeast (2, 6, 0.2), 1e-6);
        // Two successes lie below the mean of 5, so the lower tail P (X <= 2) is doubled.
        EXPECT_NEAR (binomialTest (0.5f, 2, 10, false), 2 * (1 - binomialAtLeast (3, 10, 0.5)), 1e-6);
        EXPECT_EQ (binomialTest (0.3f, 0, 10, true), 1.0f);
        EXPECT_EQ (binomialTest (0.5f, 11, 10, true), 0.0f);
        EXPECT_EQ (binomialTest (0.5f, 5, 10, false), 1.0f);
        // The upper tail is 0.99^10, about 0.904; doubling passes 1, so the result is capped.
        EXPECT_EQ (binomialTest (0.99f, 10, 10, false), 1.0f);
    }

    TEST (GrubbsTest, OutlierCandidate)
    {
        const Values values { 1, 2, 3, 4, 100 };
        int index = -1;
        const float p = grubbsTest (values.data(), 5, &index, nullptr);
        EXPECT_EQ (index, 4);

        const double m = 22, v = variance (values.data(), 5);
        const double d = (100 - m) * (100 - m) * 5;
        // With the variance 7610 / 4 = 1902.5, v * 16 - d is 30440 - 30420 = 20 and t is about
        // 67.5. The tail is multiplied by 10: two sides times five candidates.
        const double t = std::sqrt (3 * d / (v * 16 - d));
        EXPECT_NEAR (p, 10 * studentUpperTail (t, 3), 1e-5);

        // The optional summary holds mean and variance in that order, and must give the same
        // p-value as letting the function compute them.
        const float summary[2] = { 22, static_cast<float> (v) };
        EXPECT_EQ (grubbsTest (values.data(), 5, nullptr, summary), p);
        EXPECT_EQ (grubbsTest (values.data(), 2, &index, nullptr), 0.0f);
        EXPECT_EQ (index, 0);
        EXPECT_EQ (grubbsTest (values.data(), 0, &index, nullptr), 0.0f);
    }

    TEST (HypothesisTestsTest, FailedDistributionFunctionGivesFailureNotAProbability)
    {
        // A NaN inside makes the continued fractions run out of steps.
        const Values values { 1, 2, 3, 4, 100 };
        const float nanSummary[2] = { 22, NAN };
        EXPECT_EQ (grubbsTest (values.data(), 5, nullptr, nanSummary), distributionFailure);
        EXPECT_EQ (varianceTest (NAN, 11, 2, 0, true), distributionFailure);
        // The marker must come through unchanged in two-sided calls as well, where a valid tail
        // would be doubled. The t test differs: its NaN statistic yields NaN.
        EXPECT_EQ (varianceTest (NAN, 11, 2, 0, false), distributionFailure);
        EXPECT_EQ (varianceTest (NAN, 11, 2, 9, false), distributionFailure);
        EXPECT_EQ (binomialTest (NAN, 8, 10, false), distributionFailure);
        EXPECT_EQ (binomialTest (NAN, 2, 10, false), distributionFailure);

        const Values observed { 10, NAN, 30 };
        Values expected { 1, 1, 1 };
        EXPECT_EQ (chiSquareTest (observed.data(), expected.data(), 3, 1, false).first, distributionFailure);
    }
}
