#pragma once

/**
    The regularized lower incomplete gamma function P (a, x) and the regularized incomplete beta
    function I_x (a, b), computed in double precision from float arguments and rounded once. Both
    return -1, a value no probability can take, for a bad shape parameter or when their series or
    continued fraction does not converge within its cap.
*/
namespace DspCollection
{
    /** Marks a failed evaluation: a shape parameter out of range, or no convergence. */
    constexpr float distributionFailure = -1.0f;

    /** P (a, x) = gamma (a, x) / Gamma (a); 0 for x <= 0; -1 for a <= 0 (or NaN) or no convergence. */
    float regularizedGammaP (float a, float x);

    /** I_x (a, b); 0 for x <= 0, 1 for x >= 1; -1 for a <= 0 or b <= 0 (or NaN) or no
        convergence. */
    float regularizedBeta (float x, float a, float b);
}
