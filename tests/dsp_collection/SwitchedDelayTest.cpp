/*
 * Drives a delay line whose length changes are masked by a fade to a scaled copy of the undelayed
 * input, a hold and a fade back in. The input is a function of absolute time, so the expected
 * output at any sample can be computed directly from the old or new delay. The tests run the delay
 * in consecutive blocks, and each run must start where the previous one ended, because the delay
 * keeps its history between calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp_collection/synthesis/SwitchedDelay.h"

namespace
{
    using namespace DspCollection;

    // A pure function of time: a delay of d is checked against inputAt (t - d) without storing any
    // history.
    float inputAt (long t)
    {
        return float (std::sin (0.0123 * double (t)) + 0.3 * std::cos (0.771 * double (t)));
    }

    /** Runs blocks of blockSize samples over [start, start + count) of the test input. */
    std::vector<float> switchedDelayRun (SwitchedDelay& delay, long start, int count, int blockSize)
    {
        std::vector<float> in (static_cast<size_t> (count)), out (static_cast<size_t> (count));

        for (int i = 0; i < count; ++i)
            in[size_t (i)] = inputAt (start + i);

        // The last block is cut to what remains: 256 samples in blocks of 100 run as 100, 100 and
        // 56.
        for (int i = 0; i < count; i += blockSize)
            delay.process (in.data() + i, out.data() + i, std::min (blockSize, count - i));

        return out;
    }

    TEST (SwitchedDelayTest, ALengthChangeFadesOutHoldsAndFadesBackIn)
    {
        const float holdGain = 0.5f;
        SwitchedDelay delay (1000, 48000, holdGain);
        ASSERT_EQ (delay.getRampLength(), 960);

        // Settle at 100 samples, then ask for 200 at a block boundary.
        delay.setDelay (100);
        // The 10240 settling samples leave ample room for the first change, from 0 to 100, to
        // finish both of its 960-sample fades.
        const int blockSize = 256, settle = 40 * blockSize;
        switchedDelayRun (delay, 0, settle, blockSize);
        ASSERT_EQ (delay.getLengthInUse(), 100);
        delay.setDelay (200);
        // 3072 samples run past the end of the fade-in at 2184, so the last 888 check the plain
        // new delay.
        const int count = 12 * blockSize;
        const auto out = switchedDelayRun (delay, settle, count, blockSize);

        // 960 faded samples end inside the fourth block (960 = 3 256 + 192); the hold covers the
        // rest of that block (64 samples) and 200 more; then 960 samples fade back in.
        const int fadeOutEnd = 960, holdEnd = 1024 + 200, fadeInEnd = holdEnd + 960;
        const double step = 1.0 / 960;

        for (int i = 0; i < count; ++i)
        {
            const long t = settle + i;
            const double substitute = holdGain * inputAt (t);
            double expected;

            if (i < fadeOutEnd)
            {
                // The fade has already moved one step on the first sample, 959/960, and reaches
                // exactly 0 at i = 959.
                const double fade = 1 - (i + 1) * step;
                expected = fade * inputAt (t - 100) + (1 - fade) * substitute;
            }
            else if (i < holdEnd)
            {
                expected = substitute;
            }
            else if (i < fadeInEnd)
            {
                const double fade = (i - holdEnd + 1) * step;
                expected = fade * inputAt (t - 200) + (1 - fade) * substitute;
            }
            else
            {
                expected = inputAt (t - 200);
            }

            ASSERT_NEAR (out[size_t (i)], expected, 1e-4) << i;
        }

        EXPECT_EQ (delay.getLengthInUse(), 200);
    }

    TEST (SwitchedDelayTest, ANewLengthDuringAChangeWaitsForItsEnd)
    {
        SwitchedDelay delay (1000, 4800, 0.0f);   // fades of 96 samples
        delay.setDelay (10);
        switchedDelayRun (delay, 0, 2000, 64);
        ASSERT_EQ (delay.getLengthInUse(), 10);

        delay.setDelay (20);
        switchedDelayRun (delay, 2000, 64, 64);     // fading out toward 20
        delay.setDelay (30);
        // The 96-sample fade-out ends 32 samples into this block. The change under way keeps its
        // target of 20, and the request for 30 waits.
        switchedDelayRun (delay, 2064, 64, 64);     // the fade-out ends: 20 is taken
        EXPECT_EQ (delay.getLengthInUse(), 20);
        switchedDelayRun (delay, 2128, 2000, 64);   // then a second change to 30
        EXPECT_EQ (delay.getLengthInUse(), 30);

        const auto settled = switchedDelayRun (delay, 4128, 64, 64);

        for (int i = 0; i < 64; ++i)
            ASSERT_FLOAT_EQ (settled[size_t (i)], inputAt (4128 + i - 30)) << i;
    }

    TEST (SwitchedDelayTest, LengthsAreClampedAndZeroPassesThrough)
    {
        // A maximum of 0 still leaves room for one sample, so the request for 5 is clamped to 1.
        SwitchedDelay tiny (0, 48000, 1.0f);   // room for 1 sample
        tiny.setDelay (5);
        switchedDelayRun (tiny, 0, 4096, 128);
        EXPECT_EQ (tiny.getLengthInUse(), 1);

        // With no setDelay call the length is 0, and the output must equal the input exactly, with
        // no fade at the start.
        SwitchedDelay none (100, 48000, 1.0f);
        const auto out = switchedDelayRun (none, 0, 256, 100);

        for (int i = 0; i < 256; ++i)
            ASSERT_EQ (out[size_t (i)], inputAt (i));
    }
}
