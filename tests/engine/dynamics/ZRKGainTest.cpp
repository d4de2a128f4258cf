/*
 * Runs known constant signals through the gain, so that the output shows the factor that was
 * applied. A helper supplies a gain with smoothing off, which goes straight to its target; the
 * ramp test leaves smoothing on and follows the factor sample by sample. The last two tests run a
 * single sample before the block, so that the block starts from a factor already worked out.
 */
#include <gtest/gtest.h>

#include "engine/dynamics/ZRKGain.h"

namespace
{
    ZRKGain makeSettledGain (float decibels)
    {
        ZRKGain gain;
        gain.prepare (44100.0f, 512.0f);
        // Cleared before the target is set, so that the target takes effect at once instead of
        // starting a ramp.
        gain.smoothingEnabled = false;
        gain.setGainDecibels (decibels);
        return gain;
    }
}

TEST (ZRKGain, FactorFollowsDecibelsAndFadesToSilenceAtTheBottom)
{
    struct Case { float decibels; double factor; };
    // Between -48 and -60 dB a fade multiplies the plain factor: 1 at -48, 0.5 halfway at -54 and
    // 0 at -60.
    const Case cases[] {
        { 0.0f, 1.0 },
        { -6.0f, std::pow (10.0, -0.3) },
        { 12.0f, std::pow (10.0, 0.6) },
        { -48.0f, std::pow (10.0, -2.4) },
        { -54.0f, std::pow (10.0, -2.7) * 0.5 },
        { -60.0f, 0.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.decibels);
        auto gain = makeSettledGain (c.decibels);
        float left = 1.0f, right = -2.0f;
        gain.processSample (left, right);
        EXPECT_NEAR (left, c.factor, 1e-6 * std::max (1.0, c.factor));
        EXPECT_NEAR (right, -2.0 * c.factor, 2e-6 * std::max (1.0, c.factor));
    }
}

TEST (ZRKGain, FirstTargetAfterPrepareRampsFromOneDecibel)
{
    ZRKGain gain;
    gain.prepare (44100.0f, 512.0f);
    gain.setGainDecibels (-6.0f);
    EXPECT_TRUE (gain.isSmoothing);

    std::vector<float> left (300, 1.0f), right (300, 1.0f);
    gain.processBlock (left.data(), right.data(), 300);

    // The ramp is linear in decibels: k = 1 gives 1 - 7/255 = 0.973 dB and k = 255 gives -6 dB, so
    // the last 45 of the 300 samples hold the target.
    for (int k = 1; k <= 255; ++k)
    {
        const auto decibels = 1.0 - 7.0 * k / 255.0;
        ASSERT_NEAR (left[(size_t) k - 1], std::pow (10.0, 0.05 * decibels), 1e-5) << "sample " << k;
    }

    EXPECT_NEAR (left.back(), std::pow (10.0, -0.3), 1e-6);
    EXPECT_EQ (left, right);
    EXPECT_FALSE (gain.isSmoothing);
}

TEST (ZRKGain, BlockDecidesByItsOwnFlagNotByTheRamp)
{
    auto gain = makeSettledGain (-6.0f);
    float l = 1.0f, r = 1.0f;
    gain.processSample (l, r);
    gain.smoothingEnabled = true;

    // A target set around setGainDecibels leaves the flag clear: the old factor stays and nothing ramps.
    gain.setSmoothedTarget (0, 0.0f);
    ASSERT_TRUE (gain.smoothedValues[0].isSmoothing());

    std::vector<float> left (64, 1.0f), right (64, 1.0f);
    gain.processBlock (left.data(), right.data(), 64);

    for (const auto sample : left)
        ASSERT_NEAR (sample, std::pow (10.0, -0.3), 1e-6);

    EXPECT_TRUE (gain.smoothedValues[0].isSmoothing());
}

TEST (ZRKGain, ProcessBufferGainsTheFirstTwoChannels)
{
    auto gain = makeSettledGain (-60.0f);
    float l = 1.0f, r = 1.0f;
    gain.processSample (l, r);

    // The factor is 0 here, so a third channel that still reads 0.5 was left alone.
    juce::AudioBuffer<float> buffer (3, 16);
    for (int ch = 0; ch < 3; ++ch)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), 0.5f, 16);

    gain.processBuffer (buffer);
    EXPECT_EQ (buffer.getMagnitude (0, 0, 16), 0.0f);
    EXPECT_EQ (buffer.getMagnitude (1, 0, 16), 0.0f);
    EXPECT_EQ (buffer.getMagnitude (2, 0, 16), 0.5f);
}
