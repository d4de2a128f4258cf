/*
 * Checks three tools for looking at how values are distributed: counting into equal bins,
 * preparing the two axes of a probability plot, and scoring outliers by their distance from the
 * median. The counting and scoring functions return a number of values, those outside the range or
 * those flagged, while the detailed results go into arrays supplied by the caller.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp_collection/mathematics/NormalDistribution.h"
#include "dsp_collection/statistics/HistogramCount.h"
#include "dsp_collection/statistics/OutlierScores.h"
#include "dsp_collection/statistics/ProbabilityPlot.h"

namespace
{
    using namespace DspCollection;
    using Values = std::vector<float>;

    TEST (HistogramCountTest, BinsEdgesAndOutsiders)
    {
        // Four bins of width 0.25 cover 0 to 1. 0.25 opens the second bin, and 1 still belongs to
        // the last one beside 0.99. 1.5, -0.1 and NaN are the three outsiders.
        const Values values { 0, 0.25f, 0.99f, 1, 1.5f, -0.1f, NAN };
        std::vector<int> counts (4, 0);
        EXPECT_EQ (histogramCount (values.data(), counts.data(), 7, 4, 0, 1), 3);
        EXPECT_EQ (counts, (std::vector<int> { 1, 1, 0, 2 }));

        // Counts accumulate over calls.
        EXPECT_EQ (histogramCount (values.data(), counts.data(), 2, 4, 0, 1), 0);
        EXPECT_EQ (counts, (std::vector<int> { 2, 2, 0, 2 }));
        EXPECT_EQ (histogramCount (values.data(), counts.data(), 0, 4, 0, 1), 0);

        // lo = hi: every value is outside.
        EXPECT_EQ (histogramCount (values.data(), counts.data(), 4, 4, 1, 1), 4);
        EXPECT_EQ (counts, (std::vector<int> { 2, 2, 0, 2 }));

        // No bins: nothing is written (a value at lo would otherwise land before the array).
        std::vector<int> guard { 99 };
        EXPECT_EQ (histogramCount (values.data(), guard.data() + 1, 3, 0, 0, 1), 3);
        EXPECT_EQ (histogramCount (values.data(), guard.data() + 1, 3, -2, 0, 1), 3);
        EXPECT_EQ (guard[0], 99);
    }

    TEST (ProbabilityPlotTest, NormalAndTwoSample)
    {
        // With one sample the probability is 0.625 / 1.25 = 0.5, whose normal quantile is 0; the 7
        // is overwritten.
        Values first (1, 7), sample { 3 };
        prepareProbabilityPlot (first.data(), sample.data(), 1, true);
        EXPECT_EQ (first[0], 0.0f);

        first.assign (4, 0);
        sample = { 4, 1, 3, 2 };
        prepareProbabilityPlot (first.data(), sample.data(), 4, true);
        EXPECT_EQ (sample, (Values { 1, 2, 3, 4 }));
        // These are (i + 0.625) / (n + 0.25) for n = 4, for instance 0.625 / 4.25 = 0.147. They
        // lie symmetrically about 0.5, so the outer quantiles differ only in sign.
        const Values probabilities { 0.14705883f, 0.38235295f, 0.61764705f, 0.85294116f };

        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ (first[i], normalQuantile (probabilities[i]));

        EXPECT_FLOAT_EQ (first[0], -first[3]);

        first = { 9, 7, 8 };
        sample = { 3, 1, 2 };
        // Without the normal option the first array is a second sample, and each array is sorted
        // on its own; original pairs are not kept together.
        prepareProbabilityPlot (first.data(), sample.data(), 3, false);
        EXPECT_EQ (first, (Values { 7, 8, 9 }));
        EXPECT_EQ (sample, (Values { 1, 2, 3 }));

        prepareProbabilityPlot (nullptr, nullptr, 0, true);
    }

    TEST (OutlierScoresTest, MadThreshold)
    {
        // The median is 3 and the deviations are 2, 1, 0, 1 and 97, with median 1. Each unit of
        // deviation adds about 0.19305 to a base of -1, so 100 scores 97 * 0.19305 - 1 = 17.726
        // and is the only positive score.
        const Values values { 1, 2, 3, 4, 100 };
        Values scores (5);
        EXPECT_EQ (madOutlierScores (scores.data(), values.data(), 5, 1.0f), 1);
        const Values expected { -0.6138996f, -0.8069498f, -1.0f, -0.8069498f, 17.72587f };

        for (size_t i = 0; i < 5; ++i)
            EXPECT_FLOAT_EQ (scores[i], expected[i]) << i;

        EXPECT_EQ (values, (Values { 1, 2, 3, 4, 100 }));

        const Values same (5, 3.0f);
        // Identical values have a median deviation of zero, which cannot serve as a divisor; all
        // scores become -1 and nothing is flagged.
        EXPECT_EQ (madOutlierScores (scores.data(), same.data(), 5, 1.0f), 0);
        EXPECT_EQ (scores, Values (5, -1.0f));
        EXPECT_EQ (madOutlierScores (scores.data(), values.data(), 5, 0.0f), 0);
        EXPECT_EQ (scores, Values (5, -1.0f));
        EXPECT_EQ (madOutlierScores (nullptr, nullptr, 0, 1.0f), 0);
    }
}
