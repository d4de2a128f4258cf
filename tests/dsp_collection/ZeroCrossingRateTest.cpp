/*
 * Feeds sines and short hand-made blocks to the rate function and checks both its result and the
 * sample it carries from one block to the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp_collection/analysis/ZeroCrossingRate.h"
#include "dsp_collection/ReferenceConstants.h"

namespace
{
    using ReferenceConstants::pi;
    using namespace DspCollection;
    using Floats = std::vector<float>;

    TEST (ZeroCrossingRateTest, ZeroCrossingRateIsTwiceTheFrequency)
    {
        // A sine changes sign twice per cycle, so 0.01 cycles per sample should give 0.02.
        for (const double f : { 0.01, 0.037, 0.2 })
        {
            Floats x (2000);

            for (size_t t = 0; t < x.size(); ++t)
                x[t] = float (std::sin (2 * pi * f * double (t) + 0.3));

            float state = 0.0f;
            EXPECT_NEAR (zeroCrossingRate (x.data(), state, 1000), 2 * f, 2 * f * 1e-3) << f;
            EXPECT_EQ (state, x[999]);
            EXPECT_NEAR (zeroCrossingRate (x.data() + 1000, state, 1000), 2 * f, 2 * f * 1e-3) << f;
        }

        float state = 1.0f;
        const float one[] = { -1.0f, -2.0f, -3.0f };
        // The lone sign change, from the carried 1 to -1, is expected to give 0.
        EXPECT_EQ (zeroCrossingRate (one, state, 3), 0.0f);

        // The crossing at the block boundary comes from the carried sample.
        state = 1.0f;
        const float two[] = { -1.0f, 1.0f };
        EXPECT_FLOAT_EQ (zeroCrossingRate (two, state, 2), 1.0f);

        state = 5.0f;
        // An empty block may come with a null pointer and must keep the carried sample.
        EXPECT_EQ (zeroCrossingRate (nullptr, state, 0), 0.0f);
        EXPECT_EQ (state, 5.0f);
    }
}
