/*
 * Transforms coefficient arrays in place, which makes the loop direction matter: each loop runs so
 * that a coefficient is read before its slot is overwritten. Composition is the exception, as it
 * builds its result in a scratch array through repeated calls of the multiplication. The templates
 * are defined here and instantiated at the end for float and double.
 */
#include "dsp_collection/mathematics/PolynomialArithmetic.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace DspCollection
{
    namespace
    {
        /** a <- a + sign b. */
        template <typename Real>
        void _addSigned (Real* a, int na, const Real* b, int nb, Real sign)
        {
            // With a negative na this loop does not run, and the one below starts at 0.
            const int common = std::min (na, nb);

            for (int k = 0; k <= common; ++k)
                a[k] += sign * b[k];

            // Above a's degree the slots are assigned, not added to, so their old contents do not
            // matter.
            for (int k = std::max (na, -1) + 1; k <= nb; ++k)
                a[k] = sign * b[k];
        }
    }

    template <typename Real>
    void polynomialAdd (Real* a, int na, const Real* b, int nb)
    {
        _addSigned (a, na, b, nb, Real (1));
    }

    template <typename Real>
    void polynomialSubtract (Real* a, int na, const Real* b, int nb)
    {
        _addSigned (a, na, b, nb, Real (-1));
    }

    template <typename Real>
    void polynomialScale (Real* c, Real s, int n)
    {
        for (int k = 0; k <= n; ++k)
            c[k] *= s;
    }

    template <typename Real>
    void polynomialMultiply (Real* a, int na, const Real* b, int nb)
    {
        if (na < 0 || nb < 0)
            return;

        for (int j = na + 1; j <= na + nb; ++j)
            a[j] = Real (0);

        // Coefficient j needs only a[0 .. j], so going down leaves every input still needed
        // intact. For (1 + 2x)(3 + 4x) it forms 2 * 4 = 8, then 2 * 3 + 1 * 4 = 10, then 1 * 3 =
        // 3.
        for (int j = na + nb; j >= 0; --j)
        {
            Real sum = Real (0);

            // These bounds keep j - k within 0 .. na and k within 0 .. nb.
            for (int k = std::max (0, j - na); k <= std::min (nb, j); ++k)
                sum += a[j - k] * b[k];

            a[j] = sum;
        }
    }

    template <typename Real>
    void polynomialScaleVariable (Real* c, Real s, int n)
    {
        Real power = Real (1);

        for (int k = 1; k <= n; ++k)
        {
            power *= s;
            c[k] *= power;
        }
    }

    template <typename Real>
    void polynomialCompose (Real* p, int np, const Real* q, int nq)
    {
        if (np <= 0 || nq < 0)
            return;

        const size_t resultSize = static_cast<size_t> (np) * static_cast<size_t> (nq) + 1;
        std::vector<Real> r (resultSize, Real (0));
        r[0] = p[np];
        int degree = 0;

        // Each pass multiplies by q and adds the next lower coefficient. With p = 1 + x^2 and q =
        // 1 + x, r goes from 1 to 1 + x to 1 + 2x + x^2, and the final + 1 gives 2 + 2x + x^2.
        for (int i = np - 1; i >= 0; --i)
        {
            polynomialMultiply (r.data(), degree, q, nq);
            r[0] += p[i];
            degree += nq;
        }

        // p must have room for np * nq + 1 values. A constant q (nq = 0) rewrites p[0] only.
        std::copy (r.begin(), r.end(), p);
    }

    template <typename Real>
    void polynomialReverse (Real* c, int n)
    {
        // For even n the middle coefficient stays where it is.
        for (int k = 0; k < (n + 1) / 2; ++k)
            std::swap (c[k], c[n - k]);
    }

    template <typename Real>
    void polynomialDerivative (Real* c, int n)
    {
        if (n < 0)
            return;

        Real factor = Real (1);

        // Ascending order reads c[i + 1] before it is replaced: 5, 3, 4 becomes 3, 8, 0.
        for (int i = 0; i < n; ++i)
        {
            c[i] = c[i + 1] * factor;
            factor += Real (1);
        }

        c[n] = Real (0);
    }

    template <typename Real>
    void polynomialIntegral (Real* c, int n)
    {
        Real divisor = static_cast<Real> (n);

        // Descending order reads c[i - 1] before it is replaced: 3, 8 with n = 2 becomes 0, 3, 4.
        for (int i = n; i >= 1; --i)
        {
            c[i] = c[i - 1] / divisor;
            divisor -= Real (1);
        }

        c[0] = Real (0);
    }

    void polynomialFromRoots (double* re, double* im, const float* roots, int n)
    {
        re[0] = 1.0;
        im[0] = 0.0;

        // Multiplies the product so far by (x - root): new[l] = old[l - 1] - root * old[l], with
        // the complex product written out. Roots 1 + 2i and 1 - 2i give first x - 1 - 2i, then x^2
        // - 2x + 5 with zero imaginary parts.
        for (int i = 0; i < n; ++i)
        {
            const double x = roots[2 * i];
            const double y = roots[2 * i + 1];
            re[i + 1] = re[i];
            im[i + 1] = im[i];

            // Downward, so that entry l - 1 still belongs to the previous product.
            for (int l = i; l >= 1; --l)
            {
                const double oldRe = re[l];
                const double oldIm = im[l];
                re[l] = re[l - 1] - x * oldRe + y * oldIm;
                im[l] = im[l - 1] - x * oldIm - y * oldRe;
            }

            const double oldRe = re[0];
            const double oldIm = im[0];
            re[0] = -x * oldRe + y * oldIm;
            im[0] = -x * oldIm - y * oldRe;
        }
    }

// The template bodies are visible only in this source file, so another coefficient type needs its
// own line here.
#define DSP_COLLECTION_POLYNOMIAL_ARITHMETIC(Real)                                  \
    template void polynomialAdd<Real> (Real*, int, const Real*, int);               \
    template void polynomialSubtract<Real> (Real*, int, const Real*, int);          \
    template void polynomialScale<Real> (Real*, Real, int);                         \
    template void polynomialMultiply<Real> (Real*, int, const Real*, int);          \
    template void polynomialScaleVariable<Real> (Real*, Real, int);                 \
    template void polynomialCompose<Real> (Real*, int, const Real*, int);           \
    template void polynomialReverse<Real> (Real*, int);                             \
    template void polynomialDerivative<Real> (Real*, int);                          \
    template void polynomialIntegral<Real> (Real*, int);

    DSP_COLLECTION_POLYNOMIAL_ARITHMETIC (float)
    DSP_COLLECTION_POLYNOMIAL_ARITHMETIC (double)

#undef DSP_COLLECTION_POLYNOMIAL_ARITHMETIC
}
