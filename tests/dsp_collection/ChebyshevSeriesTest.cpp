#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp_collection/mathematics/ChebyshevSeries.h"
#include "dsp_collection/RandomArrays.h"

namespace
{
    using namespace DspCollection;

    TEST (ChebyshevSeriesTest, PolynomialsOfEachOrder)
    {
        struct Case { int n; std::vector<double> expected; };

        for (const auto& c : { Case { 0, { 1 } }, Case { 1, { 0, 1 } }, Case { 2, { -1, 0, 2 } },
                               Case { 3, { 0, -3, 0, 4 } }, Case { 4, { 1, 0, -8, 0, 8 } } })
        {
            std::vector<double> t (c.expected.size(), 99.0);
            chebyshevPolynomial (t.data(), c.n);
            EXPECT_EQ (t, c.expected) << c.n;
        }

        std::vector<double> t3 (4);
        chebyshevPolynomial (t3.data(), 3);
        EXPECT_TRUE (std::signbit (t3[0]));

        // T_n (cos a) = cos (n a) up to order 20.
        std::vector<double> t (21);

        for (int n = 0; n <= 20; ++n)
        {
            chebyshevPolynomial (t.data(), n);

            for (const double angle : { 0.3, 1.1, 2.9 })
            {
                long double value = 0;

                for (int k = n; k >= 0; --k)
                    value = value * std::cos (angle) + t[static_cast<size_t> (k)];

                EXPECT_NEAR (static_cast<double> (value), std::cos (n * angle), 1e-9) << n;
            }
        }
    }

    TEST (ChebyshevSeriesTest, ConversionsAreInverse)
    {
        std::vector<double> c { 0, 0, 1 };
        chebyshevToPower (c.data(), 2);
        EXPECT_EQ (c, (std::vector<double> { -1, 0, 2 }));
        EXPECT_EQ (powerToChebyshev (c.data(), 2), 0.0);
        EXPECT_EQ (c, (std::vector<double> { 0, 0, 1 }));

        c = { 0, 0, 0, 1 };
        powerToChebyshev (c.data(), 3);
        EXPECT_EQ (c, (std::vector<double> { 0, 0.75, 0, 0.25 }));

        const auto random = RandomArrays::randomFloats (9, 4);
        const std::vector<double> series (random.begin(), random.end());
        c = series;
        chebyshevToPower (c.data(), 8);
        powerToChebyshev (c.data(), 8);

        for (size_t k = 0; k < c.size(); ++k)
            EXPECT_NEAR (c[k], series[k], 1e-13);
    }

    TEST (ChebyshevSeriesTest, FitOfUniformSamples)
    {
        constexpr int count = 129;
        std::vector<float> line (count), cubic (count);

        for (int i = 0; i < count; ++i)
        {
            const double x = 2.0 * i / (count - 1) - 1.0;
            line[static_cast<size_t> (i)] = static_cast<float> (x);
            cubic[static_cast<size_t> (i)] = static_cast<float> (4 * x * x * x - 3 * x + 0.5);
        }

        std::vector<double> c (2);
        EXPECT_LT (chebyshevFit (c.data(), 1, line.data(), count), 1e-6f);
        EXPECT_NEAR (c[0], 0.0, 1e-6);
        EXPECT_NEAR (c[1], 1.0, 1e-4);

        // 0.5 T0 + T3: the interpolation between samples costs a little accuracy.
        c.assign (6, 0.0);
        EXPECT_LT (chebyshevFit (c.data(), 5, cubic.data(), count), 2e-3f);
        EXPECT_NEAR (c[0], 0.5, 1e-3);
        EXPECT_NEAR (c[3], 1.0, 1e-3);
        EXPECT_NEAR (c[5], 0.0, 1e-3);

        EXPECT_TRUE (std::isnan (chebyshevFit (c.data(), 1, line.data(), 1)));
        EXPECT_TRUE (std::isnan (chebyshevFit (c.data(), 1, nullptr, 0)));
        EXPECT_TRUE (std::isnan (c[0]));
    }
}
