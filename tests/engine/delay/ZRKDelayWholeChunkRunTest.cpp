#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/delay/ZRKDelay.h"

namespace
{
    constexpr float delayWholeChunkRunRate = 48000.0f;

    /** The delay's output for input run through blocks of the given lengths, in turn. */
    std::pair<std::vector<float>, std::vector<float>> runDelay (int mode, const std::vector<int>& blockLengths)
    {
        ZRKDelay delay;
        delay.prepare (delayWholeChunkRunRate, 512.0f);
        delay.setRampSeconds (0.005f);
        delay.setMixTarget (0.8f);
        delay.setFilters (12000.0f, 20.0f);
        delay.mode = mode;

        constexpr int length = 9000;
        std::vector<float> left (length), right (length);
        for (size_t i = 0; i < left.size(); ++i)
        {
            left[i] = std::sin (0.013f * (float) i) * (i % 700 < 350 ? 1.0f : 0.2f);
            right[i] = 0.6f * std::sin (0.029f * (float) i + 1.0f);
        }

        // Times (both taps at the time, no spread) from well inside a chunk's length to beyond it,
        // so that some chunks have every tap just further behind than the chunk is long, some
        // exactly that far, and some a tap within it.
        const float secondsSteps[] { 40.0f / delayWholeChunkRunRate, 63.5f / delayWholeChunkRunRate, 64.0f / delayWholeChunkRunRate, 64.25f / delayWholeChunkRunRate, 90.0f / delayWholeChunkRunRate, 65.0f / delayWholeChunkRunRate, 20.0f / delayWholeChunkRunRate };
        constexpr size_t stepLength = 1200; // blocks end at each step, so both runs set the targets at the same samples
        size_t start = 0;

        for (size_t block = 0; start < left.size(); ++block)
        {
            if (start % stepLength == 0)
                delay.setTargets (0.85f, 0.0f, secondsSteps[(start / stepLength) % std::size (secondsSteps)]);

            const auto toNextStep = stepLength - start % stepLength;
            const auto n = std::min ({ (size_t) blockLengths[block % blockLengths.size()], left.size() - start, toNextStep });
            delay.processBlock (left.data() + start, right.data() + start, (int) n);
            start += n;
        }

        return { left, right };
    }
}

TEST (ZRKDelay, ChunksWithTapsNearTheChunkLengthGiveTheSameOutputAsSingleSamples)
{
    // A chunk whose taps all lie further behind than it is long runs as one piece; one tap at or
    // within that distance must split it where sample-by-sample processing would read its own writes.
    for (const auto mode : { ZRKDelay::stereoMode, ZRKDelay::pingPongMode })
    {
        SCOPED_TRACE (testing::Message() << "mode " << mode);
        const auto singleSamples = runDelay (mode, { 1 });
        const auto blocks = runDelay (mode, { 64, 64, 17, 64, 128, 512, 63 });
        ASSERT_EQ (blocks.first, singleSamples.first);
        ASSERT_EQ (blocks.second, singleSamples.second);
    }
}
