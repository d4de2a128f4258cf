/*
 * Exercises the value ramps carried by the block base class, on a block with four of them. Each
 * test prepares a fresh block, which puts the ramps at one, then gives setSmoothedTarget a slot
 * and a target and steps that ramp with getNextValue or fillNextValues. Ramp length in samples
 * follows the sample rate, so the expected step counts sit in one table. Arrival is checked for
 * exact equality, because the last step has to return the target itself.
 */
#include <gtest/gtest.h>

#include "dsp/ZRKDSPBase.h"

namespace
{
    struct FourRamps : ZRKDSPBase<4> {};

    struct RampCase
    {
        float sampleRate;
        int steps;
    };

    // floor (rate × 256/44100 in single precision): the product falls just short at multiples of 22050 Hz.
    constexpr RampCase rampCases[] { { 44100.0f, 255 }, { 48000.0f, 278 }, { 88200.0f, 511 },
                                     { 96000.0f, 557 }, { 192000.0f, 1114 } };
}

TEST (ZRKDSPBase, PrepareStoresRatesAndPutsEveryRampAtOne)
{
    FourRamps block;
    EXPECT_FALSE (block.isPrepared());
    EXPECT_EQ (block.getSampleRate(), 44100.0f);
    EXPECT_EQ (block.getHalfSampleRate(), 22050.0f);

    // One ramp is made multiplicative, so the loop below shows that prepare puts both kinds at
    // one.
    block.smoothedValues[2].isMultiplicative = true;
    block.prepare (96000.0f, 256.0f);

    EXPECT_TRUE (block.isPrepared());
    EXPECT_EQ (block.getSampleRate(), 96000.0f);
    EXPECT_EQ (block.getHalfSampleRate(), 48000.0f);
    EXPECT_EQ (block.getBlockSize(), 256.0f);

    for (auto& value : block.smoothedValues)
    {
        EXPECT_FALSE (value.isSmoothing());
        EXPECT_EQ (value.getNextValue(), 1.0f);
    }
}

TEST (ZRKDSPBase, LinearRampLastsTheStandardLengthAndEndsOnTheTarget)
{
    for (const auto& c : rampCases)
    {
        SCOPED_TRACE (c.sampleRate);
        FourRamps block;
        block.prepare (c.sampleRate, 512.0f);
        EXPECT_EQ (FourRamps::getRampSteps (c.sampleRate), c.steps);

        block.setSmoothedTarget (0, -3.0f);

        for (int k = 1; k < c.steps; ++k)
        {
            const auto value = block.smoothedValues[0].getNextValue();
            // The ramp runs from 1 to -3, a distance of 4: with 255 steps, step 51 should read 1 -
            // 4 × 51 / 255 = 0.2.
            ASSERT_NEAR (value, 1.0 - 4.0 * k / c.steps, 2e-5) << "step " << k;
            // Arriving before the last step would mean a ramp shorter than getRampSteps states.
            ASSERT_NE (value, -3.0f) << "step " << k;
        }

        EXPECT_EQ (block.smoothedValues[0].getNextValue(), -3.0f);
        EXPECT_FALSE (block.smoothedValues[0].isSmoothing());
    }
}

TEST (ZRKDSPBase, MultiplicativeRampIsGeometric)
{
    FourRamps block;
    block.smoothedValues[1].isMultiplicative = true;
    block.prepare (48000.0f, 512.0f);
    block.setSmoothedTarget (1, 8.0f);

    // Equal ratios from 1 to 8 give 8^(k/278) after k steps: halfway, at k = 139, the value is
    // about 2.83, where a linear ramp would read 4.5.
    for (int k = 1; k < 278; ++k)
        ASSERT_NEAR (block.smoothedValues[1].getNextValue(), std::pow (8.0, k / 278.0), 1e-4) << "step " << k;

    EXPECT_EQ (block.smoothedValues[1].getNextValue(), 8.0f);
}

TEST (ZRKDSPBase, TargetsApproximatelyEqualToThePresentOneDoNotRestartTheRamp)
{
    FourRamps block;
    block.prepare (44100.0f, 512.0f);
    auto& ramp = block.smoothedValues[0];

    block.setSmoothedTarget (0, 0.5f);
    for (int i = 0; i < 100; ++i)
        ramp.getNextValue();

    const auto before = ramp.getCurrentValue();
    block.setSmoothedTarget (0, 0.5f);
    // The next float above 0.5 is about 6e-8 away, half an epsilon, so it has to count as the same
    // target.
    block.setSmoothedTarget (0, std::nextafter (0.5f, 1.0f));

    // The ramp continues where it was: 155 further steps reach the target.
    for (int i = 0; i < 154; ++i)
        ramp.getNextValue();

    EXPECT_LT (before, 1.0f);
    EXPECT_TRUE (ramp.isSmoothing());
    EXPECT_EQ (ramp.getNextValue(), 0.5f);

    // A value two epsilons away is a new target.
    block.setSmoothedTarget (0, 0.5f + 2.0f * std::numeric_limits<float>::epsilon());
    // The ramp had ended on 0.5, so it can be smoothing again only because of the new target.
    EXPECT_TRUE (ramp.isSmoothing());
}

TEST (ZRKDSPBase, WithSmoothingDisabledATargetAppliesAtTheNextSample)
{
    FourRamps block;
    block.prepare (44100.0f, 512.0f);
    block.smoothingEnabled = false;

    block.setSmoothedTarget (3, 0.25f);
    EXPECT_FALSE (block.smoothedValues[3].isSmoothing());
    EXPECT_EQ (block.smoothedValues[3].getNextValue(), 0.25f);
}

TEST (ZRKDSPBase, FillNextValuesMatchesSampleBySampleSteps)
{
    FourRamps a, b;
    a.prepare (44100.0f, 512.0f);
    b.prepare (44100.0f, 512.0f);
    a.setSmoothedTarget (0, 0.0f);
    b.setSmoothedTarget (0, 0.0f);

    std::vector<float> filled (300);
    a.smoothedValues[0].fillNextValues (filled.data(), 100);
    // The second call crosses the end of the 255-step ramp: 155 samples finish it and 45 hold the
    // target.
    a.smoothedValues[0].fillNextValues (filled.data() + 100, 200);

    for (size_t i = 0; i < filled.size(); ++i)
        ASSERT_EQ (filled[i], b.smoothedValues[0].getNextValue()) << "sample " << i;
}
