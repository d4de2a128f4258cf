/*
 * Checks a dynamics processor from its parts up to whole blocks: detector coefficients, static
 * level curves, envelope, gain and stereo linking. A sample is rectified and followed by a
 * detector, turned into a level in dB, passed through the curve, and the difference becomes the
 * gain. Curves are compared with formulas written out in double precision, and blocks with a
 * second processor that runs sample by sample. makeProcessor sets rate and curve before the
 * parameters, because setParameters depends on both.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/dynamics/ZRKDynamicsProcessor.h"

namespace
{
    ZRKDynamicsProcessor makeProcessor (int curve, float threshold, float ratio, float knee, bool linked = true,
                                        float attack = 0.0f, float release = 0.0f, float sampleRate = 44100.0f)
    {
        ZRKDynamicsProcessor processor;
        processor.leftDetector.sampleRate = sampleRate;
        processor.rightDetector.sampleRate = sampleRate;
        processor.curve = curve;
        processor.stereoLinked = linked;
        // Must come last: the detector coefficients are computed from the sample rate, and curve 1
        // replaces the given ratio with a fixed one. With attack and release at 0 the envelope
        // follows the input without delay.
        processor.setParameters (attack, release, threshold, ratio, knee);
        return processor;
    }

    /** The static curves written from their definitions, in double precision. */
    double referenceCurve (int curve, double x, double t, double r, double w)
    {
        if (curve == 1)
            r = 1e7;

        // Slope change above the threshold of curve 0: a ratio of 4 gives -0.75. Multiplied by r,
        // as curves 3 and 4 do, it becomes 1 - r.
        const auto s = 1.0 / r - 1.0;
        // w is half the knee, which reaches from t - w to t + w. The test for w > 0 also keeps the
        // divisions by 4 * w away from zero.
        const auto inKnee = w > 0 && t - w <= x && x <= t + w;

        switch (curve)
        {
            case 0:
            case 1:
                // With t = -20, r = 4 and w = 3, an input of -20 gives -20 + 9 * -0.75 / 12 =
                // -20.5625. At the upper edge, -17, this formula and the straight line both give
                // -19.25.
                if (inKnee)
                    return x + std::pow (x - t + w, 2) * s / (4 * w);
                return x > t + w ? (curve == 1 ? t : t + (x - t) / r) : x;
            case 2:
                // Curve 2 lifts levels below the threshold, by 6 dB at the most. With t = -30 and
                // r = 3, an input of -60 would rise to -40 but is held at -54.
                if (inKnee)
                    return std::min (x + 6, x - std::pow (x - t - w, 2) * s / (4 * w));
                return x < t - w ? std::min (x + 6, t + (x - t) / r) : x;
            case 3:
                if (inKnee)
                    return x + std::pow (x - t - w, 2) * s * r / (4 * w);
                // Curve 3 pushes quiet levels further down: with t = -40 and r = 2.5, an input of
                // -50 comes out at -65.
                return x < t ? t + (x - t) * r : x;
            default:
                if (inKnee)
                    return std::min (x + 6, x - std::pow (x - t + w, 2) * s * r / (4 * w));
                // Curve 4 raises levels above the threshold, under the same limit of 6 dB. With t
                // = -18 and r = 1.5, an input of -10 becomes -6.
                return x > t ? std::min (x + 6, t + (x - t) * r) : x;
        }
    }
}

TEST (ZRKDynamicsProcessor, CoefficientsFollowTimeAndRate)
{
    // The expected value is exp (-2 / (seconds * rate)): 0.1 s at 44100 Hz is 4410 samples and
    // gives 0.99954659. A time or rate of 0 must give 0 instead of dividing by zero.
    struct Case { float seconds; float rate; double expected; };
    const Case cases[] {
        { 0.1f, 44100.0f, 0.99954659 },
        { 0.2f, 44100.0f, 0.99977327 },
        { 0.025f, 44100.0f, 0.99818759 },
        { 0.1f, 96000.0f, std::exp (-2.0 / 9600.0) },
        { 0.0f, 44100.0f, 0.0 },
        { 0.1f, 0.0f, 0.0 }, // a rate of 0 before the first prepare
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.seconds << " s at " << c.rate << " Hz");
        auto processor = makeProcessor (0, 0.0f, 2.0f, 0.0f, true, c.seconds, c.seconds, c.rate);
        // Reading attack on the left and release on the right covers both formulas and both
        // detectors, since the two times are equal.
        EXPECT_NEAR (processor.leftDetector.attackCoefficient, c.expected, 1e-7);
        EXPECT_NEAR (processor.rightDetector.releaseCoefficient, c.expected, 1e-7);
    }
}

TEST (ZRKDynamicsProcessor, EveryCurveMatchesItsDefinitionAndTheKneeJoinsBothBranches)
{
    struct Case { int curve; float threshold; float ratio; float knee; };
    const Case cases[] {
        { 0, -0.5f, 10000000.0f, 6.0f }, { 0, -20.0f, 4.0f, 3.0f }, { 0, -12.0f, 2.0f, 0.0f },
        { 1, -6.0f, 2.0f, 2.0f }, { 2, -30.0f, 3.0f, 4.0f }, { 3, -40.0f, 2.5f, 5.0f },
        { 3, -40.0f, 2.5f, 0.0f }, { 4, -18.0f, 1.5f, 6.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "curve " << c.curve << " threshold " << c.threshold << " ratio " << c.ratio << " knee " << c.knee);
        const auto processor = makeProcessor (c.curve, c.threshold, c.ratio, c.knee);

        for (int level = -100; level <= 12; ++level)
        {
            const auto x = (float) level;
            ASSERT_NEAR (processor.computeOutputLevel (x), referenceCurve (c.curve, x, c.threshold, c.ratio, c.knee), 2e-4) << "level " << x;
        }

        // Continuity at both knee edges.
        for (const auto edge : { c.threshold - c.knee, c.threshold + c.knee })
        {
            const auto below = processor.computeOutputLevel (edge - 1e-3f);
            const auto above = processor.computeOutputLevel (edge + 1e-3f);
            // The two points lie 0.002 dB apart. The steepest curve in the table, with ratio 2.5,
            // moves 0.005 dB over that distance, so a larger gap means the branches do not meet.
            EXPECT_NEAR (below, above, 1e-2) << "edge " << edge;
        }
    }
}

TEST (ZRKDynamicsProcessor, LimiterShapeOfTheOutputNode)
{
    // The knee spans -6.5 to 5.5 dB. At -6.5 its square term is 0, so the level passes exactly; at
    // 5.5 it takes off 144 / 24 = 6 dB and lands on the threshold of -0.5.
    const auto processor = makeProcessor (0, -0.5f, 10000000.0f, 6.0f);
    EXPECT_EQ (processor.computeOutputLevel (-6.5f), -6.5f);
    EXPECT_EQ (processor.computeOutputLevel (-40.0f), -40.0f);
    EXPECT_NEAR (processor.computeOutputLevel (5.5f), -0.5f, 1e-5);
    EXPECT_NEAR (processor.computeOutputLevel (20.0f), -0.5f, 1e-5);

    // The limiter curve ignores the given ratio.
    const auto limiter = makeProcessor (1, -3.0f, 2.0f, 0.0f);
    EXPECT_EQ (limiter.ratio, 10000000.0f);
    EXPECT_EQ (limiter.computeOutputLevel (10.0f), -3.0f);

    // The upward curves never raise a level by more than 6 dB.
    for (const auto curve : { 2, 4 })
    {
        // The high ratio forces the limit: at -100 dB curve 2 alone would give -37, a rise of 63
        // dB, and at 0 dB curve 4 would give 270.
        const auto upward = makeProcessor (curve, -30.0f, 10.0f, 0.0f);
        for (int level = -100; level <= 0; ++level)
            ASSERT_LE (upward.computeOutputLevel ((float) level) - (float) level, 6.0f + 1e-5f) << "curve " << curve;
    }
}

TEST (ZRKDynamicsProcessor, DetectorAttacksOnRiseAndReleasesOnFallOrHold)
{
    ZRKLevelDetector detector;
    detector.sampleRate = 44100.0f;
    detector.setTimes (0.001f, 0.1f);
    const auto attack = std::exp (-2.0 / 44.1), release = std::exp (-2.0 / 4410.0);

    double envelope = 0.0;
    const float input[] { 0.5f, -0.8f, 0.8f, 0.1f, 0.0f, -0.9f };

    for (const auto x : input)
    {
        const auto rectified = std::abs ((double) x);
        // The comparison is with the envelope, not with the previous sample. The attack closes
        // about 4.4 percent of the gap per sample, so the envelope is still near 0.09 when 0.1
        // arrives: that counts as a rise, and 0.0 is the input that takes the release.
        const auto c = rectified > envelope ? attack : release;
        envelope = rectified + (envelope - rectified) * c;
        EXPECT_NEAR (detector.processSample (x), envelope, 1e-6) << x;
    }
}

TEST (ZRKDynamicsProcessor, DetectorFlushesSoftlyNearSilence)
{
    ZRKLevelDetector detector;
    detector.sampleRate = 44100.0f;
    detector.setTimes (0.0f, 0.0f);

    // With coefficients of 0 the envelope is the rectified input, then flushed.
    EXPECT_NEAR (detector.processSample (1e-5f), 6.25e-6, 1e-9);
    // 1e-39 is below the smallest normal float, about 1.2e-38, and must become a true zero. The
    // results after it show that larger input passes unchanged and that nothing lingers.
    EXPECT_EQ (detector.processSample (1e-39f), 0.0f);
    EXPECT_EQ (detector.processSample (-0.25f), 0.25f);
    EXPECT_EQ (detector.processSample (0.0f), 0.0f);
}

TEST (ZRKDynamicsProcessor, SilenceKeepsUnityGain)
{
    auto processor = makeProcessor (0, -0.5f, 10000000.0f, 6.0f, false, 0.001f, 0.1f);
    float left = 0.0f, right = 0.0f;
    // Silence has no logarithm, so the level stops at a floor of -100 dB. That is far below the
    // knee, where the curve changes nothing, and the gain must be exactly 1.
    processor.processStereo (left, right);
    EXPECT_EQ (processor.levelDb[0], -100.0f);
    EXPECT_EQ (processor.levelDb[1], -100.0f);
    EXPECT_EQ (processor.gain[0], 1.0f);
    EXPECT_EQ (processor.gain[1], 1.0f);
}

TEST (ZRKDynamicsProcessor, LinkedGainFollowsTheLouderChannelUnlinkedEachItsOwn)
{
    for (const auto linked : { true, false })
    {
        SCOPED_TRACE (linked);
        // Zero times and no knee let the first sample show the full reduction.
        auto processor = makeProcessor (0, -12.0f, 4.0f, 0.0f, linked);
        float left = 1.0f, right = 0.0f;
        processor.processStereo (left, right);

        // 0 dB against a -12 dB threshold at 4:1 comes out at -9 dB: 9 dB of reduction.
        const auto reduction = std::pow (10.0, -9.0 / 20.0);
        EXPECT_NEAR (processor.gain[0], reduction, 1e-5);
        EXPECT_NEAR (left, reduction, 1e-5);
        // The right input is silent, so its output would be 0 with any gain; the stored gain is
        // what shows whether the channels are linked.
        EXPECT_NEAR (processor.gain[1], linked ? reduction : 1.0, 1e-5);
    }
}

TEST (ZRKDynamicsProcessor, NonFiniteInputLeavesTheEnvelopeFinite)
{
    auto processor = makeProcessor (0, -0.5f, 10000000.0f, 6.0f, false, 0.001f, 0.1f);

    for (const auto bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        // The output for a bad sample is not checked. The envelope is computed from its previous
        // value, so one NaN kept there would spoil each later sample.
        float left = bad, right = bad;
        processor.processStereo (left, right);
    }

    float left = 0.5f, right = -0.5f;
    processor.processStereo (left, right);
    EXPECT_TRUE (std::isfinite (processor.leftDetector.envelope));
    EXPECT_TRUE (std::isfinite (left));
    EXPECT_TRUE (std::isfinite (right));
}

TEST (ZRKDynamicsProcessor, BlockMatchesSampleBySampleAroundTheKnee)
{
    // Levels step through the knee's edge in fine steps, right where the block skips the
    // logarithm (the lower edge on the downward curves, the upper one where the curve passes
    // loud levels), then rise and fall back; the detectors follow the input exactly.
    struct Case { int curve; float threshold, ratio, knee; bool linked, upperEdge; };
    const Case cases[] { { 1, -0.5f, 10000000.0f, 6.0f, false, false }, { 0, 11.5f, 4.0f, 12.0f, true, false },
                         { 0, -12.0f, 4.0f, 0.0f, false, false }, { 3, -54.0f, 16.0f, 0.0f, false, false },
                         { 3, -54.0f, 16.0f, 0.0f, false, true }, { 3, -30.0f, 4.0f, 6.0f, true, true },
                         { 2, -20.0f, 3.0f, 6.0f, false, true } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "curve " << c.curve << ", threshold " << c.threshold);
        auto bySample = makeProcessor (c.curve, c.threshold, c.ratio, c.knee, c.linked);
        auto byBlock = makeProcessor (c.curve, c.threshold, c.ratio, c.knee, c.linked);

        constexpr size_t numSamples = 200, blockSize = 64;
        std::vector<float> left (numSamples), right (numSamples);
        const auto edgeDb = static_cast<double> (c.upperEdge ? c.threshold + c.knee : c.threshold - c.knee);

        for (size_t i = 0; i < numSamples; ++i)
        {
            // The first 160 samples move from 0.008 dB below the edge to just above it in steps of
            // 0.0001 dB, meeting it at i = 80. Then come 20 samples at 3 dB above and 20 at 20 dB
            // below.
            const auto offsetDb = i < 160 ? 0.0001 * (static_cast<double> (i) - 80.0) : (i < 180 ? 3.0 : -20.0);
            const auto amplitude = static_cast<float> (std::pow (10.0, (edgeDb + offsetDb) / 20.0));
            left[i] = (i % 2 == 0 ? amplitude : -amplitude);
            // The factor places right about 6 dB below left at a lower edge and 6 dB above it at
            // an upper one. For the first 180 samples right thus stays where the curve passes
            // levels unchanged, while left crosses the edge.
            right[i] = (c.upperEdge ? 2.0f : 0.5f) * left[i];
        }

        auto blockLeft = left, blockRight = right;
        std::vector<float> gainLeft (numSamples), gainRight (numSamples);

        // Blocks of 64 leave a last one of 8 samples, so a short block is covered too. The state
        // carries over from block to block.
        for (size_t start = 0; start < numSamples; start += blockSize)
            byBlock.processBlock (blockLeft.data() + start, blockRight.data() + start, gainLeft.data() + start,
                                  gainRight.data() + start, static_cast<int> (std::min (blockSize, numSamples - start)));

        for (size_t i = 0; i < numSamples; ++i)
        {
            bySample.processStereo (left[i], right[i]);
            // Exact equality makes the block's shortcut past the logarithm take the same decision
            // as the full calculation, even 0.0001 dB from the edge.
            ASSERT_EQ (blockLeft[i], left[i]) << "sample " << i;
            ASSERT_EQ (blockRight[i], right[i]) << "sample " << i;
            ASSERT_EQ (gainLeft[i], bySample.gain[0]) << "sample " << i;
            ASSERT_EQ (gainRight[i], bySample.gain[1]) << "sample " << i;
        }

        // The levels left behind must match as well, although the block does not need a logarithm
        // for every sample's gain.
        EXPECT_EQ (byBlock.levelDb[0], bySample.levelDb[0]);
        EXPECT_EQ (byBlock.levelDb[1], bySample.levelDb[1]);
        EXPECT_EQ (byBlock.gain[0], bySample.gain[0]);
    }
}
