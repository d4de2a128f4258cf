/*
 * Checks the three-band crossover as a whole and filter by filter. Impulse responses show that the
 * bands have fourth-order Linkwitz-Riley slopes and add up to a flat magnitude, and the smoothed
 * targets show how a high crossover too close to the low one is moved. The last two tests change
 * crossovers while noise runs, comparing the splitter with the matching allpass filter and the
 * block call with the sample call. Most measurements need a settled splitter, so crossovers are
 * set after prepare and then run through their glide.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "filters/ZRKMBPhaseAlignFilter.h"
#include "filters/ZRKMBSplitterFilter.h"
#include "support/CrossoverFixtures.h"
#include "support/FilterMeasurement.h"

namespace
{
    constexpr float rate = 44100.0f;

    // The order matters: the new crossovers start a glide from the prepared settings, and settling
    // finishes it so that later responses come from fixed coefficients.
    void prepare (ZRKMBSplitterFilter& splitter, float low, float high)
    {
        splitter.prepare (rate, 512.0f);
        splitter.setCrossoverFrequencies (low, high);
        vrex::test::settleCrossovers (splitter);
    }
}

TEST (ZRKMBSplitterFilter, TheThreeBandsSumToAFlatMagnitude)
{
    struct Case { float low; float high; float rate; };
    // The pair 1000 and 1500 Hz is less than an octave apart, so the high crossover moves to 2000
    // Hz; the sum must stay flat even then.
    const Case cases[] { { 200.0f, 2000.0f, rate }, { 120.0f, 8000.0f, rate }, { 1000.0f, 1500.0f, rate },
                         { 300.0f, 5000.0f, 88200.0f }, { 5000.0f, 20000.0f, 88200.0f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.low << " / " << c.high << " Hz at " << c.rate);
        ZRKMBSplitterFilter splitter;
        splitter.prepare (c.rate, 512.0f);
        splitter.setCrossoverFrequencies (c.low, c.high);
        vrex::test::settleCrossovers (splitter);

        std::vector<float> sumLeft (16384), sumRight (16384);

        for (size_t i = 0; i < sumLeft.size(); ++i)
        {
            const auto input = i == 0 ? 1.0f : 0.0f;
            // The right channel gets the inverted impulse, which tells the channels apart without
            // changing the expected magnitude.
            const auto bands = vrex::test::split (splitter, input, -input);
            sumLeft[i] = bands.lowLeft + bands.midLeft + bands.highLeft;
            sumRight[i] = bands.lowRight + bands.midRight + bands.highRight;
        }

        // Only the magnitude is one. The bands add up to an allpass, so the sum is the input with
        // its phase turned, not the input itself.
        for (const auto& bin : vrex::test::spectrumOf (sumLeft))
            ASSERT_NEAR (std::abs (bin), 1.0, 1e-5);

        for (const auto& bin : vrex::test::spectrumOf (sumRight))
            ASSERT_NEAR (std::abs (bin), 1.0, 1e-5);
    }
}

TEST (ZRKMBSplitterFilter, BandsAreLinkwitzRileyFourthOrder)
{
    ZRKMBSplitterFilter splitter;
    prepare (splitter, 500.0f, 4000.0f);
    std::vector<float> low (16384), mid (16384), high (16384);

    for (size_t i = 0; i < low.size(); ++i)
    {
        const auto bands = vrex::test::split (splitter, i == 0 ? 1.0f : 0.0f, 0.0f);
        low[i] = bands.lowLeft;
        mid[i] = bands.midLeft;
        high[i] = bands.highLeft;
    }

    using namespace vrex::test;
    // Measures at the exact frequency asked for, so these checks need no rounding to a spectrum
    // bin.
    const auto magnitude = [] (const std::vector<float>& h, double f) { return std::abs (measureResponse (h, f, rate)); };

    // The points include both crossovers and 1414 Hz, their geometric mean, where the mid band is
    // centred.
    for (const auto f : { 50.0, 250.0, 500.0, 1000.0, 1414.0, 4000.0, 8000.0, 16000.0 })
    {
        SCOPED_TRACE (f);
        const auto relativeTolerance = 1e-4;
        // The low band also passes an allpass for the high crossover, but that has unit gain and
        // so does not appear here.
        const auto expectedLow = linkwitzRileyLowpass (f, 500.0, rate);
        const auto expectedMid = linkwitzRileyHighpass (f, 500.0, rate) * linkwitzRileyLowpass (f, 4000.0, rate);
        // The high band is cut from what the low crossover's high-pass lets through, so both
        // high-passes count.
        const auto expectedHigh = linkwitzRileyHighpass (f, 500.0, rate) * linkwitzRileyHighpass (f, 4000.0, rate);
        // The small absolute term keeps the tolerance from shrinking to nothing deep in a
        // stopband, where the expected gain is tiny.
        EXPECT_NEAR (magnitude (low, f), expectedLow, relativeTolerance * expectedLow + 1e-7);
        EXPECT_NEAR (magnitude (mid, f), expectedMid, relativeTolerance * expectedMid + 1e-7);
        EXPECT_NEAR (magnitude (high, f), expectedHigh, relativeTolerance * expectedHigh + 1e-7);
    }

    // Each side of a Linkwitz-Riley crossover has gain 0.5 at the crossover, which is -6.0206 dB.
    EXPECT_NEAR (toDecibels (magnitude (low, 500.0)), -6.0206, 0.001);
    // The tolerance is wider here because the 500 Hz high-pass still takes about 0.002 dB at 4000
    // Hz.
    EXPECT_NEAR (toDecibels (magnitude (high, 4000.0)), -6.0206, 0.01);
}

TEST (ZRKMBSplitterFilter, TheHighCrossoverStaysAnOctaveAboveTheLowOne)
{
    struct Case { float low; float high; float expectedHigh; double designedHigh; };
    // With 1000 and 1500 Hz the high target becomes 2 x 1000 = 2000 Hz; with 4000 and 1000 Hz it
    // becomes 8000 Hz. At 30000 Hz the target stops at 22050 Hz, half the sample rate, while the
    // coefficients are designed for 21939.75 Hz, which is 0.995 times that.
    const Case cases[] { { 1000.0f, 1500.0f, 2000.0f, 2000.0 }, { 1000.0f, 2000.0f, 2000.0f, 2000.0 },
                         { 1000.0f, 30000.0f, 22050.0f, 21939.75 }, { 4000.0f, 1000.0f, 8000.0f, 8000.0 },
                         { 300.0f, 5000.0f, 5000.0f, 5000.0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.low << " / " << c.high);
        ZRKMBSplitterFilter splitter;
        prepare (splitter, c.low, c.high);

        // Both halves of the high crossover and the low band's allpass need the same corrected
        // frequency, or the bands would no longer add up flat.
        for (const auto* filter : { &splitter.highCrossoverLowpass, &splitter.highCrossoverHighpass })
            EXPECT_FLOAT_EQ (filter->smoothedValues[ZRKDoubleStageFilter::frequencyValue].getTargetValue(), c.expectedHigh);

        EXPECT_FLOAT_EQ (splitter.lowBandAllpass.smoothedValues[ZRKSingleStageFilter::frequencyValue].getTargetValue(), c.expectedHigh);
        EXPECT_FLOAT_EQ (splitter.lowCrossoverLowpass.smoothedValues[ZRKDoubleStageFilter::frequencyValue].getTargetValue(), c.low);

        // The allpass of the low band puts its phase crossing (-180 degrees) at the designed frequency.
        std::vector<float> left, right;
        // The recorded response must hold the impulse alone, without remains of earlier samples.
        splitter.lowBandAllpass.clearState();
        vrex::test::recordImpulseResponse ([&splitter] (float& l, float& r) { splitter.lowBandAllpass.processSample (l, r); },
                                           4096, left, right);
        // A phase of 180 degrees can come back from arg as plus or minus pi, so the sign is
        // dropped.
        EXPECT_NEAR (std::abs (std::arg (vrex::test::measureResponse (left, c.designedHigh, rate))), 3.14159265, 1e-3);
    }
}

TEST (ZRKMBSplitterFilter, EveryFilterGlidesOverTheSameSamplesAndTheBandsMeetTheAllpassAgain)
{
    ZRKMBSplitterFilter splitter;
    ZRKMBPhaseAlignFilter align;
    splitter.prepare (rate, 512.0f);
    align.prepare (rate, 512.0f);
    splitter.setCrossoverFrequencies (150.0f, 6000.0f);
    align.setCrossoverFrequencies (150.0f, 6000.0f);
    vrex::test::settleCrossovers (splitter);
    std::vector<float> silence (2048, 0.0f);
    align.processBlock (silence.data(), silence.data(), 2048);

    const auto noise = vrex::test::makeNoise (8192, 7);
    // Nothing is cleared here, so the filters move to the new crossovers with the state the old
    // ones left.
    splitter.setCrossoverFrequencies (900.0f, 2500.0f);
    align.setCrossoverFrequencies (900.0f, 2500.0f);
    float worstAfterGlide = 0.0f;

    for (size_t i = 0; i < noise.size(); ++i)
    {
        const auto bands = vrex::test::split (splitter, noise[i], noise[i]);
        auto left = noise[i], right = noise[i];
        // A block of one sample keeps the align filter in step with the splitter, sample for
        // sample.
        align.processBlock (&left, &right, 1);

        // The flag is read after sample i has run: it is still true at i = 253 and false from i =
        // 254, the 255th sample.
        const auto gliding = i + 1 < 255;
        // The five filters must finish on the same sample; one that lagged would leave the bands
        // on different crossovers for a while.
        EXPECT_EQ (splitter.lowBandAllpass.needsCoefficientUpdate(), gliding) << i;
        EXPECT_EQ (splitter.lowCrossoverLowpass.needsCoefficientUpdate(), gliding) << i;
        EXPECT_EQ (splitter.lowCrossoverHighpass.needsCoefficientUpdate(), gliding) << i;
        EXPECT_EQ (splitter.highCrossoverLowpass.needsCoefficientUpdate(), gliding) << i;
        EXPECT_EQ (splitter.highCrossoverHighpass.needsCoefficientUpdate(), gliding) << i;

        // While gliding, the sum and the allpass may differ, and the difference in their states
        // takes time to decay. Only the second half of the noise is therefore compared.
        if (i >= 4096)
            worstAfterGlide = std::max (worstAfterGlide, std::abs (bands.lowLeft + bands.midLeft + bands.highLeft - left));
    }

    EXPECT_LT (worstAfterGlide, 1e-5f);
}

TEST (ZRKMBSplitterFilter, BlocksGiveTheSameBandsAsSamplesWhileGlidingAndInPlace)
{
    ZRKMBSplitterFilter bySample, byBlock;
    bySample.prepare (rate, 512.0f);
    byBlock.prepare (rate, 512.0f);
    const auto left = vrex::test::makeNoise (3500, 21);
    const auto right = vrex::test::makeNoise (3500, 22);

    // The block splitter writes the mid band over its input, as the filter node does.
    auto midLeft = left, midRight = right;
    std::vector<float> lowLeft (left.size()), lowRight (left.size()), highLeft (left.size()), highRight (left.size());
    size_t start = 0;

    // The last block starts with every filter settled on the crossovers of the one before.
    for (const size_t blockLength : { 700u, 1u, 0u, 299u, 1000u, 1000u, 500u })
    {
        // The block starts 0, 700, 701, 701, 1000, 2000 and 3000 give low crossovers of 100, 240,
        // 240.2, 240.2, 300, 500 and 500 Hz.
        const auto low = 100.0f + 0.2f * static_cast<float> (std::min<size_t> (start, 2000));
        bySample.setCrossoverFrequencies (low, 3000.0f);
        byBlock.setCrossoverFrequencies (low, 3000.0f);
        // The first two pointers are the input and equal the mid outputs, so each input sample
        // must be read before its mid result is stored. Low and high need arrays of their own.
        byBlock.processBlock (midLeft.data() + start, midRight.data() + start, lowLeft.data() + start, lowRight.data() + start,
                              midLeft.data() + start, midRight.data() + start, highLeft.data() + start, highRight.data() + start,
                              static_cast<int> (blockLength));

        for (size_t i = start; i < start + blockLength; ++i)
        {
            // The reference reads the untouched noise, because midLeft and midRight already hold
            // results for these samples.
            const auto bands = vrex::test::split (bySample, left[i], right[i]);
            ASSERT_EQ (lowLeft[i], bands.lowLeft) << i;
            ASSERT_EQ (lowRight[i], bands.lowRight) << i;
            ASSERT_EQ (midLeft[i], bands.midLeft) << i;
            ASSERT_EQ (midRight[i], bands.midRight) << i;
            ASSERT_EQ (highLeft[i], bands.highLeft) << i;
            ASSERT_EQ (highRight[i], bands.highRight) << i;
        }

        start += blockLength;
    }
}
