/*
 * Checks the first-order, ramped first-order and second-order sections against long double
 * recursions. The sections filter in place and carry their state between calls, so uneven and
 * empty blocks must give the same signal as one run. They also add tiny offsets that keep the
 * state away from subnormal numbers, which is why several checks allow a deviation around 1e-15
 * where an exact result might be expected.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp_collection/RandomArrays.h"
#include "dsp_collection/filtering/LowOrderSections.h"

namespace
{
    using namespace DspCollection;
    using Floats = std::vector<float>;

    /** Largest deviation of y from the long-double output of the first-order recursion. */
    double firstOrderDeviation (const Floats& x, const Floats& y, float a1, float b0, float b1)
    {
        // The variable w is the single delay of the recursion: next = x - a1 * w, and the output
        // is b0 * next + b1 * w. The output needs the old w, so w is replaced last.
        long double w = 0, deviation = 0;

        for (size_t t = 0; t < x.size(); ++t)
        {
            const long double next = x[t] - a1 * w;
            deviation = std::max (deviation, std::abs (y[t] - (b0 * next + b1 * w)));
            w = next;
        }

        return (double) deviation;
    }

    TEST (LowOrderSectionsTest, FirstOrderSectionFiltersUpToTinyOffsetsInAnySplit)
    {
        const auto x = RandomArrays::randomFloats (103, 21);

        // Identity: only the offsets remain, below 6e-16 in the groups of four and 0 before.
        const float one[] = { 1, 0 };
        Floats identity = x;
        float s = 0.0f;
        // The same array serves as both coefficient sets: a1 = 0, b0 = 1 and b1 = 0 pass the input
        // through.
        firstOrderSection (identity.data(), 103, one, one, s);

        // 103 = 3 + 25 * 4, so three single samples come before the groups of four and must be
        // exact.
        for (int t = 0; t < 3; ++t)
            EXPECT_EQ (identity[size_t (t)], x[size_t (t)]);

        EXPECT_LT (firstOrderDeviation (x, identity, 0, 1, 0), 6e-16);

        // A real pole, fed in uneven blocks.
        const float a[] = { 1, -0.6f }, b[] = { 0.3f, 0.2f };
        Floats y = x;
        float state = 0.0f;
        int start = 0;

        // The sizes add up to 103 and include an empty block, a single sample and lengths that are
        // not multiples of four.
        for (const int size : { 5, 0, 1, 13, 84 })
        {
            firstOrderSection (y.data() + start, size, a, b, state);
            start += size;
        }

        EXPECT_LT (firstOrderDeviation (x, y, -0.6f, 0.3f, 0.2f), 1e-6);
    }

    TEST (LowOrderSectionsTest, SilenceKeepsTheFirstOrderStateFarAboveSubnormals)
    {
        // With 1 + a1 = 0.001 the settling value lies between 1e-15 / 0.002 = 5e-13 and 1.5e-15 /
        // 0.002 = 7.5e-13, the bounds checked below.
        const float a[] = { 1, -0.999f }, b[] = { 1, 0 };
        float s = 0.0f;
        Floats zeros (64);

        for (int block = 0; block < 400; ++block)
        {
            // The section writes its output over the buffer, so the silence has to be restored for
            // each block.
            std::fill (zeros.begin(), zeros.end(), 0.0f);
            firstOrderSection (zeros.data(), 64, a, b, s);
        }

        // It settles near delta0 / (2 (1 + a1)) with delta0 in [1e-15, 1.5e-15].
        EXPECT_GE (s, 5e-13f);
        EXPECT_LE (s, 7.5e-13f);
    }

    TEST (LowOrderSectionsTest, RampedSectionMovesFromTheStartToTheEndSet)
    {
        const auto x = RandomArrays::randomFloats (40, 22);
        const float a[] = { 1, -0.5f }, b[] = { 0.25f, 0.5f };
        Floats ramped = x;
        float s = 0.0f;
        // Equal start and end sets must act like the fixed section.
        rampedFirstOrderSection (ramped.data(), 40, a, a, b, b, s);
        EXPECT_LT (firstOrderDeviation (x, ramped, -0.5f, 0.25f, 0.5f), 1e-6);

        // The moving set against a long-double recursion with the same per-sample coefficients.
        const float endA[] = { 1, 0.3f }, endB[] = { 1, -1 };
        Floats moving = x;
        float state = 0.0f;
        rampedFirstOrderSection (moving.data(), 40, a, endA, b, endB, state);
        long double w = 0;

        for (int i = 0; i < 40; ++i)
        {
            // The ramp divides by 39, not 40, so sample 0 has exactly the start set and sample 39
            // the end set: a1 = -0.5 + 0.8 = 0.3, b0 = 1, b1 = -1.
            const long double u = i / 39.0L;
            const long double a1 = -0.5L + u * 0.8L, b0 = 0.25L + u * 0.75L, b1 = 0.5L - u * 1.5L;
            const long double next = x[size_t (i)] - a1 * w;
            EXPECT_NEAR (moving[size_t (i)], (double) (b0 * next + b1 * w), 2e-6) << i;
            w = next;
        }

        // One sample uses the start set; an empty block keeps the state.
        Floats single { 2.0f };
        float fresh = 0.0f;
        rampedFirstOrderSection (single.data(), 1, a, endA, b, endB, fresh);
        // From a zero state the output is b0 * 2 = 0.5, and the state becomes the input, 2, which
        // the empty call below must preserve.
        EXPECT_NEAR (single[0], 0.5f, 1e-14f);
        rampedFirstOrderSection (nullptr, 0, a, endA, b, endB, fresh);
        EXPECT_NEAR (fresh, 2.0f, 1e-14f);
    }

    TEST (LowOrderSectionsTest, SecondOrderSectionIsTransposedDirectFormTwo)
    {
        const double identity[] = { 1, 0, 0 };
        const auto x = RandomArrays::randomFloats (50, 23);
        Floats y = x;
        double state[2] = {};
        secondOrderSection (y.data(), 50, identity, identity, state);
        EXPECT_EQ (y[0], x[0]);
        EXPECT_EQ (y[1], x[1]);

        // From the third sample on the offsets may show; the relative term covers float rounding
        // of the sample.
        for (size_t t = 2; t < 50; ++t)
            EXPECT_NEAR (y[t], x[t], 1.5e-15 + 1e-7 * std::abs (x[t])) << t;

        // A resonant section against a long-double biquad.
        const double a[] = { 1, -1.8, 0.9 }, b[] = { 0.3, -0.1, 0.05 };
        Floats z = x;
        double s[2] = {};
        // The state runs on from the first 20 samples to the other 30, while the reference below
        // is a single run.
        secondOrderSection (z.data(), 20, a, b, s);
        secondOrderSection (z.data() + 20, 30, a, b, s);
        long double y1 = 0, y2 = 0, x1 = 0, x2 = 0;

        for (size_t t = 0; t < 50; ++t)
        {
            const long double out = b[0] * x[t] + b[1] * x1 + b[2] * x2 - a[1] * y1 - a[2] * y2;
            EXPECT_NEAR (z[t], (double) out, 2e-6) << t;
            // The older values are shifted first; the other order would copy the new sample into
            // both delays.
            x2 = x1, x1 = x[t], y2 = y1, y1 = out;
        }

        double untouched[2] = { 0.5, -0.25 };
        secondOrderSection (nullptr, 0, a, b, untouched);
        EXPECT_EQ (untouched[0], 0.5);
        EXPECT_EQ (untouched[1], -0.25);
    }
}
