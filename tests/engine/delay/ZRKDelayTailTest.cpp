#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/delay/ZRKDelay.h"

namespace
{
    constexpr float rate = 48000.0f;
    constexpr int burstLength = 201;
    constexpr double burstSeconds = burstLength / static_cast<double> (rate);

    /**
        Measures a delay's ringing: a short Hann-windowed burst (well inside the line's filters) into
        a line with wide-open filters, all wet, and the time from the burst's start to the last
        output sample (either channel) still within 60 dB of the burst's peak.
    */
    double measuredTailSeconds (float seconds, float spread, float feedback, int mode)
    {
        ZRKDelay delay;
        delay.prepare (rate, 512.0f);
        delay.smoothingEnabled = false;
        delay.setRampSeconds (ZRKDelay::rampSecondsForValueType (3));
        delay.setMixTarget (1.0f);
        delay.setTargets (feedback, spread, seconds);
        delay.setFilters (20000.0f, 5.0f);
        delay.mode = mode;

        constexpr float impulse = 0.01f;  // where the loop's saturation is linear
        const auto numSamples = static_cast<int> (rate * 12.0f);
        std::vector<float> left (static_cast<size_t> (numSamples), 0.0f), right (left);

        for (int i = 0; i < burstLength; ++i)
        {
            const auto phase = static_cast<float> (i) / static_cast<float> (burstLength - 1);
            left[static_cast<size_t> (i)] = right[static_cast<size_t> (i)]
                = impulse * 0.5f * (1.0f - std::cos (juce::MathConstants<float>::twoPi * phase)) * std::sin (juce::MathConstants<float>::twoPi * 10.0f * phase);
        }

        delay.processBlock (left.data(), right.data(), numSamples);

        auto last = 0;

        for (int i = 0; i < numSamples; ++i)
            if (std::abs (left[static_cast<size_t> (i)]) > 1e-3f * impulse || std::abs (right[static_cast<size_t> (i)]) > 1e-3f * impulse)
                last = i;

        return static_cast<double> (last) / static_cast<double> (rate);
    }
}

TEST (ZRKDelayTail, TailIsWhenTheEchoesAre60DecibelsDown)
{
    struct Case { const char* name; float seconds, spread, feedback; int mode; };

    for (const auto& c : { Case { "half feedback", 0.1f, 0.0f, 0.5f, ZRKDelay::stereoMode },
                           Case { "negative feedback", 0.05f, 0.0f, -0.8f, ZRKDelay::stereoMode },
                           Case { "spread: the longer tap rings longer", 0.1f, 1.0f, 0.5f, ZRKDelay::stereoMode },
                           Case { "ping-pong", 0.1f, 0.0f, 0.5f, ZRKDelay::pingPongMode } })
    {
        SCOPED_TRACE (c.name);
        const auto period = static_cast<double> (c.seconds) * (1.0 + 0.5 * std::abs (c.spread));
        const auto reported = ZRKDelay::tailSecondsFor (c.seconds, c.spread, c.feedback, c.mode == ZRKDelay::pingPongMode);

        // The last echo above -60 dB lies within the period before the reported end (give or take
        // the burst and a few milliseconds of the loop filters' ringing).
        constexpr double filterRinging = 0.005;
        const auto measured = measuredTailSeconds (c.seconds, c.spread, c.feedback, c.mode);
        EXPECT_LE (measured, reported + burstSeconds + filterRinging);
        EXPECT_GE (measured, reported - period);
    }
}

TEST (ZRKDelayTail, FeedbackThatDoesNotFallReportsTheLongestTailAndNoFeedbackOneEcho)
{
    EXPECT_EQ (ZRKDelay::tailSecondsFor (0.5f, 0.0f, 1.0f, false), ZRKDelay::maxTailSeconds);
    EXPECT_EQ (ZRKDelay::tailSecondsFor (0.5f, 0.0f, -1.25f, true), ZRKDelay::maxTailSeconds);
    EXPECT_EQ (ZRKDelay::tailSecondsFor (20.0f, 0.0f, 0.9f, false), ZRKDelay::maxTailSeconds);
    EXPECT_EQ (ZRKDelay::tailSecondsFor (0.0f, 0.0f, 1.0f, false), 0.0);

    // Without feedback the line gives one echo, a period (of the longer tap) after the input.
    EXPECT_DOUBLE_EQ (ZRKDelay::tailSecondsFor (0.2f, -1.0f, 0.0f, false), static_cast<double> (0.2f) * 1.5);
}
