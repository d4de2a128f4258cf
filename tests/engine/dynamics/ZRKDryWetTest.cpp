/*
 * Checks a mixer that blends a stored dry signal into wet buffers in place. A test prepares the
 * mixer, sets the law and the mix target, writes the dry samples into dryBuffer and then calls
 * process, which overwrites the wet samples. prepare must come first, since it sizes and clears
 * the dry buffer. The last test compares one long block with single-sample calls while the mix is
 * still moving.
 */
#include <gtest/gtest.h>

#include "engine/dynamics/ZRKDryWet.h"

TEST (ZRKDryWet, MixesDryIntoWetByTheSelectedLaw)
{
    struct Case { int curve; float mix; double dryWeight; double wetWeight; };
    // Law 0 weighs dry by 1 - m and wet by m. Law 1 uses 1 - m * m and 1 - (1 - m) * (1 - m): a
    // mix of 0.2 gives 0.96 and 0.36. A mix outside 0 to 1 weighs like the nearer end.
    const Case cases[] {
        { 0, 0.5f, 0.5, 0.5 },
        { 1, 0.5f, 0.75, 0.75 },
        { 0, 0.2f, 0.8, 0.2 },
        { 1, 0.2f, 0.96, 0.36 },
        { 1, 0.0f, 1.0, 0.0 },
        { 1, 1.0f, 0.0, 1.0 },
        { 0, -0.5f, 1.0, 0.0 },
        { 0, 1.5f, 0.0, 1.0 },
        { 2, 0.5f, 0.0, 1.0 }, // an unknown law leaves the wet signal alone
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "curve " << c.curve << " mix " << c.mix);
        ZRKDryWet mixer;
        mixer.prepare (44100.0f, 8.0f);
        mixer.smoothingEnabled = false;
        mixer.mixCurve = c.curve;
        mixer.setSmoothedTarget (0, c.mix);

        // Dry and wet share index 3, so the mixer must pair samples by position. With law 0 and
        // mix 0.2, left becomes 0.8 * 0.4 + 0.2 * 0.6 = 0.44.
        mixer.dryBuffer.setSample (0, 3, 0.4f);
        mixer.dryBuffer.setSample (1, 3, -1.0f);
        float wetLeft[8] {}, wetRight[8] {};
        wetLeft[3] = 0.6f;
        wetRight[3] = 0.25f;

        mixer.process (wetLeft, wetRight, 8);
        EXPECT_NEAR (wetLeft[3], c.dryWeight * 0.4 + c.wetWeight * 0.6, 1e-6);
        EXPECT_NEAR (wetRight[3], c.dryWeight * -1.0 + c.wetWeight * 0.25, 1e-6);
        // lastMix reports the mix as it was set, before limiting: -0.5 stays -0.5 although it
        // weighs like 0.
        EXPECT_EQ (mixer.lastMix, c.mix);
    }
}

TEST (ZRKDryWet, PrepareSizesAndClearsTheDryBuffer)
{
    ZRKDryWet mixer;
    mixer.prepare (44100.0f, 64.0f);
    mixer.dryBuffer.setSample (1, 10, 1.0f);
    // The second prepare changes the size and must also remove the 1.0 written above.
    mixer.prepare (48000.0f, 128.0f);

    EXPECT_EQ (mixer.dryBuffer.getNumChannels(), 2);
    EXPECT_EQ (mixer.dryBuffer.getNumSamples(), 128);
    EXPECT_EQ (mixer.dryBuffer.getMagnitude (0, 128), 0.0f);
}

TEST (ZRKDryWet, SamplesBeyondThePreparedBlockStayWet)
{
    ZRKDryWet mixer;
    mixer.prepare (44100.0f, 8.0f);
    mixer.smoothingEnabled = false;
    // A mix of 0 is fully dry, and the dry buffer is still silent, so mixed samples turn to 0 and
    // unmixed ones keep their wet value.
    mixer.setSmoothedTarget (0, 0.0f);

    std::vector<float> left (16, 0.5f), right (16, -0.5f);
    mixer.process (left.data(), right.data(), 16);

    for (size_t i = 0; i < 16; ++i)
    {
        EXPECT_EQ (left[i], i < 8 ? 0.0f : 0.5f) << i;
        EXPECT_EQ (right[i], i < 8 ? 0.0f : -0.5f) << i;
    }
}

TEST (ZRKDryWet, ARampingMixGivesTheSameInOneBlockAsSampleBySample)
{
    for (const auto curve : { ZRKDryWet::linearMixCurve, ZRKDryWet::boostedMixCurve })
    {
        SCOPED_TRACE (curve);
        constexpr int numSamples = 300;
        ZRKDryWet whole, single;
        std::vector<float> left (numSamples), right (numSamples);

        for (auto* mixer : { &whole, &single })
        {
            mixer->prepare (96000.0f, (float) numSamples); // a ramp of 557 samples outlasts the block
            mixer->mixCurve = curve;
            // Both ramps must start from the same known value, or the two mixers would differ from
            // the first sample.
            mixer->smoothedValues[0].setValueImmediately (0.0f);
            mixer->setSmoothedTarget (0, 0.9f);

            for (int i = 0; i < numSamples; ++i)
            {
                mixer->dryBuffer.setSample (0, i, std::sin (0.05f * (float) i));
                mixer->dryBuffer.setSample (1, i, 0.5f);
            }
        }

        for (int i = 0; i < numSamples; ++i)
        {
            left[(size_t) i] = std::cos (0.03f * (float) i);
            right[(size_t) i] = -0.25f;
        }

        auto wholeLeft = left, wholeRight = right;
        whole.process (wholeLeft.data(), wholeRight.data(), numSamples);

        for (int i = 0; i < numSamples; ++i)
        {
            // The single-sample mixer reads its dry signal from the start of its buffer.
            single.dryBuffer.setSample (0, 0, whole.dryBuffer.getSample (0, i));
            single.dryBuffer.setSample (1, 0, whole.dryBuffer.getSample (1, i));
            // A call of length 1 moves the ramp on by one step, so after 300 calls this mixer has
            // the mix that the other reached in one block.
            single.process (&left[(size_t) i], &right[(size_t) i], 1);
            ASSERT_EQ (wholeLeft[(size_t) i], left[(size_t) i]) << i;
            ASSERT_EQ (wholeRight[(size_t) i], right[(size_t) i]) << i;
        }

        EXPECT_EQ (whole.lastMix, single.lastMix);
        EXPECT_GT (whole.lastMix, 0.0f);
        EXPECT_LT (whole.lastMix, 0.9f); // still ramping, so every sample had its own mix
    }
}
