#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp_collection/analysis/LsfSynthesisFilters.h"

namespace
{
    using namespace DspCollection;
    using Floats = std::vector<float>;
    using Doubles = std::vector<double>;
    constexpr long double pi = 3.141592653589793238L;

    /** The long-double output of 1 / A (z) for the input x. */
    std::vector<long double> allPoleReference (const Floats& x, const std::vector<long double>& a)
    {
        std::vector<long double> y (x.size());

        for (size_t t = 0; t < x.size(); ++t)
        {
            long double v = x[t];

            for (size_t k = 1; k < a.size() && k <= t; ++k)
                v -= a[k] * y[t - k];

            y[t] = v;
        }

        return y;
    }

    /** Coefficients of prod over the frequencies of (1 - 2 cos (2 pi f) z^-1 + z^-2), times
        (1 + sign z^-1). */
    std::vector<long double> lsfPolynomial (const std::vector<float>& frequencies, long double sign)
    {
        std::vector<long double> p { 1, sign };

        for (float f : frequencies)
        {
            const long double section[] = { 1, -2 * std::cos (2 * pi * f), 1 };
            std::vector<long double> product (p.size() + 2, 0);

            for (size_t i = 0; i < p.size(); ++i)
                for (size_t j = 0; j < 3; ++j)
                    product[i + j] += p[i] * section[j];

            p = product;
        }

        return p;
    }

    TEST (LsfSynthesisFiltersTest, LsfSynthesisFilterIsTheAllPoleFilterOfItsPredictor)
    {
        const Floats lsf { 0.05f, 0.11f, 0.2f, 0.31f };
        const auto P = lsfPolynomial ({ lsf[0], lsf[2] }, 1);
        const auto Q = lsfPolynomial ({ lsf[1], lsf[3] }, -1);
        std::vector<long double> a (5);

        for (size_t i = 0; i < 5; ++i)
            a[i] = (P[i] + Q[i]) / 2;

        EXPECT_NEAR ((double) ((P[5] + Q[5]) / 2), 0.0, 1e-15);

        Floats impulse (200, 0.0f);
        impulse[0] = 1.0f;
        const auto reference = allPoleReference (impulse, a);
        Floats y = impulse;
        Doubles state (9, 0.0);
        lsfSynthesisFilter (y.data(), lsf.data(), state.data(), 77, 4);
        lsfSynthesisFilter (y.data() + 77, lsf.data(), state.data(), 123, 4);

        for (size_t t = 0; t < y.size(); ++t)
            EXPECT_NEAR (y[t], (double) reference[t], 1e-5 * std::max (1.0, std::abs ((double) reference[t]))) << t;

        // Gliding frequencies: one sample uses the mean set, two the start and end sets.
        const Floats end { 0.07f, 0.13f, 0.25f, 0.33f };
        Floats mean (4);

        for (size_t i = 0; i < 4; ++i)
            mean[i] = (lsf[i] + end[i]) * 0.5f;

        Doubles moving (9, 0.0), fixed (9, 0.0);
        float one = 1.0f, fixedOne = 1.0f;
        interpolatedLsfSynthesisFilter (&one, lsf.data(), end.data(), moving.data(), 1, 4);
        lsfSynthesisFilter (&fixedOne, mean.data(), fixed.data(), 1, 4);
        EXPECT_EQ (one, fixedOne);

        Floats two { 0.5f, -1.0f }, fixedTwo = two;
        interpolatedLsfSynthesisFilter (two.data(), lsf.data(), end.data(), moving.data(), 2, 4);
        lsfSynthesisFilter (fixedTwo.data(), lsf.data(), fixed.data(), 1, 4);
        lsfSynthesisFilter (fixedTwo.data() + 1, end.data(), fixed.data(), 1, 4);
        EXPECT_NEAR (two[0], fixedTwo[0], 1e-7);
        EXPECT_NEAR (two[1], fixedTwo[1], 1e-6);

        // An odd order is refused.
        Floats kept { 3.0f };
        lsfSynthesisFilter (kept.data(), lsf.data(), state.data(), 1, 3);
        EXPECT_EQ (kept[0], 3.0f);
    }
}
