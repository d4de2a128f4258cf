#pragma once

#include <utility>

/**
    Least-squares fits on single-precision data through the normal equations and the linear solver;
    both overwrite the response with the residuals. A singular normal matrix gives zero
    coefficients (and zero standard errors).
*/
namespace DspCollection
{
    /**
        Ordinary least squares of y (count values) on n regressors stored one after the other in
        regressors (regressor j at (j - 1) count ... j count - 1), with an intercept: K = n + 1
        coefficients, coefficient 0 the intercept. Returns (R^2, information score
        -ln (max (RSS / TSS, guard)) - 2 K / count).

        fTest, when given, receives (p-value, F); standardErrors, when given, K values. The normal
        matrix cache (K x K, owned by the caller) is used when its first entry is above 0 and is
        filled otherwise; a caller that changes the regressors sets its first entry to 0. A count
        below 1, a negative n or one with no room for the intercept (INT_MAX) writes nothing and
        returns (0, 0).
    */
    std::pair<float, float> linearRegression (float* coefficients, const float* regressors, float* y, int count,
                                              int n, float* fTest, float* standardErrors, float* normalCache);

    /**
        Weighted least-squares polynomial of order m (coefficients c[0 .. m], ascending powers) of y
        on x, with the abscissas scaled by their largest magnitude while solving; weights may be
        null (all 1). A count below 1, a negative order or the order INT_MAX writes nothing.
    */
    void polynomialFit (float* c, int m, int count, const float* x, float* y, const float* weights);
}
