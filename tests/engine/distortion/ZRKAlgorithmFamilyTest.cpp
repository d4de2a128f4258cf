#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "engine/distortion/ZRKWavefoldDegredation.h"
#include "support/HoldUnitReference.h"

namespace
{
    bool sameBits (float a, float b)
    {
        return std::memcmp (&a, &b, sizeof (a)) == 0;
    }

    /** A prepared family on member, its amount jumping to each target (no ramp). */
    void prepareFamily (ZRKWavefoldDegredation& family, int member)
    {
        family.prepare (44100.0f, 512.0f);
        family.smoothingEnabled = false;
        family.selectMember (member);
    }
}

TEST (ZRKAlgorithmFamily, SettledAmountsFollowEveryJumpAndPrepareInBlocksAndPairs)
{
    // A settled chunk reuses the amounts written for the last settled value; a jump to another
    // value (zeros of both signs among them), a ramp in between and a prepare must all reach
    // the law, in single blocks and in pairs, exactly as sample by sample.
    constexpr int n = 150;
    const float targets[] { 0.3f, 0.7f, 0.3f, -0.0f, 0.0f, -0.0f, 0.5f };

    for (int member = 0; member < ZRKWavefoldDegredation::numMembers; ++member)
    {
        SCOPED_TRACE (testing::Message() << "member " << member);
        ZRKWavefoldDegredation block, sample, pairFirst, pairSecond, sampleSecond;

        for (auto* family : { &block, &sample, &pairFirst, &pairSecond, &sampleSecond })
            prepareFamily (*family, member);

        int offset = 0;

        for (size_t step = 0; step <= std::size (targets); ++step)
        {
            // One extra step after a prepare, whose amounts read 1.0 before the next target.
            const auto afterPrepare = step == std::size (targets);

            if (afterPrepare)
                for (auto* family : { &block, &sample, &pairFirst, &pairSecond, &sampleSecond })
                    prepareFamily (*family, member);
            else
                for (auto* family : { &block, &sample, &pairFirst, &pairSecond, &sampleSecond })
                {
                    // The third target ramps (still moving when its block ends); the others jump.
                    family->smoothingEnabled = step == 2;
                    family->setSmoothedTarget (0, family == &pairSecond || family == &sampleSecond ? targets[(step + 3) % std::size (targets)]
                                                                                                : targets[step]);
                }

            std::vector<float> input (n);
            for (int i = 0; i < n; ++i)
                input[(size_t) i] = 2.5f * reference::testSignal (offset + i);
            offset += n;

            auto blockOutput = input, first = input, second = input;
            block.processBlock (blockOutput.data(), nullptr, n);
            pairFirst.processPairBlock (pairSecond, first.data(), nullptr, second.data(), nullptr, n);

            for (size_t i = 0; i < (size_t) n; ++i)
            {
                auto expected = input[i], expectedSecond = input[i];
                sample.processSample (expected);
                sampleSecond.processSample (expectedSecond);
                ASSERT_TRUE (sameBits (blockOutput[i], expected)) << "step " << step << " sample " << i;
                ASSERT_TRUE (sameBits (first[i], expected)) << "step " << step << " sample " << i;
                ASSERT_TRUE (sameBits (second[i], expectedSecond)) << "step " << step << " sample " << i;
            }
        }
    }
}
