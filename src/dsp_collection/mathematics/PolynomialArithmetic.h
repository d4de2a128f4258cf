#pragma once

/**
    In-place arithmetic on polynomials held as coefficients in ascending powers (degree n holds
    n + 1 values). A result overwrites the first operand, which must already hold as many
    coefficients as the result needs; degrees are never trimmed. The arithmetic runs in the
    coefficients' precision; instantiated for float and double. A negative degree, where the
    operation gives it no meaning, changes nothing.
*/
namespace DspCollection
{
    /** a <- a + b, degree max (na, nb); na = -1 makes a a copy of b. */
    template <typename Real>
    void polynomialAdd (Real* a, int na, const Real* b, int nb);

    /** a <- a - b, degree max (na, nb); na = -1 makes a the negative of b. */
    template <typename Real>
    void polynomialSubtract (Real* a, int na, const Real* b, int nb);

    /** c[k] <- s c[k] for k = 0 .. n. */
    template <typename Real>
    void polynomialScale (Real* c, Real s, int n);

    /** a <- a b, degree na + nb, from the top coefficient down without scratch memory. */
    template <typename Real>
    void polynomialMultiply (Real* a, int na, const Real* b, int nb);

    /** c (x) <- c (s x): c[k] <- c[k] s^k. */
    template <typename Real>
    void polynomialScaleVariable (Real* c, Real s, int n);

    /** p (x) <- p (q (x)) by Horner's scheme, degree np nq (one scratch array). */
    template <typename Real>
    void polynomialCompose (Real* p, int np, const Real* q, int nq);

    /** c[k] <-> c[n - k]. */
    template <typename Real>
    void polynomialReverse (Real* c, int n);

    /** c <- c', the degree kept at n with c[n] = 0. */
    template <typename Real>
    void polynomialDerivative (Real* c, int n);

    /** c <- the antiderivative of c[0 .. n - 1] with zero constant, degree n. */
    template <typename Real>
    void polynomialIntegral (Real* c, int n);

    /** re + i im <- (x - z0) (x - z1) ... (x - z[n - 1]) in double precision, n + 1 monic
        coefficients; roots holds n (real, imaginary) float pairs. n <= 0 gives the constant 1. */
    void polynomialFromRoots (double* re, double* im, const float* roots, int n);
}
