/*
 * Runs blocks of ones through a ZRKFunctionalFadeOut, so that the output is the gain itself, and
 * checks the ramps sample by sample. The gate goes from open through fadingOut to closed, and back
 * through fadingIn, which first waits out the latency. Starting a fade only changes the state;
 * process moves the ramp along and reports the end of a fade-out.
 */
#include <gtest/gtest.h>

#include "processor/ZRKFunctionalFadeOut.h"

namespace
{
    using State = ZRKFunctionalFadeOut::State;

    constexpr float fadeOutSampleRate = 44100.0f;
    constexpr int rampLength = 1764; // 40 ms at 44.1 kHz

    ZRKFunctionalFadeOut makePreparedFade()
    {
        ZRKFunctionalFadeOut fade;
        fade.prepare (fadeOutSampleRate, 512.0f);
        return fade;
    }

    /** Runs the gate over a block of ones and returns the gains it applied to both channels. */
    std::vector<float> runOnes (ZRKFunctionalFadeOut& fade, int numSamples, bool* completed = nullptr)
    {
        std::vector<float> left (static_cast<size_t> (numSamples), 1.0f), right = left;
        float* channels[] { left.data(), right.data() };
        const auto done = fade.process (channels, 2, numSamples);

        if (completed != nullptr)
            *completed = done;

        EXPECT_EQ (left, right);
        return left;
    }
}

TEST (ZRKFunctionalFadeOut, IsOpenAfterConstructionAndPassesTheSignal)
{
    auto fade = makePreparedFade();
    EXPECT_EQ (fade.getState(), State::open);

    for (const auto gain : runOnes (fade, 64))
        EXPECT_EQ (gain, 1.0f);
}

TEST (ZRKFunctionalFadeOut, FadesOutLinearlyOver40MillisecondsThenStaysSilent)
{
    auto fade = makePreparedFade();
    fade.startFadeOut();
    ASSERT_EQ (fade.getState(), State::fadingOut);

    bool completed = false;
    const auto gains = runOnes (fade, rampLength + 100, &completed);

    // The ramp starts at full gain: sample 0 is 1, sample 882 is 0.5 and sample 1763 is still just
    // above 0. Silence begins at sample 1764.
    for (int p = 0; p < rampLength; ++p)
        ASSERT_NEAR (gains[(size_t) p], 1.0 - static_cast<double> (p) / rampLength, 1e-6) << "sample " << p;

    for (size_t p = rampLength; p < gains.size(); ++p)
        ASSERT_EQ (gains[p], 0.0f);

    EXPECT_TRUE (completed);
    EXPECT_EQ (fade.getState(), State::closed);

    // Starts as true, so the false expected below has to come from process.
    bool completedAgain = true;
    runOnes (fade, 16, &completedAgain);
    EXPECT_FALSE (completedAgain) << "completion is reported once";
}

TEST (ZRKFunctionalFadeOut, FadeInWaitsOutTheLatencyBeforeItsRamp)
{
    constexpr int latency = 300;
    auto fade = makePreparedFade();
    fade.setLatencySamples (latency);
    fade.startFadeOut();
    runOnes (fade, rampLength);
    ASSERT_EQ (fade.getState(), State::closed);

    fade.startFadeIn();
    ASSERT_EQ (fade.getState(), State::fadingIn);

    // Run in odd-sized blocks: the ramp must not depend on the block layout.
    std::vector<float> gains;
    // The first two blocks add up to the latency of 300, so the ramp starts on a block border. It
    // ends at sample 2064 inside the fourth block, and the total of 2364 leaves open samples to
    // check.
    for (const auto length : { 7, 293, 1000, 1000, 64 })
        for (const auto gain : runOnes (fade, length))
            gains.push_back (gain);

    for (size_t p = 0; p < gains.size(); ++p)
    {
        // The clamp covers the wait before the ramp and the open gate after it; sample 1182 gives
        // (1182 - 300) / 1764 = 0.5.
        const auto expected = std::clamp ((static_cast<double> (p) - latency) / rampLength, 0.0, 1.0);
        ASSERT_NEAR (gains[p], expected, 1e-6) << "sample " << p;
    }

    EXPECT_EQ (fade.getState(), State::open);
}

TEST (ZRKFunctionalFadeOut, StartingAgainRestartsTheRampExceptAtTheEnds)
{
    auto fade = makePreparedFade();

    fade.startFadeIn();
    EXPECT_EQ (fade.getState(), State::open) << "a fade-in of an open gate changes nothing";

    fade.startFadeOut();
    runOnes (fade, 500);
    fade.startFadeOut();
    // After 500 samples the gain had fallen to about 0.72, so a ramp that carried on would fail
    // here.
    EXPECT_NEAR (runOnes (fade, 1)[0], 1.0f, 1e-6) << "a second fade-out starts from the top";

    runOnes (fade, rampLength);
    ASSERT_EQ (fade.getState(), State::closed);
    fade.startFadeOut();
    EXPECT_EQ (fade.getState(), State::closed) << "a closed gate stays closed";

    fade.startFadeIn();
    runOnes (fade, 100);
    fade.startFadeOut();
    EXPECT_EQ (fade.getState(), State::fadingOut) << "a fade-out may interrupt a fade-in";
}
