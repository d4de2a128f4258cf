/*
 * Checks linearRegression and polynomialFit against fits worked by hand and against normal
 * equations that solve() works out in long double. Both functions overwrite the response y with
 * the residuals of the fit, so y is refilled before each further fit, and reference values that
 * need the response are computed before the call. Coefficient 0 is the intercept, and the
 * regressors lie one after another in a single array, count samples apiece. The F test, the
 * standard errors, the cache of the normal matrix and the weights are optional and are passed as
 * null where a check does not need them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp_collection/statistics/LeastSquares.h"
#include "dsp_collection/RandomArrays.h"

namespace
{
    using namespace DspCollection;
    using Values = std::vector<float>;

    /** Solves the K x K system m c = b in long double (Gauss-Jordan with partial pivoting). */
    std::vector<long double> solve (std::vector<long double> m, std::vector<long double> b)
    {
        // The order k comes from b, so m must hold k * k entries in row order. Both arguments are
        // taken by value, which leaves the caller's normal matrix intact for repeated solves.
        // There is no test for a zero pivot: m has to be regular.
        const size_t k = b.size();

        // Round i clears column i in all other rows, above the diagonal as well as below, so no
        // back substitution is needed afterwards.
        for (size_t i = 0; i < k; ++i)
        {
            size_t best = i;

            for (size_t r = i + 1; r < k; ++r)
                if (std::fabs (m[r * k + i]) > std::fabs (m[best * k + i]))
                    best = r;

            for (size_t c = 0; c < k; ++c)
                std::swap (m[i * k + c], m[best * k + c]);

            // The right side has to follow the row exchange, otherwise its entries would belong to
            // other equations.
            std::swap (b[i], b[best]);

            for (size_t r = 0; r < k; ++r)
            {
                if (r == i)
                    continue;

                // The factor is kept in f because the loop below overwrites m[r * k + i], the
                // entry it is derived from.
                const long double f = m[r * k + i] / m[i * k + i];

                for (size_t c = 0; c < k; ++c)
                    m[r * k + c] -= f * m[i * k + c];

                b[r] -= f * b[i];
            }
        }

        // Only the diagonal is left by now, so each unknown is a single division.
        for (size_t i = 0; i < k; ++i)
            b[i] /= m[i * k + i];

        return b;
    }

    // The data lie exactly on y = 1 + 2 x, so the fit has no error beyond rounding. The later
    // blocks reuse the same x with the cache, without regressors and with a constant response.
    TEST (LinearRegressionTest, ExactLineAndIntercept)
    {
        const Values x { 1, 2, 3, 4 };
        Values y { 3, 5, 7, 9 };
        float coefficients[2], fTest[2], errors[2];
        const auto [rSquared, score] = linearRegression (coefficients, x.data(), y.data(), 4, 1, fTest, errors, nullptr);
        EXPECT_NEAR (coefficients[0], 1.0f, 1e-4f);
        EXPECT_NEAR (coefficients[1], 2.0f, 1e-4f);
        EXPECT_NEAR (rSquared, 1.0f, 1e-6f);
        // The score is -ln (rss / tss) - 2 k / count, as the noisy test spells out. Here the
        // second term is 2 * 2 / 4 = 1, so a score above 10 means rss / tss is below e^-11, about
        // 1.7e-5.
        EXPECT_GT (score, 10.0f);

        for (const float residual : y)
            EXPECT_NEAR (residual, 0.0f, 1e-4f);

        // Entry 0 is the tail probability and entry 1 the F value: a perfect fit drives the first
        // towards 0 and the second very high.
        EXPECT_NEAR (fTest[0], 0.0f, 1e-6f);
        EXPECT_GT (fTest[1], 1e4f);

        // The cache is filled on the first call and used on the second.
        std::vector<float> cache (4, 0.0f);
        y = { 3, 5, 7, 9 };
        linearRegression (coefficients, x.data(), y.data(), 4, 1, nullptr, nullptr, cache.data());
        // The cache holds the normal matrix of the columns 1 and x: 4 samples, sum of x = 10, sum
        // of squares = 1 + 4 + 9 + 16 = 30.
        EXPECT_EQ (cache, (Values { 4, 10, 10, 30 }));
        y = { 3, 5, 7, 9 };
        linearRegression (coefficients, x.data(), y.data(), 4, 1, nullptr, nullptr, cache.data());
        EXPECT_NEAR (coefficients[0], 1.0f, 1e-4f);
        EXPECT_NEAR (coefficients[1], 2.0f, 1e-4f);

        // A valid cache is taken as it is: a different matrix in it gives a different fit, and a
        // first entry of 0 has it rebuilt.
        cache[3] = 31;
        y = { 3, 5, 7, 9 };
        linearRegression (coefficients, x.data(), y.data(), 4, 1, nullptr, nullptr, cache.data());
        // With 31 in place of 30 the determinant is 4 * 31 - 10 * 10 = 24. The right side is (24,
        // 70), so the slope becomes (4 * 70 - 10 * 24) / 24 = 1.67 instead of 2.
        EXPECT_GT (std::fabs (coefficients[1] - 2.0f), 0.1f);
        cache[0] = 0;
        y = { 3, 5, 7, 9 };
        linearRegression (coefficients, x.data(), y.data(), 4, 1, nullptr, nullptr, cache.data());
        EXPECT_EQ (cache, (Values { 4, 10, 10, 30 }));
        EXPECT_NEAR (coefficients[1], 2.0f, 1e-4f);

        // Intercept only: the mean, and no F test.
        y = { 3, 5, 7, 9 };
        linearRegression (coefficients, nullptr, y.data(), 4, 0, fTest, nullptr, nullptr);
        // The mean is 24 / 4 = 6, and subtracting it leaves the residuals -3, -1, 1, 3 checked
        // below. The regressor pointer may be null because their number is 0.
        EXPECT_FLOAT_EQ (coefficients[0], 6.0f);
        EXPECT_EQ (fTest[0], 0.0f);
        EXPECT_EQ (fTest[1], 3.4028235e38f);
        EXPECT_EQ (y, (Values { -3, -1, 1, 3 }));

        // A constant response.
        y = { 2, 2, 2, 2 };
        const auto constant = linearRegression (coefficients, x.data(), y.data(), 4, 1, fTest, nullptr, nullptr);
        // All responses are equal, so the total sum of squares is 0 and rss / tss has no value.
        // The checks pin the finite results returned in that case rather than an infinity or NaN.
        EXPECT_EQ (constant.first, 1.0f);
        EXPECT_EQ (constant.second, 87.33655f);
        EXPECT_EQ (fTest[0], 0.0f);
        EXPECT_NEAR (fTest[1], 8.507059e37f, 1e32f);
    }

    TEST (LinearRegressionTest, NoisyFitAgainstLongDouble)
    {
        constexpr int count = 50, n = 2, k = 3;
        const Values regressors = RandomArrays::randomFloats (count * n, 31), noise = RandomArrays::randomFloats (count, 32);
        Values y (count);

        // The second regressor starts at index count, directly behind the first. The noise keeps
        // rss well above zero, so the error and F formulas are tested on ordinary values.
        for (int i = 0; i < count; ++i)
            y[static_cast<size_t> (i)] = 0.5f + 2.0f * regressors[static_cast<size_t> (i)] - 1.0f * regressors[static_cast<size_t> (count + i)]
                                         + 0.3f * noise[static_cast<size_t> (i)];

        // Column 0 is the constant 1 that belongs to the intercept; column j reads regressor j -
        // 1.
        const auto column = [&] (int j, int i) -> long double { return j == 0 ? 1.0L : regressors[static_cast<size_t> ((j - 1) * count + i)]; };
        std::vector<long double> normal (k * k, 0), rhs (k, 0);

        for (int i = 0; i < count; ++i)
            for (int r = 0; r < k; ++r)
            {
                rhs[static_cast<size_t> (r)] += column (r, i) * y[static_cast<size_t> (i)];

                for (int c = 0; c < k; ++c)
                    normal[static_cast<size_t> (r * k + c)] += column (r, i) * column (c, i);
            }

        // This and the sums below must come before linearRegression, which replaces y by the
        // residuals.
        const auto expected = solve (normal, rhs);
        long double rss = 0, tss = 0, meanY = 0;

        for (const float v : y)
            meanY += v;

        meanY /= count;

        for (int i = 0; i < count; ++i)
        {
            long double fit = 0;

            for (int j = 0; j < k; ++j)
                fit += expected[static_cast<size_t> (j)] * column (j, i);

            rss += (y[static_cast<size_t> (i)] - fit) * (y[static_cast<size_t> (i)] - fit);
            tss += (y[static_cast<size_t> (i)] - meanY) * (y[static_cast<size_t> (i)] - meanY);
        }

        // Standard errors from the inverse's diagonal: solve against unit vectors.
        std::vector<long double> inverseDiagonal (k);

        for (int j = 0; j < k; ++j)
        {
            std::vector<long double> unit (k, 0);
            unit[static_cast<size_t> (j)] = 1;
            // Solving against unit vector j gives column j of the inverse, of which only the
            // diagonal entry is kept.
            inverseDiagonal[static_cast<size_t> (j)] = solve (normal, unit)[static_cast<size_t> (j)];
        }

        float coefficients[k], fTest[2], errors[k];
        const auto [rSquared, score] = linearRegression (coefficients, regressors.data(), y.data(), count, n, fTest, errors, nullptr);
        const double ratio = static_cast<double> (rss / tss);

        for (int j = 0; j < k; ++j)
        {
            EXPECT_NEAR (coefficients[j], static_cast<double> (expected[static_cast<size_t> (j)]), 1e-4) << j;
            // The standard error is the root of the inverse's diagonal entry times the residual
            // variance, with 50 - 3 = 47 degrees of freedom.
            EXPECT_NEAR (errors[j], std::sqrt (static_cast<double> (inverseDiagonal[static_cast<size_t> (j)] * rss / (count - k))), 1e-4) << j;
        }

        EXPECT_NEAR (rSquared, 1 - ratio, 1e-5);
        // The penalty for the three coefficients is 2 * 3 / 50 = 0.12.
        EXPECT_NEAR (score, -std::log (ratio) - 2.0 * k / count, 1e-4);
        // This is ((tss - rss) / n) / (rss / (count - k)) with tss divided out.
        const double f = (1 - ratio) * (count - k) / (ratio * n);
        EXPECT_NEAR (fTest[1], f, 1e-3 * f);
        // F (2, m) tail: (1 + 2 F / m)^(-m / 2).
        EXPECT_NEAR (fTest[0], std::pow (1 + 2 * f / (count - k), -(count - k) / 2.0), 1e-6);
    }

    TEST (LinearRegressionTest, LargeSampleFTestAgainstTheChiSquareLimit)
    {
        // With one regressor and a million samples F (1, nu2) is chi-square with one degree of
        // freedom to within 1e-6: P (F > f) = erfc (sqrt (f / 2)), for both branches of the test.
        for (const int count : { 999999, 1000000 })
        {
            // The two counts leave 999997 and 999998 degrees of freedom, one odd and one even.
            const Values x = RandomArrays::randomFloats (count, 41), noise = RandomArrays::randomFloats (count, 42);
            Values y (static_cast<size_t> (count));

            // The slope is tiny against the noise so that, even with a million samples, the tail
            // probability stays large enough for a relative comparison. The check for more than
            // 1e-3 below guards that condition.
            for (size_t i = 0; i < y.size(); ++i)
                y[i] = 0.001f * x[i] + noise[i];

            float coefficients[2], fTest[2];
            linearRegression (coefficients, x.data(), y.data(), count, 1, fTest, nullptr, nullptr);
            const double expected = std::erfc (std::sqrt (fTest[1] / 2.0));
            EXPECT_GT (expected, 1e-3) << count;
            EXPECT_NEAR (fTest[0], expected, 1e-4 * expected) << count;
        }
    }

    TEST (LinearRegressionTest, SingularRegressorsGiveZeroCoefficients)
    {
        // The second regressor is twice the first, which makes the normal matrix singular.
        const Values twice { 1, 2, 3, 4, 2, 4, 6, 8 };
        Values y { 1, 3, 2, 5 };
        const Values original = y;
        // The 9s show that the zeros are really written by the call.
        float coefficients[3] = { 9, 9, 9 }, errors[3] = { 9, 9, 9 };
        const auto fit = linearRegression (coefficients, twice.data(), y.data(), 4, 2, nullptr, errors, nullptr);
        EXPECT_EQ (std::vector<float> (coefficients, coefficients + 3), Values (3, 0.0f));
        EXPECT_EQ (std::vector<float> (errors, errors + 3), Values (3, 0.0f));
        // Without a fit there are no residuals, so here y keeps the response.
        EXPECT_EQ (y, original);
        EXPECT_EQ (fit.first, 0.0f);
    }

    TEST (PolynomialFitTest, LinesParabolasAndWeights)
    {
        const Values x { 0, 1, 2 };
        Values y { 1, 3, 5 };
        float c[3] = {};
        // Order 1 writes two coefficients, lowest power first; c has room for the three of the
        // parabola below.
        polynomialFit (c, 1, 3, x.data(), y.data(), nullptr);
        EXPECT_NEAR (c[0], 1.0f, 1e-5f);
        EXPECT_NEAR (c[1], 2.0f, 1e-5f);

        for (const float residual : y)
            EXPECT_NEAR (residual, 0.0f, 1e-5f);

        const Values wide { -2, -1, 0, 1, 2 };
        Values squares { 4, 1, 0, 1, 4 };
        polynomialFit (c, 2, 5, wide.data(), squares.data(), nullptr);
        EXPECT_NEAR (c[0], 0.0f, 1e-5f);
        EXPECT_NEAR (c[1], 0.0f, 1e-5f);
        EXPECT_NEAR (c[2], 1.0f, 1e-5f);

        y = { 0, 1, 10 };
        // Weight 0 takes the third point out of the fit, so the line passes through (0, 0) and (1,
        // 1). Its residual is still written: the line gives 2 at x = 2, and 10 - 2 = 8.
        const Values weights { 1, 1, 0 };
        polynomialFit (c, 1, 3, x.data(), y.data(), weights.data());
        EXPECT_NEAR (c[0], 0.0f, 1e-5f);
        EXPECT_NEAR (c[1], 1.0f, 1e-5f);
        EXPECT_NEAR (y[0], 0.0f, 1e-5f);
        EXPECT_NEAR (y[1], 0.0f, 1e-5f);
        EXPECT_NEAR (y[2], 8.0f, 1e-5f);

        // Order 0: the weighted mean.
        y = { 1, 2, 6 };
        // Null weights count all points alike: (1 + 2 + 6) / 3 = 3.
        polynomialFit (c, 0, 3, x.data(), y.data(), nullptr);
        EXPECT_FLOAT_EQ (c[0], 3.0f);
    }
}
