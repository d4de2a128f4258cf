/*
 * Checks a distortion stage that shapes a signal with a positive and a negative bank and merges
 * the two results around a threshold. makeStage builds stages with equal seeds and settings, and
 * law gives the expected value of algorithms that keep no state. One group of tests compares
 * single samples with those formulas or with a mix of them built by hand. Another group feeds the
 * same input to two equally built stages, one in blocks and one sample by sample, and demands
 * bit-equal output. Stages carry ramps and unit state from call to call, so both must start fresh
 * and see the samples in the same order.
 */
#include <gtest/gtest.h>

#include "engine/distortion/ZRKVrexProcessor.h"
#include "support/HoldUnitReference.h"

namespace
{
    // The value itself is arbitrary, but it must be the same for both stages of a comparison:
    // equal seeds give equal random sequences, so outputs can be compared with ASSERT_EQ.
    constexpr juce::int64 processorSeed = 77;

    // Puts the noise units of both banks on one common seed. Units within a stage therefore start
    // from the same sequence too, not just equal units of two stages.
    void seedNoise (ZRKVrexProcessor& stage)
    {
        for (auto* bank : { &stage.positiveBank, &stage.negativeBank })
            for (auto& unit : bank->noiseUnits)
                unit.random.setSeed (processorSeed);
    }

    /** A prepared stage with settled amounts and threshold. */
    std::unique_ptr<ZRKVrexProcessor> makeStage (int positiveIndex, int negativeIndex, float amount, float threshold = 0.0f,
                                                 bool crossfade = false, int mode = ZRKVrexProcessor::stereo, bool smoothing = false)
    {
        auto stage = std::make_unique<ZRKVrexProcessor>();
        // prepare comes first because it puts amounts and threshold at 1.0; values set before it
        // would be lost.
        stage->prepare (44100.0f, 512.0f);
        seedNoise (*stage);

        // The smoothing flag is set before the target. With smoothing off the threshold holds from
        // the first sample; with it on, the threshold travels from the 1.0 of prepare towards the
        // given value.
        for (auto* summer : { &stage->summerLeft, &stage->summerRight })
        {
            summer->smoothingEnabled = smoothing;
            summer->smoothCrossfade = crossfade;
            summer->setSmoothedTarget (0, threshold);
        }

        // The unit families keep separate smoothing flags, so each has to be switched for the bank
        // to behave the same whichever algorithm is chosen. This also has to precede setAlgorithm,
        // which hands over the amount.
        for (auto* bank : { &stage->positiveBank, &stage->negativeBank })
        {
            for (auto& unit : bank->noiseUnits)
                unit.smoothingEnabled = smoothing;
            for (auto& unit : bank->sampleRateUnits)
                unit.smoothingEnabled = smoothing;
            bank->waveshape.smoothingEnabled = smoothing;
            bank->wavefold.smoothingEnabled = smoothing;
            bank->bitDepth.smoothingEnabled = smoothing;
        }

        // Both banks get the same amount here. A test that needs different amounts calls
        // setAlgorithm again on the finished stage.
        stage->positiveBank.setAlgorithm (amount, positiveIndex);
        stage->negativeBank.setAlgorithm (amount, negativeIndex);
        stage->stereoMode = mode;
        return stage;
    }

    // Expected output of one algorithm for input s. An index without a stateless law yields 0, so
    // a comparison makes sense just for indexes that have one.
    float law (int index, float s, float amount)
    {
        return reference::statelessLaw (index) == nullptr ? 0.0f : static_cast<float> (reference::statelessLaw (index) (s, amount));
    }
}

// When both banks return the same value, picking one or blending the two must give that value
// back. The threshold and the crossfade flag may therefore not show in the result.
TEST (ZRKVrexProcessor, SameLawInBothBanksGivesThatLawAtAnyThreshold)
{
    for (const auto index : { 0, 4, 7, 11, 18, 23 })
        for (const auto threshold : { -1.0f, -0.3f, 0.0f, 0.7f })
            for (const auto crossfade : { false, true })
            {
                SCOPED_TRACE (testing::Message() << "index " << index << " threshold " << threshold << " crossfade " << crossfade);
                auto stage = makeStage (index, index, 0.3f, threshold, crossfade);

                for (int i = 0; i < 100; ++i)
                {
                    const auto input = reference::testSignal (i * 3);
                    // processSample overwrites its argument, so the input is kept apart for the
                    // expected value.
                    auto sample = input;
                    stage->processSample (sample);
                    ASSERT_NEAR (sample, law (index, input, 0.3f), 1e-5) << "sample " << i;
                }
            }
}

TEST (ZRKVrexProcessor, ThresholdZeroSendsPositiveInputToThePositiveBank)
{
    // "Soft" for positive input, "Edge" for zero and negative input.
    auto stage = makeStage (0, 7, 0.6f);

    // The inputs include values beyond 1.0 in both directions, and 0.0, which sits exactly on the
    // threshold and is not above it, so it belongs to the negative bank.
    for (const auto input : { 0.4f, 1.7f, 0.0f, -0.2f, -2.5f })
    {
        auto sample = input;
        stage->processSample (sample);
        EXPECT_NEAR (sample, law (input > 0.0f ? 0 : 7, input, 0.6f), 1e-5) << input;
    }
}

TEST (ZRKVrexProcessor, AfterPrepareAmountsAndThresholdStartAtOne)
{
    // Without setAlgorithm both banks run "Soft"; prepare puts its amount at 1.0.
    ZRKVrexProcessor stage;
    // This stage bypasses makeStage, so the start values seen below come from prepare alone.
    stage.prepare (44100.0f, 512.0f);
    auto sample = 0.5f;
    stage.processSample (sample);
    EXPECT_NEAR (sample, law (0, 0.5f, 1.0f), 1e-6);

    // The threshold also sits at 1.0: input 0.9 still takes the negative bank's "Soft", not the positive "Edge".
    stage.positiveBank.wavefold.smoothingEnabled = false;
    // Just the positive bank changes, so the next output tells which bank was used: law 7 would
    // mean positive, law 0 means negative.
    stage.positiveBank.setAlgorithm (1.0f, 7);
    sample = 0.9f;
    stage.processSample (sample);
    EXPECT_NEAR (sample, law (0, 0.9f, 1.0f), 1e-6);

    // A threshold target of 0 takes effect over 255 samples at 44.1 kHz.
    stage.summerLeft.setSmoothedTarget (0, 0.0f);
    // These 254 samples and the 0.9 that follows make up the 255 of the ramp. The input -0.1 stays
    // below the threshold all the way from 1.0 to 0. processSample takes its threshold from the
    // left summer, which is why the target was set there.
    for (int i = 0; i < 254; ++i)
    {
        auto s = -0.1f;
        stage.processSample (s);
    }

    sample = 0.9f;
    stage.processSample (sample);
    // The same input 0.9 that gave law 0 above now gives law 7, because the threshold has fallen
    // below it.
    EXPECT_NEAR (sample, law (7, 0.9f, 1.0f), 1e-6);
}

TEST (ZRKVrexProcessor, StereoModesMatchTheirDefinitions)
{
    // Positive bank "Growl", negative bank "Harmonic", hard selection at 0.
    constexpr int pos = 4, neg = 8;
    constexpr float amount = 0.5f;

    // Hard selection at threshold 0: p for positive x, otherwise n. The first argument alone
    // decides, so the modes below can select by one signal and output another.
    const auto merge = [] (float x, float p, float n)
    {
        return ZRKBipolarSummer::merge (x, 0.0f, p, n, false);
    };

    // The modes differ in what the banks are fed: the two channels, the channels with right
    // inverted, mid and side, mid alone, or side alone.
    for (int mode = 0; mode <= 4; ++mode)
    {
        SCOPED_TRACE (mode);
        auto stage = makeStage (pos, neg, amount, 0.0f, false, mode);

        for (int i = 0; i < 60; ++i)
        {
            const auto l = reference::testSignal (i * 5);
            const auto r = 0.8f * reference::testSignal (i * 7 + 11);
            // Mid and side with the factor 0.5 here, so that l = m + s and r = m - s without
            // further scaling. For l = 0.6 and r = 0.2, m is 0.4 and s is 0.2.
            const auto m = (l + r) * 0.5f, s = (l - r) * 0.5f;
            float expectedLeft = 0.0f, expectedRight = 0.0f;

            switch (mode)
            {
                case 0:
                    expectedLeft = merge (l, law (pos, l, amount), law (neg, l, amount));
                    expectedRight = merge (r, law (pos, r, amount), law (neg, r, amount));
                    break;
                case 1:
                    expectedLeft = merge (l, law (pos, l, amount), law (neg, l, amount));
                    // Right is inverted on the way in and again on the way out. For r = 0.3 the
                    // selection sees -0.3, so the negative bank shapes it and the result is
                    // negated.
                    expectedRight = -merge (-r, law (pos, -r, amount), law (neg, -r, amount));
                    break;
                case 2:
                {
                    // Each bank shapes mid and side, and its results are turned back into left and
                    // right before the merge. The selection then follows the original channel, not
                    // mid or side: for l = 0.6 and r = -0.2, left takes mp + sp and right takes mn
                    // - sn.
                    const auto mp = law (pos, m, amount), sp = law (pos, s, amount);
                    const auto mn = law (neg, m, amount), sn = law (neg, s, amount);
                    expectedLeft = merge (l, mp + sp, mn + sn);
                    expectedRight = merge (r, mp - sp, mn - sn);
                    break;
                }
                case 3:
                {
                    // Side skips the banks and is added back as it came, so just the mid part
                    // depends on the chosen bank.
                    const auto mp = law (pos, m, amount), mn = law (neg, m, amount);
                    expectedLeft = merge (l, mp + s, mn + s);
                    expectedRight = merge (r, mp - s, mn - s);
                    break;
                }
                default:
                {
                    // The loop ends at 4, so this branch stands for mode 4: mid passes unshaped
                    // and side goes through the banks.
                    const auto sp = law (pos, s, amount), sn = law (neg, s, amount);
                    expectedLeft = merge (l, m + sp, m + sn);
                    expectedRight = merge (r, m - sp, m - sn);
                    break;
                }
            }

            auto left = l, right = r;
            stage->processStereo (left, right);
            ASSERT_NEAR (left, expectedLeft, 2e-5) << "sample " << i;
            ASSERT_NEAR (right, expectedRight, 2e-5) << "sample " << i;
        }
    }
}

TEST (ZRKVrexProcessor, IdenticalChannelsStayIdenticalAndSidePassesThem)
{
    // Mode 1 does not belong in this list: it feeds the right channel inverted, so with different
    // laws in the banks equal channels would come out different.
    for (const auto mode : { 0, 2, 4 })
    {
        SCOPED_TRACE (mode);
        auto stage = makeStage (2, 21, 0.7f, 0.0f, false, mode);

        for (int i = 0; i < 50; ++i)
        {
            const auto input = reference::testSignal (i * 4);
            auto left = input, right = input;
            stage->processStereo (left, right);
            EXPECT_EQ (left, right);

            // With equal channels M is (x + x) * 0.5 = x, so in this mode the output is the input
            // plus a shaped side of 0.
            if (mode == ZRKVrexProcessor::side)
            {
                EXPECT_FLOAT_EQ (left, input); // the banks see S = 0, which both laws keep at 0
            }
        }
    }
}

TEST (ZRKVrexProcessor, ModesOutsideTheRangeLeaveSamplesUnchanged)
{
    for (const auto mode : { 5, -1 })
    {
        auto stage = makeStage (0, 0, 1.0f, 0.0f, false, mode);
        float left = 0.3f, right = -0.9f;
        stage->processStereo (left, right);
        EXPECT_EQ (left, 0.3f);
        EXPECT_EQ (right, -0.9f);

        // Blocks enter through a call of their own, so the pass-through is checked there as well,
        // over a whole buffer.
        std::vector<float> l (100, 0.3f), r (100, -0.9f);
        stage->processBlock (l.data(), r.data(), 100);
        EXPECT_EQ (l, std::vector<float> (100, 0.3f));
        EXPECT_EQ (r, std::vector<float> (100, -0.9f));
    }
}

TEST (ZRKVrexProcessor, MidAndSideUseOnlyTheFirstUnitOfStatefulFamilies)
{
    for (const auto mode : { 3, 4 })
        for (const auto index : { 14, 24 })
        {
            SCOPED_TRACE (testing::Message() << "mode " << mode << " index " << index);
            // The amount has to stay at 1.0: prepare puts the smoothed values there, and the
            // checks below expect to find 1.0 in unit 1.
            auto stage = makeStage (index, index, 1.0f, 0.0f, false, mode);

            for (int i = 0; i < 200; ++i)
            {
                auto l = reference::testSignal (i), r = -0.5f * reference::testSignal (i + 9);
                stage->processStereo (l, r);
            }

            for (auto* bank : { &stage->positiveBank, &stage->negativeBank })
            {
                // Modes 3 and 4 send one signal through the banks instead of two, so unit 0 is
                // enough. A phase or held value other than 0 would show that a second signal had
                // reached unit 1.
                EXPECT_EQ (bank->sampleRateUnits[1].phase, 0.0f);
                EXPECT_EQ (bank->sampleRateUnits[1].heldValue, 0.0f);
                EXPECT_EQ (bank->sampleRateUnits[1].smoothedValues[0].getCurrentValue(), 1.0f);
                EXPECT_EQ (bank->noiseUnits[1].smoothedValues[0].getCurrentValue(), 1.0f);
            }
        }
}

TEST (ZRKVrexProcessor, BlocksEqualSampleBySampleInEveryModeAndFamily)
{
    // Ramps running (smoothing on) so that the amounts and thresholds move inside the blocks.
    for (int mode = 0; mode <= 4; ++mode)
        for (const auto& [pos, neg] : { std::pair { 1, 10 }, std::pair { 13, 26 }, std::pair { 19, 15 }, std::pair { 29, 5 } })
            for (const auto crossfade : { false, true })
            {
                SCOPED_TRACE (testing::Message() << "mode " << mode << " banks " << pos << "/" << neg << " crossfade " << crossfade);
                // Smoothing is on, so the amounts start at 1.0 and head for 0.35 while the
                // threshold heads for 0.1.
                auto blockStage = makeStage (pos, neg, 0.35f, 0.1f, crossfade, mode, true);
                auto sampleStage = makeStage (pos, neg, 0.35f, 0.1f, crossfade, mode, true);

                // Longer than the threshold ramp of 255 samples, so moving and settled values are
                // both covered.
                constexpr int n = 700;
                std::vector<float> left (n), right (n);
                for (int i = 0; i < n; ++i)
                {
                    left[(size_t) i] = reference::testSignal (i);
                    right[(size_t) i] = reference::testSignal (i * 2 + 5);
                }

                auto l = left, r = right;
                int start = 0;
                // The lengths add up to 700 and lie around 64 on purpose: 63, 64 and 65 test a
                // block just short of, equal to and just over that size. The threshold ramp ends
                // inside the block of 200, which covers samples 193 to 392.
                for (const auto length : { 1, 63, 64, 65, 200, 307 })
                {
                    blockStage->processBlock (l.data() + start, r.data() + start, length);
                    start += length;
                }
                // Guards the list of lengths: if it no longer summed to n, the tail would be
                // compared without having been processed in blocks.
                ASSERT_EQ (start, n);

                for (size_t i = 0; i < (size_t) n; ++i)
                {
                    sampleStage->processStereo (left[i], right[i]);
                    // Exact equality, not a tolerance: block code has to round just as the
                    // single-sample code does. A NaN on both sides would fail too, since NaN never
                    // equals itself.
                    ASSERT_EQ (l[i], left[i]) << "sample " << i;
                    ASSERT_EQ (r[i], right[i]) << "sample " << i;
                }
            }
}

TEST (ZRKVrexProcessor, OneAlgorithmInBothBanksGivesSampleBySampleOutputInEveryMode)
{
    // Both banks on one algorithm let a law serve both polarities in one pass; their amounts
    // differ and ramp, so each bank must still follow its own. Mode -1 runs the mono path.
    for (int mode = -1; mode <= 4; ++mode)
        for (const auto index : { 8, 2, 19, 13 })
        {
            SCOPED_TRACE (testing::Message() << "mode " << mode << " algorithm " << index);
            // Here -1 merely picks the mono calls below; the stage itself gets the valid mode 0.
            const auto stereoMode = std::max (mode, 0);
            auto blockStage = makeStage (index, index, 0.35f, 0.1f, false, stereoMode, true);
            auto sampleStage = makeStage (index, index, 0.35f, 0.1f, false, stereoMode, true);

            for (auto* stage : { blockStage.get(), sampleStage.get() })
            {
                // No sample has run yet, so these targets replace the 0.35 of makeStage and the
                // ramps still begin at 1.0, then part towards 0.7 and 0.6.
                stage->positiveBank.setAlgorithm (0.7f, index);
                stage->negativeBank.setAlgorithm (0.6f, index);
            }

            constexpr int n = 400;
            std::vector<float> left (n), right (n);
            for (int i = 0; i < n; ++i)
            {
                left[(size_t) i] = 3.0f * reference::testSignal (i);
                right[(size_t) i] = reference::testSignal (i * 3 + 1);
            }

            auto l = left, r = right;
            int start = 0;
            for (const auto length : { 7, 64, 129, 200 })
            {
                if (mode < 0)
                    blockStage->processBlock (l.data() + start, length);
                else
                    blockStage->processBlock (l.data() + start, r.data() + start, length);
                start += length;
            }
            ASSERT_EQ (start, n);

            for (size_t i = 0; i < (size_t) n; ++i)
            {
                // In the mono runs neither stage touches the right channel, so its comparison
                // below sees two unchanged copies.
                if (mode < 0)
                    sampleStage->processSample (left[i]);
                else
                    sampleStage->processStereo (left[i], right[i]);
                ASSERT_EQ (l[i], left[i]) << "sample " << i;
                ASSERT_EQ (r[i], right[i]) << "sample " << i;
            }
        }
}

TEST (ZRKVrexProcessor, MonoBlocksEqualSampleBySample)
{
    for (const auto& [pos, neg] : { std::pair { 3, 22 }, std::pair { 17, 27 } })
    {
        // The negative threshold is reached by a ramp from 1.0 through 0, with the crossfade on,
        // so the blend between the banks shifts during the block.
        auto blockStage = makeStage (pos, neg, 0.8f, -0.2f, true, 0, true);
        auto sampleStage = makeStage (pos, neg, 0.8f, -0.2f, true, 0, true);
        std::vector<float> x (300);
        for (size_t i = 0; i < x.size(); ++i)
            x[i] = reference::testSignal ((int) i);

        auto y = x;
        // One call covers the 255 samples of the threshold ramp and 45 settled ones after it.
        blockStage->processBlock (y.data(), 300);

        for (size_t i = 0; i < x.size(); ++i)
        {
            sampleStage->processSample (x[i]);
            ASSERT_EQ (y[i], x[i]) << "sample " << i;
        }
    }
}

TEST (ZRKVrexProcessor, EveryAlgorithmStaysFiniteAfterNonFiniteInput)
{
    // 3.0e38 is finite but near the float limit of about 3.4e38, so merely doubling it gives
    // infinity inside an algorithm.
    const float bad[] { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                        -std::numeric_limits<float>::infinity(), 3.0e38f, -1.0e30f };

    for (int index = 0; index < 30; ++index)
        for (const auto amount : { 0.0f, 0.3f, 1.0f })
        {
            SCOPED_TRACE (testing::Message() << "index " << index << " amount " << amount);
            auto stage = makeStage (index, index, amount);

            // Sweeps -4.0 to 4.0 in steps of 0.001 before any bad value has been fed in. Right
            // mirrors left, so both signs are processed at each step.
            for (int i = -4000; i <= 4000; ++i)
            {
                auto left = (float) i / 1000.0f, right = -left;
                stage->processStereo (left, right);
                ASSERT_TRUE (std::isfinite (left) && std::isfinite (right)) << "input " << (float) i / 1000.0f;
            }

            // Sample by sample, then in a block, then normal input again in both ways.
            for (const auto value : bad)
            {
                // The outputs for bad input are not checked. What matters is that no ramp, phase
                // or held value keeps a NaN or infinity that would spoil later samples.
                auto left = value, right = value;
                stage->processStereo (left, right);
            }

            std::vector<float> left (200), right (200);
            for (size_t i = 0; i < left.size(); ++i)
            {
                // Bad values fill the first five places, reversed on the right: at i = 0 left gets
                // NaN while right gets -1.0e30. The channels thus meet different bad values at the
                // same moment.
                left[i] = i < std::size (bad) ? bad[i] : reference::testSignal ((int) i);
                right[i] = i < std::size (bad) ? bad[std::size (bad) - 1 - i] : -reference::testSignal ((int) i);
            }

            stage->processBlock (left.data(), right.data(), (int) left.size());

            // Checking starts at index 5, the first normal sample, so recovery has to be immediate
            // within the block.
            for (size_t i = std::size (bad); i < left.size(); ++i)
                ASSERT_TRUE (std::isfinite (left[i]) && std::isfinite (right[i])) << "block sample " << i;

            for (int i = 0; i < 300; ++i)
            {
                auto l = reference::testSignal (i), r = 0.0f;
                stage->processStereo (l, r);
                ASSERT_TRUE (std::isfinite (l) && std::isfinite (r)) << "sample " << i;
            }
        }
}
