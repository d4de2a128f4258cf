#pragma once

#include <utility>

/**
    Classical significance tests on single-precision data or summary statistics, with p-values
    from the regularized incomplete gamma and beta functions. Sample sizes below 3 count as 2
    where degrees of freedom are formed from them; degrees of freedom handed to the beta function
    are capped at 1e6. With oneSided set the t, variance and binomial tests give the upper-tail
    probability, otherwise the two-sided one.

    When a distribution function fails (no convergence), the p-value is -1
    (distributionFailure), never a number that could pass for a probability.
*/
namespace DspCollection
{
    /** Grubbs' outlier test: the two-sided Bonferroni bound 2 N P (T > t) for the value farthest
        from the mean (its first index written to index when given; 0 for n < 2). summary, when
        given, supplies {mean, variance}. Returns 0 for n < 3. */
    float grubbsTest (const float* values, int n, int* index, const float* summary);

    /** Student's t test of mean1 - mean2 = delta (one sample when n2 <= 0, against delta).
        Returns (p-value, standardised difference d); t is written when given. A NaN statistic
        gives a NaN p-value. */
    std::pair<float, float> studentTTest (float delta, int n1, float mean1, float variance1, bool oneSided,
                                          int n2, float mean2, float variance2, float* t);

    /** Chi-square test of variance1 against the reference variance2 (n2 <= 0), or the F test of
        two variances. */
    float varianceTest (float variance1, int n1, float variance2, int n2, bool oneSided);

    /** Levene's test (Brown-Forsythe with useMedian) of equal spread: the t test of the mean
        absolute deviations from each sample's mean (median). An empty sample gives NaN. */
    float leveneTest (const float* a, int na, const float* b, int nb, bool oneSided, bool useMedian);

    /** Chi-square goodness of fit; expected is rescaled in place to the observed total.
        Returns (p-value, chi-square). n <= 0 changes nothing and returns (1, 0). */
    std::pair<float, float> chiSquareTest (const float* observed, float* expected, int n, int ddof, bool yates);

    /** Exact binomial test of k successes in n trials with success probability p; 0 for k > n. */
    float binomialTest (float p, int k, int n, bool oneSided);
}
