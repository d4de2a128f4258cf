/*
 * Checks that two filters run as one series on whole blocks give the same samples as the same
 * filters run one sample at a time. SeriesFixture holds one pair for the series and a twin pair,
 * prepared and tuned alike. Filter state carries over between blocks, so both pairs have to be fed
 * the same input and retuned together. One test compares plain noise exactly, the other sends NaN
 * and infinity through.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "filters/ZRKSingleStageSeries.h"
#include "support/CrossoverFixtures.h"

namespace
{
    struct Setting { int type; float frequency; float q; float spread; };

    // Pairs of different filters, so that the two running in the wrong order shows.
    constexpr Setting pairs[][2] { { { zrkLowpass, 900.0f, 0.7f, 0.0f }, { zrkHighpass, 120.0f, 1.4f, 0.3f } },
                                   { { zrkAllpass, 300.0f, 0.70710677f, 0.0f }, { zrkAllpass, 2500.0f, 0.70710677f, -0.2f } },
                                   { { zrkHighpass, 40.0f, 0.5f, 0.0f }, { zrkLowpass, 6000.0f, 2.0f, 0.0f } } };

    constexpr float sampleRate = 44100.0f;

    /** The two filters of a series and a twin of each that runs sample by sample. */
    struct SeriesFixture
    {
        explicit SeriesFixture (const Setting (&pairSettings)[2]) : settings (pairSettings)
        {
            for (int k = 0; k < 2; ++k)
            {
                for (auto* filter : { &series[k], &twins[k] })
                {
                    filter->prepare (sampleRate, 512.0f);
                    setTargets (*filter, settings[k], 1.0f);
                }
            }
        }

        // Scales the frequency alone, from the stored setting: a scale of 1.7 turns 900 into 1530,
        // and repeated calls do not add up.
        static void setTargets (ZRKSingleStageFilter& filter, const Setting& s, float frequencyScale)
        {
            filter.setParameters (s.type, s.frequency * frequencyScale, s.q, s.spread, 0.0f);
        }

        /** Moves every filter's frequency, so that they glide again. */
        void retune (float frequencyScale)
        {
            for (int k = 0; k < 2; ++k)
                for (auto* filter : { &series[k], &twins[k] })
                    setTargets (*filter, settings[k], frequencyScale);
        }

        void runSeries (float* left, float* right, int numSamples)
        {
            // The series object lasts for one block, so state needed by the next block has to end
            // up in the fixture's filters.
            ZRKSingleStageSeries (series[0], series[1]).processBlock (left, right, numSamples);
        }

        void runTwins (float* left, float* right, int numSamples)
        {
            // Each sample goes through twins[0] and then twins[1] before the next one starts. A
            // zero or negative length runs no loop.
            for (int i = 0; i < numSamples; ++i)
                for (auto& twin : twins)
                    twin.processSample (left[i], right[i]);
        }

        // A reference, not a copy: the array passed in must outlive the fixture.
        const Setting (&settings)[2];
        ZRKSingleStageFilter series[2], twins[2];
    };

    bool sameSample (float a, float b)
    {
        // Comparing bytes tells 0.0 from -0.0. NaN never equals itself, so two NaNs match here
        // whatever their bits.
        return std::memcmp (&a, &b, sizeof (float)) == 0 || (std::isnan (a) && std::isnan (b));
    }
}

TEST (ZRKSingleStageSeries, BlocksGiveTheSameSamplesAsEachFilterSampleBySample)
{
    // Gliding blocks, settled blocks short and long, a retune in between.
    const int blockLengths[] { 700, 1, 2, 3, 64, 517, 0, -2, 9 };

    for (const auto& pair : pairs)
    {
        SCOPED_TRACE (testing::Message() << "types " << pair[0].type << ", " << pair[1].type);
        SeriesFixture fixture (pair);
        // One pass over the block lengths uses 1296 samples, so both scales use 2592 of the 4000.
        auto left = vrex::test::makeNoise (4000, 11);
        auto right = vrex::test::makeNoise (4000, 12);
        auto expectedLeft = left, expectedRight = right;
        int start = 0;

        for (const auto scale : { 1.0f, 1.7f })
        {
            fixture.retune (scale);

            for (const auto length : blockLengths)
            {
                fixture.runSeries (left.data() + start, right.data() + start, length);
                fixture.runTwins (expectedLeft.data() + start, expectedRight.data() + start, length);
                // The length of -2 must not move the start backwards.
                start += std::max (0, length);
            }
        }

        for (size_t i = 0; i < left.size(); ++i)
        {
            ASSERT_EQ (left[i], expectedLeft[i]) << i;
            ASSERT_EQ (right[i], expectedRight[i]) << i;
        }
    }
}

TEST (ZRKSingleStageSeries, NonFiniteInputTravelsAsSampleBySample)
{
    SeriesFixture fixture (pairs[0]);
    // Both channels share this buffer, and the twins read what the series left in it, so the
    // inputs agree as long as silence stays silence.
    std::vector<float> settle (1000, 0.0f);
    fixture.runSeries (settle.data(), settle.data(), 1000);
    fixture.runTwins (settle.data(), settle.data(), 1000);

    auto left = vrex::test::makeNoise (64, 13);
    auto right = vrex::test::makeNoise (64, 14);
    // The bad values sit inside the block, so the samples before and after them are compared too.
    left[20] = std::numeric_limits<float>::quiet_NaN();
    right[40] = std::numeric_limits<float>::infinity();
    auto expectedLeft = left, expectedRight = right;

    fixture.runSeries (left.data(), right.data(), 64);
    fixture.runTwins (expectedLeft.data(), expectedRight.data(), 64);

    for (size_t i = 0; i < left.size(); ++i)
    {
        EXPECT_TRUE (sameSample (left[i], expectedLeft[i])) << i << ": " << left[i] << " vs " << expectedLeft[i];
        EXPECT_TRUE (sameSample (right[i], expectedRight[i])) << i << ": " << right[i] << " vs " << expectedRight[i];
    }
}
