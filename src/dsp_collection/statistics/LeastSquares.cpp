/*
 * Fits linear models by building the normal equations in float and solving them: linearRegression
 * for an intercept plus given regressors, polynomialFit for the powers of one variable. Both
 * replace y with its residuals, and both zero the coefficients when the solver returns 0, which
 * leaves y as it was. In the regression the order of steps matters: the right-hand side and the
 * response variance need the original y, the residual variance the reduced one. The ratio of the
 * two variances feeds R squared, the score and the F test.
 */
#include "dsp_collection/statistics/LeastSquares.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "dsp_collection/GuardValue.h"
#include "dsp_collection/arrays/Reductions.h"
#include "dsp_collection/mathematics/IncompleteGammaBeta.h"
#include "dsp_collection/mathematics/LinearSolve.h"
#include "dsp_collection/mathematics/MatrixArithmetic.h"
#include "dsp_collection/mathematics/MatrixLayout.h"
#include "dsp_collection/mathematics/PolynomialArithmetic.h"
#include "dsp_collection/statistics/SummaryStatistics.h"

namespace DspCollection
{
    namespace
    {
        /** -ln of the guard value in single precision (bits 0x42AEAC50). */
        constexpr float largestScore = 87.33655f;
        constexpr float largeF = std::numeric_limits<float>::max();
        constexpr int largeSampleLimit = 999999;
        constexpr float smallRatio = 1e-6f;
        constexpr float oneSixth = 0.16666667f;
        constexpr float twoThirds = 0.6666667f;

        /** The normal matrix (K x K) of the intercept and the n regressors. */
        void _buildNormalMatrix (float* matrix, const float* regressors, int count, int n)
        {
            const int k = n + 1;
            // Regressors lie one after another, count values each; j starts at 1 because index 0
            // is the intercept.
            const auto regressor = [regressors, count] (int j) { return regressors + static_cast<size_t> (j - 1) * static_cast<size_t> (count); };
            matrix[0] = static_cast<float> (count);

            for (int j = 1; j <= n; ++j)
            {
                const float sum = vectorSum (regressor (j), count);
                matrix[j] = sum;
                matrix[static_cast<size_t> (j) * static_cast<size_t> (k)] = sum;

                // Only products with l >= j are computed, then mirrored: for n = 2 entry 5 (row 1,
                // column 2) is also written to entry 7.
                for (int l = j; l <= n; ++l)
                {
                    const float product = vectorDot (regressor (j), regressor (l), count);
                    matrix[static_cast<size_t> (j) * static_cast<size_t> (k) + static_cast<size_t> (l)] = product;
                    matrix[static_cast<size_t> (l) * static_cast<size_t> (k) + static_cast<size_t> (j)] = product;
                }
            }
        }

        /** (p-value, F) of the overall F test with the residual ratio RSS / TSS. */
        std::pair<float, float> _fTest (float ratio, int count, int n)
        {
            const int k = n + 1;

            // With no residual degrees of freedom, or no regressors, there is nothing to test and
            // fixed values are returned.
            if (count - k <= 0 || n <= 0)
                return { 0.0f, largeF };

            const float nu1 = static_cast<float> (n);
            const float nu2 = static_cast<float> (count - k);

            if (count <= largeSampleLimit)
            {
                // The residual ratio is itself the beta argument for the upper F tail, so p does
                // not depend on f.
                const float p = regularizedBeta (ratio, nu2 * 0.5f, nu1 * 0.5f);
                // The floor keeps f finite for a perfect fit. With ratio 0.5, 12 samples and one
                // regressor, f is 0.5 * 10 / 0.5 = 10.
                const float f = (1.0f - ratio) * nu2 / std::max (ratio * nu1, nu2 * guardValue);
                return { p, f };
            }

            // Written as a negation so that a NaN ratio also leaves here.
            if (! (ratio > smallRatio))
                return { 0.0f, largeF };

            const float f = (1.0f - ratio) * nu2 / (ratio * nu1);
            // For large samples a gamma tail stands in for the F tail; x approaches nu1 * f / 2,
            // the chi-square limit, as nu2 grows.
            const float x = (nu1 * 0.5f) * f * ((nu1 * oneSixth) * f + nu1 * 0.5f + nu2 - 1.0f)
                            / ((twoThirds * nu1) * f + nu2);
            const float g = regularizedGammaP (nu1 * 0.5f, x);
            return { g == distributionFailure ? distributionFailure : 1.0f - g, f };
        }
    }

    std::pair<float, float> linearRegression (float* coefficients, const float* regressors, float* y, int count,
                                              int n, float* fTest, float* standardErrors, float* normalCache)
    {
        // The largest int is refused because n + 1 would overflow; coefficients and y are
        // untouched on this exit.
        if (count < 1 || n < 0 || n == std::numeric_limits<int>::max())
            return { 0.0f, 0.0f };

        const int k = n + 1;
        const size_t size = static_cast<size_t> (k);
        const auto regressor = [regressors, count] (int j) { return regressors + static_cast<size_t> (j - 1) * static_cast<size_t> (count); };
        std::vector<float> normal (size * size);

        // Entry 0 of a filled matrix is the sample count, so a positive value marks the cache as
        // filled. The caller must zero it before first use and whenever regressors, count or n
        // change, since a hit is not checked against them.
        if (normalCache != nullptr && normalCache[0] > 0.0f)
        {
            std::copy (normalCache, normalCache + size * size, normal.begin());
        }
        else
        {
            _buildNormalMatrix (normal.data(), regressors, count, n);

            if (normalCache != nullptr)
                std::copy (normal.begin(), normal.end(), normalCache);
        }

        std::vector<float> rhs (size);
        rhs[0] = vectorSum (y, count);

        for (int j = 1; j <= n; ++j)
            rhs[static_cast<size_t> (j)] = vectorDot (regressor (j), y, count);

        std::vector<float> inverseDiagonal (size, 0.0f);

        if (standardErrors != nullptr)
        {
            // Standard errors need the diagonal of the inverse, so the system is solved against
            // the identity and the coefficients come from inverse times right-hand side.
            std::vector<float> inverse (size * size);
            matrixSetIdentity (inverse.data(), k);

            if (solveLinearSystem (inverse.data(), normal.data(), k, k) != 0.0f)
            {
                for (size_t i = 0; i < size; ++i)
                    inverseDiagonal[i] = inverse[i * size + i];

                matrixVectorMultiply (coefficients, inverse.data(), rhs.data(), k, k);
            }
            else
            {
                std::fill (coefficients, coefficients + k, 0.0f);
            }
        }
        else if (solveLinearSystem (rhs.data(), normal.data(), k, 1) != 0.0f)
        {
            std::copy (rhs.begin(), rhs.end(), coefficients);
        }
        else
        {
            std::fill (coefficients, coefficients + k, 0.0f);
        }

        // Has to be taken before the loops below turn y into residuals.
        const float responseVariance = variance (y, count);

        for (int i = 0; i < count; ++i)
            y[i] -= coefficients[0];

        for (int j = 1; j <= n; ++j)
        {
            const float* x = regressor (j);

            for (int i = 0; i < count; ++i)
                y[i] -= coefficients[j] * x[i];
        }

        const float residualVariance = variance (y, count);
        const float parameters = static_cast<float> (k);
        const float samples = static_cast<float> (count);
        // These values stand when the response is practically constant: it counts as perfectly
        // fitted.
        float ratio = 0.0f;
        float rSquared = 1.0f;
        float score = largestScore;

        if (responseVariance > guardValue)
        {
            // The floor keeps the logarithm finite when the residuals vanish.
            ratio = std::max (residualVariance / responseVariance, guardValue);
            rSquared = 1.0f - ratio;
            // Rewards a small ratio and charges for each parameter: ratio 0.1 with 2 parameters
            // and 20 samples gives 2.303 - 0.2 = 2.103.
            score = -std::log (ratio) - 2.0f * parameters / samples;
        }

        if (standardErrors != nullptr)
        {
            // Moves the residual variance from N - 1 to N - K degrees of freedom: 21 samples and 5
            // parameters scale it by 20 / 16 = 1.25.
            const float scale = count - k > 0 ? residualVariance * (samples - 1.0f) / (samples - parameters) : 0.0f;

            for (size_t i = 0; i < size; ++i)
                standardErrors[i] = count - k > 0 ? std::sqrt (inverseDiagonal[i] * scale) : 0.0f;
        }

        if (fTest != nullptr)
        {
            const auto [p, f] = _fTest (ratio, count, n);
            fTest[0] = p;
            fTest[1] = f;
        }

        return { rSquared, score };
    }

    void polynomialFit (float* c, int m, int count, const float* x, float* y, const float* weights)
    {
        if (count < 1 || m < 0 || m == std::numeric_limits<int>::max())
            return;

        const int order = m + 1;
        const size_t size = static_cast<size_t> (order);
        const size_t samples = static_cast<size_t> (count);
        // Dividing by the largest magnitude brings every abscissa into -1 .. 1, so the high powers
        // summed below do not grow out of range.
        const float scale = 1.0f / std::abs (x[vectorArgFarthest (x, 0.0f, count)]);

        std::vector<float> scaled (samples);
        std::vector<float> w (samples, 1.0f);

        for (size_t i = 0; i < samples; ++i)
            scaled[i] = x[i] * scale;

        if (weights != nullptr)
            std::copy (weights, weights + count, w.begin());

        std::vector<float> powerSums (2 * size - 1);
        std::vector<float> rhs (size);

        // On entry to each pass w holds weight times scaled x to this power. A quadratic needs
        // sums for powers 0 to 4 but right-hand sides only for 0 to 2.
        for (size_t power = 0; power < powerSums.size(); ++power)
        {
            powerSums[power] = vectorSum (w.data(), count);

            if (power < size)
                rhs[power] = vectorDot (w.data(), y, count);

            for (size_t i = 0; i < samples; ++i)
                w[i] *= scaled[i];
        }

        std::vector<float> matrix (size * size);

        // Entry (r, s) depends only on r + s, so the power sums fill the whole matrix.
        for (size_t r = 0; r < size; ++r)
            for (size_t s = 0; s < size; ++s)
                matrix[r * size + s] = powerSums[r + s];

        if (solveLinearSystem (rhs.data(), matrix.data(), order, 1) != 0.0f)
            std::copy (rhs.begin(), rhs.end(), c);
        else
            std::fill (c, c + order, 0.0f);

        // The solution belongs to the scaled variable; it must be converted before the residual
        // loop, which evaluates at the original x.
        polynomialScaleVariable (c, scale, m);

        for (int i = 0; i < count; ++i)
        {
            // Horner's scheme from the top coefficient down; for m = 0 the inner loop is skipped
            // and the fit is the constant.
            float fit = c[m];

            for (int j = m - 1; j >= 0; --j)
                fit = fit * x[i] + c[j];

            y[i] -= fit;
        }
    }
}
