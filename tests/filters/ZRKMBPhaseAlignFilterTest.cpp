/*
 * Establishes that ZRKMBPhaseAlignFilter gives a full-band signal the same phase shift that
 * splitting it with ZRKMBSplitterFilter and adding the bands would. One test compares it with that
 * sum, another with two single-stage allpasses in series, and a third covers blocks without
 * samples. The filter works in place and glides towards new crossovers as samples pass, so
 * compared filters get the same settings and the same number of samples.
 */
#include <gtest/gtest.h>

#include "filters/ZRKMBPhaseAlignFilter.h"
#include "support/CrossoverFixtures.h"

TEST (ZRKMBPhaseAlignFilter, OutputEqualsTheSumOfTheSplitBands)
{
    struct Case { float low; float high; float rate; };
    const Case cases[] { { 200.0f, 2000.0f, 44100.0f }, { 800.0f, 1000.0f, 48000.0f }, { 60.0f, 12000.0f, 88200.0f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.low << " / " << c.high << " Hz at " << c.rate);
        ZRKMBSplitterFilter splitter;
        ZRKMBPhaseAlignFilter align;
        splitter.prepare (c.rate, 512.0f);
        align.prepare (c.rate, 512.0f);
        splitter.setCrossoverFrequencies (c.low, c.high);
        align.setCrossoverFrequencies (c.low, c.high);

        // Both glide from their prepared settings over silence, so both start from a clear state.
        vrex::test::settleCrossovers (splitter);
        std::vector<float> silence (2048, 0.0f);
        // One array can serve as both channels here because its content is zero throughout.
        align.processBlock (silence.data(), silence.data(), 2048);

        // Different seeds make the channels differ, so swapped or shared channel state would show.
        auto left = vrex::test::makeNoise (8192, 3);
        auto right = vrex::test::makeNoise (8192, 4);
        std::vector<float> sumLeft (left.size()), sumRight (left.size());

        // The sums must be taken first, since the align filter then overwrites left and right.
        for (size_t i = 0; i < left.size(); ++i)
        {
            const auto bands = vrex::test::split (splitter, left[i], right[i]);
            sumLeft[i] = bands.lowLeft + bands.midLeft + bands.highLeft;
            sumRight[i] = bands.lowRight + bands.midRight + bands.highRight;
        }

        for (size_t start = 0; start < left.size(); start += 512)
            align.processBlock (left.data() + start, right.data() + start, 512);

        for (size_t i = 0; i < left.size(); ++i)
        {
            // The two paths round differently, one adding three bands and the other running
            // allpasses, so equality is only approximate.
            ASSERT_NEAR (left[i], sumLeft[i], 5e-7f) << i;
            ASSERT_NEAR (right[i], sumRight[i], 5e-7f) << i;
        }
    }
}

TEST (ZRKMBPhaseAlignFilter, AnEmptyBlockLeavesTheArraysAlone)
{
    ZRKMBPhaseAlignFilter align;
    align.prepare (44100.0f, 512.0f);
    align.setCrossoverFrequencies (200.0f, 2000.0f);
    float left = 0.5f, right = -0.5f;
    // A length of zero or below must not touch the samples.
    align.processBlock (&left, &right, 0);
    align.processBlock (&left, &right, -3);
    EXPECT_EQ (left, 0.5f);
    EXPECT_EQ (right, -0.5f);
}

TEST (ZRKMBPhaseAlignFilter, BlocksGiveTheSameSamplesAsBothAllpassesSampleBySample)
{
    // The first blocks glide from the prepared settings, the later ones start settled.
    ZRKMBPhaseAlignFilter align;
    ZRKSingleStageFilter low, high;
    align.prepare (44100.0f, 512.0f);
    low.prepare (44100.0f, 512.0f);
    high.prepare (44100.0f, 512.0f);
    align.setCrossoverFrequencies (300.0f, 2500.0f);
    // The two-way sum of a fourth-order Linkwitz-Riley crossover is a second-order allpass with
    // Butterworth Q, hence one such stage per crossover.
    low.setParameters (zrkAllpass, 300.0f, ZRKSingleStageFilter::butterworthQ, 0.0f, 0.0f);
    high.setParameters (zrkAllpass, 2500.0f, ZRKSingleStageFilter::butterworthQ, 0.0f, 0.0f);

    auto left = vrex::test::makeNoise (1500, 5);
    auto right = vrex::test::makeNoise (1500, 6);
    auto expectedLeft = left, expectedRight = right;
    size_t start = 0;

    // The lengths add up to 1500 and start blocks at 0, 100, 400, 401 and 1000, so state must
    // carry over uneven boundaries, including a single sample.
    for (const size_t blockLength : { 100u, 300u, 1u, 599u, 500u })
    {
        align.processBlock (left.data() + start, right.data() + start, static_cast<int> (blockLength));
        start += blockLength;
    }

    for (size_t i = 0; i < left.size(); ++i)
    {
        // The low crossover runs before the high one. The results are compared exactly, and the
        // other order could round differently.
        low.processSample (expectedLeft[i], expectedRight[i]);
        high.processSample (expectedLeft[i], expectedRight[i]);
    }

    EXPECT_EQ (left, expectedLeft);
    EXPECT_EQ (right, expectedRight);
}
