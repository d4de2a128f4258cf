#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp_collection/statistics/Correlation.h"
#include "dsp_collection/RandomArrays.h"

namespace
{
    using namespace DspCollection;
    using Values = std::vector<float>;

    TEST (CorrelationTest, WorkedValues)
    {
        const Values x { 1, 2, 3 };
        const Values rising { 2, 4, 6 }, falling { 6, 4, 2 }, flat { 5, 5, 5 };
        EXPECT_FLOAT_EQ (covariance (x.data(), rising.data(), 3), 1.3333334f);
        EXPECT_EQ (covariance (x.data(), rising.data(), 1), 0.0f);
        EXPECT_TRUE (std::isnan (covariance (x.data(), rising.data(), 0)));
        EXPECT_FLOAT_EQ (pearsonCorrelation (x.data(), rising.data(), 3), 1.0f);
        EXPECT_FLOAT_EQ (pearsonCorrelation (x.data(), falling.data(), 3), -1.0f);
        EXPECT_EQ (pearsonCorrelation (x.data(), flat.data(), 3), 0.0f);
        EXPECT_EQ (pearsonCorrelation (x.data(), flat.data(), 0), 0.0f);

        const Values four { 1, 2, 3, 4 };
        EXPECT_FLOAT_EQ (spearmanCorrelation (four.data(), Values { 10, 20, 30, 40 }.data(), 4), 1.0f);
        EXPECT_FLOAT_EQ (spearmanCorrelation (four.data(), Values { 40, 30, 20, 10 }.data(), 4), -1.0f);
        EXPECT_FLOAT_EQ (spearmanCorrelation (four.data(), Values { 1, 3, 2, 4 }.data(), 4), 0.8f);
        EXPECT_EQ (spearmanCorrelation (four.data(), four.data(), 1), 0.0f);

        EXPECT_FLOAT_EQ (kendallTau (x.data(), Values { 1, 3, 2 }.data(), 3), 1.0f / 3.0f);
        EXPECT_EQ (kendallTau (Values { 1, 1 }.data(), Values { 1, 2 }.data(), 2), 1.0f);
        EXPECT_EQ (kendallTau (Values { 1, 1 }.data(), Values { 2, 1 }.data(), 2), -1.0f);
        EXPECT_EQ (kendallTau (x.data(), x.data(), 1), 0.0f);
    }

    TEST (CorrelationTest, RandomSamplesAgainstDirectFormulas)
    {
        constexpr int n = 60;
        const Values x = RandomArrays::randomFloats (n, 21), noise = RandomArrays::randomFloats (n, 22);
        Values y (n);

        for (int i = 0; i < n; ++i)
            y[static_cast<size_t> (i)] = 0.6f * x[static_cast<size_t> (i)] + 0.4f * noise[static_cast<size_t> (i)];

        const Values xBefore = x, yBefore = y;
        long double mx = 0, my = 0;

        for (int i = 0; i < n; ++i)
        {
            mx += x[static_cast<size_t> (i)];
            my += y[static_cast<size_t> (i)];
        }

        mx /= n;
        my /= n;
        long double sxy = 0, sxx = 0, syy = 0, concordance = 0, rankDifferences = 0;

        for (int i = 0; i < n; ++i)
        {
            const long double dx = x[static_cast<size_t> (i)] - mx, dy = y[static_cast<size_t> (i)] - my;
            sxy += dx * dy;
            sxx += dx * dx;
            syy += dy * dy;
            int rankX = 0, rankY = 0;

            for (int j = 0; j < n; ++j)
            {
                rankX += x[static_cast<size_t> (j)] > x[static_cast<size_t> (i)];
                rankY += y[static_cast<size_t> (j)] > y[static_cast<size_t> (i)];

                if (j > i)
                    concordance += (x[static_cast<size_t> (j)] - x[static_cast<size_t> (i)]) * (y[static_cast<size_t> (j)] - y[static_cast<size_t> (i)]) > 0 ? 1 : -1;
            }

            rankDifferences += static_cast<long double> (rankX - rankY) * (rankX - rankY);
        }

        EXPECT_NEAR (covariance (x.data(), y.data(), n), static_cast<double> (sxy / n), 1e-6);
        EXPECT_NEAR (pearsonCorrelation (x.data(), y.data(), n), static_cast<double> (sxy / std::sqrt (sxx * syy)), 1e-6);
        EXPECT_NEAR (spearmanCorrelation (x.data(), y.data(), n), static_cast<double> (1 - 6 * rankDifferences / (n * (n * n - 1.0L))), 1e-6);
        EXPECT_NEAR (kendallTau (x.data(), y.data(), n), static_cast<double> (2 * concordance / (n * (n - 1.0L))), 1e-6);
        EXPECT_EQ (x, xBefore);
        EXPECT_EQ (y, yBefore);
    }
}
