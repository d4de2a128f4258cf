/*
 * Sends numbered ramps through a ZRKBypassDelay and checks that every output sample is the input
 * from exactly the prepared latency earlier, or silence where there is no such input. A ramp value
 * is its index plus one, so a wrong sample shows how far off the delay is, and zero can only mean
 * silence. Each test prepares the delay first; process then rewrites the block in place.
 */
#include <gtest/gtest.h>

#include "processor/ZRKBypassDelay.h"

namespace
{
    /** A two-channel ramp 1, 2, 3 ... on the left and its negative on the right, from start. */
    juce::AudioBuffer<float> makeRamp (int start, int numSamples)
    {
        juce::AudioBuffer<float> buffer (2, numSamples);
        for (int i = 0; i < numSamples; ++i)
        {
            buffer.setSample (0, i, static_cast<float> (start + i + 1));
            buffer.setSample (1, i, -static_cast<float> (start + i + 1));
        }
        return buffer;
    }
}

TEST (ZRKBypassDelay, DelaysByTheLatencyAcrossBlocksOfAnySize)
{
    for (const auto latency : { 0, 1, 37, 500 })
    {
        SCOPED_TRACE (latency);
        ZRKBypassDelay delay;
        delay.prepare (latency);

        int position = 0;
        for (const auto length : { 1, 13, 256, 700, 3 })
        {
            auto block = makeRamp (position, length);
            delay.process (block, 2);

            for (int i = 0; i < length; ++i)
            {
                const auto source = position + i - latency; // the input sample index that should appear here
                // With latency 37 the third block starts at position 14: i = 30 gives source 7 and
                // expects 8, while i = 22 gives -1 and expects silence.
                const auto expected = source >= 0 ? static_cast<float> (source + 1) : 0.0f;
                ASSERT_EQ (block.getSample (0, i), expected) << "sample " << position + i;
                ASSERT_EQ (block.getSample (1, i), -expected) << "sample " << position + i;
            }

            position += length;
        }
    }
}

TEST (ZRKBypassDelay, StartsEachBypassedRunFromSilence)
{
    ZRKBypassDelay delay;
    delay.prepare (4);

    auto first = makeRamp (0, 8);
    delay.process (first, 2);
    delay.markStale(); // processed blocks ran in between

    auto second = makeRamp (100, 8);
    delay.process (second, 2);

    // The first run left 5 to 8 inside the four-sample delay; after markStale they must not come
    // out here.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (second.getSample (0, i), 0.0f);
    for (int i = 4; i < 8; ++i)
        EXPECT_EQ (second.getSample (0, i), static_cast<float> (100 + i - 4 + 1));
}

TEST (ZRKBypassDelay, AMonoInputIsDelayedAndCopiedToTheSecondChannel)
{
    for (const auto latency : { 0, 3 })
    {
        SCOPED_TRACE (latency);
        ZRKBypassDelay delay;
        delay.prepare (latency);

        auto block = makeRamp (0, 10);
        delay.process (block, 1);

        for (int i = 0; i < 10; ++i)
        {
            const auto expected = i >= latency ? static_cast<float> (i - latency + 1) : 0.0f;
            EXPECT_EQ (block.getSample (0, i), expected);
            EXPECT_EQ (block.getSample (1, i), expected);
        }
    }
}
