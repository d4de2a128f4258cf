/*
 * Checks how ZRKBipolarSummer merges a positive-side and a negative-side result into one sample,
 * with the input's place relative to the threshold deciding how the two count. Worked cases pin
 * the crossfade and the hard selection, including what the latter writes back into both results.
 * The later tests feed the same signals to two identically set objects, one through processBlock
 * and one through process, because each must advance its own threshold ramp. Both calls overwrite
 * their arguments, so each run gets its own copy.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/distortion/ZRKBipolarSummer.h"

namespace
{
    ZRKBipolarSummer makeSummer (float threshold, bool crossfade)
    {
        // Smoothing is off before the target is set, so the threshold holds from the first sample;
        // the cases below merge just one sample per summer and would otherwise test the start of a
        // ramp.
        ZRKBipolarSummer summer;
        summer.prepare (44100.0f, 64.0f);
        summer.smoothingEnabled = false;
        summer.setSmoothedTarget (0, threshold);
        summer.smoothCrossfade = crossfade;
        return summer;
    }

    struct MergeCase
    {
        float threshold;
        bool crossfade;
        float input, positive, negative;
        float expected;
    };
}

TEST (ZRKBipolarSummer, MergesThePolaritiesAroundTheThreshold)
{
    // The crossfade weights the positive result by input - t + 0.5, held to 0..1: t = 0.2 and
    // input 0 give 0.3, so 1 and 0 merge to 0.3. In the hard case t = 0.5, input 0.6, the positive
    // 0.3 is pulled up to 0.5, then shifted by the negative's distance 0.1 - 0.5 = -0.4, which
    // gives 0.1.
    const MergeCase cases[] {
        // Crossfade: even mix at t, pure results half a unit away.
        { 0.0f, true, 0.25f, 1.0f, -1.0f, 0.75f * 1.0f + 0.25f * -1.0f },
        { 0.0f, true, -0.6f, 1.0f, -1.0f, -1.0f },
        { 0.0f, true, 0.5f, 0.3f, -0.2f, 0.3f },
        { 0.0f, true, 0.0f, 0.8f, 0.2f, 0.5f },
        { 0.2f, true, 0.0f, 1.0f, 0.0f, 0.3f },
        // Hard: positive result above t, negative at or below (t = 0).
        { 0.0f, false, 0.3f, 0.7f, 0.4f, 0.7f },
        { 0.0f, false, 0.0f, 0.1f, 0.2f, 0.1f },
        { 0.0f, false, -0.3f, -0.2f, -0.4f, -0.4f },
        // Hard: results on the wrong side of t are pulled to it and the other shifted.
        { 0.5f, false, 0.6f, 0.3f, 0.1f, 0.1f },
        { 0.5f, false, 0.4f, 0.9f, 0.8f, 0.9f },
        // Hard: t = -1 always takes the positive result.
        { -1.0f, false, -2.0f, 0.2f, -0.5f, 0.2f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "t " << c.threshold << " crossfade " << c.crossfade << " x " << c.input);
        auto summer = makeSummer (c.threshold, c.crossfade);
        auto sample = c.input;
        auto positive = c.positive;
        auto negative = c.negative;
        summer.process (sample, positive, negative);
        EXPECT_NEAR (sample, c.expected, 1e-6);
    }
}

TEST (ZRKBipolarSummer, HardSelectionAdjustsBothResultsInPlace)
{
    // t = 0.5, positive 0.3 → P = 0.5 (dP 0); negative 0.8 → Q = 0.5 (dQ 0): both stay at t.
    auto summer = makeSummer (0.5f, false);
    float sample = 0.0f, positive = 0.3f, negative = 0.8f;
    summer.process (sample, positive, negative);
    // 0.5 has an exact float form and neither result is shifted after the pull, so the comparison
    // can be exact.
    EXPECT_EQ (positive, 0.5f);
    EXPECT_EQ (negative, 0.5f);

    // t = 0: positive 0.7 (dP 0.7), negative -0.4 (dQ -0.4): P = 0.3, then Q = 0.3.
    auto zero = makeSummer (0.0f, false);
    sample = 1.0f;
    positive = 0.7f;
    negative = -0.4f;
    zero.process (sample, positive, negative);
    // 0.7f - 0.4f lands a rounding error away from 0.3f, hence the tolerance. The input 1 lies
    // above t, so the sample takes the adjusted positive result.
    EXPECT_NEAR (positive, 0.3f, 1e-7);
    EXPECT_NEAR (negative, 0.3f, 1e-7);
    EXPECT_NEAR (sample, 0.3f, 1e-7);
}

TEST (ZRKBipolarSummer, BlockMatchesSampleBySampleWhileTheThresholdRamps)
{
    for (const auto crossfade : { false, true })
    {
        SCOPED_TRACE (crossfade);
        ZRKBipolarSummer a, b;
        for (auto* s : { &a, &b })
        {
            s->prepare (44100.0f, 512.0f);
            s->smoothCrossfade = crossfade;
            s->setSmoothedTarget (0, -0.2f);
        }

        constexpr int n = 300;
        std::vector<float> x (n), p (n), q (n);
        for (int i = 0; i < n; ++i)
        {
            // The input swings to 1.5 on both sides, so it crosses the threshold repeatedly and
            // also leaves the zone in which the crossfade mixes.
            x[(size_t) i] = std::sin (0.05f * (float) i) * 1.5f;
            p[(size_t) i] = std::sin (0.07f * (float) i);
            q[(size_t) i] = std::cos (0.03f * (float) i);
        }

        auto xs = x, ps = p, qs = q;
        a.processBlock (x.data(), p.data(), q.data(), n);

        for (size_t i = 0; i < n; ++i)
        {
            b.process (xs[i], ps[i], qs[i]);
            ASSERT_EQ (x[i], xs[i]) << "sample " << i;
        }
    }
}

TEST (ZRKBipolarSummer, BlocksEqualSampleBySampleBitForBitOnceTheThresholdSettles)
{
    // A settled threshold runs without a per-sample threshold, and at -1 without the choice of
    // side; blocks of odd lengths see the ramp end inside a chunk. Every output and both adjusted
    // results keep the bits of the single-sample merge, signed zeros and non-finite values included.
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto inf = std::numeric_limits<float>::infinity();
    constexpr int n = 600;

    std::vector<float> x (n), p (n), q (n);
    for (int i = 0; i < n; ++i)
    {
        x[(size_t) i] = std::sin (0.05f * (float) i) * 1.5f;
        p[(size_t) i] = std::sin (0.07f * (float) i) * 1.2f;
        q[(size_t) i] = std::cos (0.03f * (float) i) * 1.2f;
    }
    // The block lengths below reach 300 before the last block, so these values all fall into that
    // one; index 370 has a negative zero on both sides at once.
    x[300] = nan;
    p[310] = nan;
    q[320] = nan;
    x[330] = -inf;
    p[340] = inf;
    q[350] = -inf;
    p[360] = -0.0f;
    q[361] = nan;
    p[370] = -0.0f;
    q[370] = -0.0f;
    x[380] = -0.0f;

    // Comparing bits tells -0.0 from 0.0, which == treats as equal, and lets a NaN match itself,
    // which == never does.
    const auto bits = [] (float v) { uint32_t b; std::memcpy (&b, &v, sizeof (b)); return b; };

    for (const auto crossfade : { false, true })
        for (const auto threshold : { -1.0f, -0.0f, 0.0f, 0.4f })
            for (const auto ramps : { false, true })
            {
                SCOPED_TRACE (testing::Message() << "crossfade " << crossfade << " t " << threshold << " ramps " << ramps);
                ZRKBipolarSummer block, single;
                for (auto* s : { &block, &single })
                {
                    s->prepare (44100.0f, 512.0f);
                    s->smoothingEnabled = ramps;
                    s->smoothCrossfade = crossfade;
                    s->setSmoothedTarget (0, threshold);
                }

                auto xb = x, pb = p, qb = q, xs = x, ps = p, qs = q;
                int start = 0;
                for (const auto length : { 1, 100, 130, 69, 300 })
                {
                    block.processBlock (xb.data() + start, pb.data() + start, qb.data() + start, length);
                    start += length;
                }
                // Were the lengths to stop short of n, the tail would stay unprocessed and the
                // comparison below would blame the merge.
                ASSERT_EQ (start, n);

                for (size_t i = 0; i < (size_t) n; ++i)
                {
                    single.process (xs[i], ps[i], qs[i]);
                    ASSERT_EQ (bits (xb[i]), bits (xs[i])) << "sample " << i;
                    ASSERT_EQ (bits (pb[i]), bits (ps[i])) << "positive " << i;
                    ASSERT_EQ (bits (qb[i]), bits (qs[i])) << "negative " << i;
                }
            }
}
