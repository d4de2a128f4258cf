#pragma once

#include <cmath>
#include <vector>

/** Long-double references for the linear-prediction and line-spectral-frequency tests. */
namespace PredictorReference
{
    using LongDoubles = std::vector<long double>;

    constexpr long double pi = 3.141592653589793238462643383279502884L;

    /** The output of the all-pole filter 1 / A (z) (a[0] = 1) for the input x. */
    inline LongDoubles allPoleOutput (const std::vector<float>& x, const LongDoubles& a)
    {
        LongDoubles y (x.size());

        for (size_t t = 0; t < x.size(); ++t)
        {
            long double v = x[t];

            for (size_t k = 1; k < a.size() && k <= t; ++k)
                v -= a[k] * y[t - k];

            y[t] = v;
        }

        return y;
    }

    /** Coefficients of (1 + sign z^-1) times the product over the frequencies (cycles per
        sample) of 1 - 2 cos (2 pi f) z^-1 + z^-2. */
    inline LongDoubles lsfPolynomial (const std::vector<float>& frequencies, long double sign)
    {
        LongDoubles p { 1, sign };

        for (float f : frequencies)
        {
            const long double section[] = { 1, -2 * std::cos (2 * pi * f), 1 };
            LongDoubles product (p.size() + 2, 0);

            for (size_t i = 0; i < p.size(); ++i)
                for (size_t j = 0; j < 3; ++j)
                    product[i + j] += p[i] * section[j];

            p = product;
        }

        return p;
    }

    /** The predictor a[0 ... M] = (P + Q) / 2 whose line spectral frequencies are the given
        ascending ones (M even): P from the even-indexed, Q from the odd-indexed frequencies. */
    inline LongDoubles predictorFromLsf (const std::vector<float>& lsf)
    {
        std::vector<float> even, odd;

        for (size_t i = 0; i < lsf.size(); ++i)
            (i % 2 == 0 ? even : odd).push_back (lsf[i]);

        const auto P = lsfPolynomial (even, 1);
        const auto Q = lsfPolynomial (odd, -1);
        LongDoubles a (lsf.size() + 1);

        for (size_t i = 0; i < a.size(); ++i)
            a[i] = (P[i] + Q[i]) / 2;

        return a;
    }
}
