#pragma once

/**
    Evaluation of a polynomial with real coefficients over a whole array, in place. Coefficients
    c[0] ... c[m] come constant first; a degree of 0 or less evaluates the constant c[0]. The
    arithmetic runs in the coefficients' precision (float arguments widened first for double
    coefficients) and each result is rounded to float. A count of zero or less writes nothing.
    Instantiated for float and double coefficients.
*/
namespace DspCollection
{
    /** values[i] = sum c[k] values[i]^k, by Horner's rule. */
    template <typename Coefficient>
    void evaluatePolynomial (float* values, int n, const Coefficient* c, int degree);

    /**
        z[i] = P (z[i]) for n complex arguments (2n floats, real part first), dividing by the real
        quadratic whose roots are the argument and its conjugate so that only real products are
        needed.
    */
    template <typename Coefficient>
    void evaluatePolynomialComplex (float* z, int n, const Coefficient* c, int degree);

    /** values[i] = sum c[k] T_k (values[i]), c[0] at full weight, by Clenshaw's recurrence. */
    template <typename Coefficient>
    void evaluateChebyshevSeries (float* values, int n, const Coefficient* c, int degree);
}
