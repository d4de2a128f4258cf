#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp_collection/synthesis/SampleVoice.h"

namespace
{
    using namespace DspCollection;

    /** A low sine of period samples over length samples and the sixteen guard values after
        them, which continue it; unprepared, so the voice's output is it read 8 samples late. */
    std::vector<float> sineData (int length, double period)
    {
        std::vector<float> data (size_t (length + 16));

        for (size_t i = 0; i < data.size(); ++i)
            data[i] = float (std::sin (2 * M_PI * double (i) / period));

        return data;
    }

    /** The sine at a position of the played sample (start at 0), as the voice reads it. */
    double expectedAt (double position, double period)
    {
        return std::sin (2 * M_PI * (position + 8) / period);
    }

    /** The interpolator's passband loss at these low frequencies. */
    constexpr double tolerance = 0.01;

    TEST (SampleVoiceTest, InterpolatesAtFractionalRates)
    {
        const double period = 100;
        const auto data = sineData (1000, period);

        for (const float rate : { 1.0f, 0.7f, 1.37f })
        {
            SCOPED_TRACE (rate);
            SampleVoice voice;
            std::vector<float> out (500);
            EXPECT_EQ (voice.render (out.data(), data.data(), 500, 0.0f, rate, 1000, 0, 0.0f), SampleVoice::playing);

            for (int i = 0; i < 500; ++i)
                ASSERT_NEAR (out[size_t (i)], expectedAt (i * double (rate), period), tolerance) << i;
        }
    }

    TEST (SampleVoiceTest, ANoteContinuesAcrossBlocksAndGlidesItsRate)
    {
        const double period = 80;
        const auto data = sineData (4000, period);
        SampleVoice whole, split;
        std::vector<float> a (600), b (600);
        whole.render (a.data(), data.data(), 300, 0.0f, 1.0f, 4000, 0, 0.0f);
        whole.render (a.data() + 300, data.data(), 300, 1.0f / 300, 2.0f, 4000, -1, 0.0f);
        split.render (b.data(), data.data(), 300, 0.0f, 1.0f, 4000, 0, 0.0f);

        for (int i = 300; i < 600; i += 100)
            split.render (b.data() + i, data.data(), 100, 1.0f / 300, 2.0f, 4000, -1, 0.0f);

        // The rate moves from 1 to 2 over the glide: the position follows its running sum.
        double position = 0, rate = 1;

        for (int i = 0; i < 600; ++i)
        {
            ASSERT_NEAR (a[size_t (i)], expectedAt (position, period), tolerance) << i;
            position += rate;

            if (i >= 300)
                rate = std::min (2.0, rate + 1.0 / 300);
        }

        for (int i = 0; i < 400; ++i)
            ASSERT_NEAR (a[size_t (i)], b[size_t (i)], 1e-6) << i;
    }

    TEST (SampleVoiceTest, RunningOffEitherEndGivesSilenceAndItsResult)
    {
        const auto data = sineData (100, 50);
        std::vector<float> out (20, 9.0f);

        // Backward from the start: positions 4 down to 0 after the offset, then silence.
        SampleVoice backward;
        EXPECT_EQ (backward.render (out.data(), data.data(), 20, 0.0f, -1.0f, 100, 0, 0.0f), SampleVoice::ranPastStart);

        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR (out[size_t (i)], expectedAt (-i, 50), tolerance) << i;

        for (int i = 5; i < 20; ++i)
            EXPECT_EQ (out[size_t (i)], 0.0f) << i;

        // Forward past an end without a loop.
        SampleVoice forward;
        std::fill (out.begin(), out.end(), 9.0f);
        EXPECT_EQ (forward.render (out.data(), data.data(), 20, 0.0f, 1.0f, 100, 90, 0.0f), SampleVoice::ranPastEnd);

        for (int i = 0; i < 10; ++i)
            EXPECT_NEAR (out[size_t (i)], expectedAt (90 + i, 50), tolerance) << i;

        for (int i = 10; i < 20; ++i)
            EXPECT_EQ (out[size_t (i)], 0.0f) << i;

        // A start beyond the end starts at the end.
        SampleVoice late;
        EXPECT_EQ (late.render (out.data(), data.data(), 4, 0.0f, 1.0f, 100, 5000, 0.0f), SampleVoice::ranPastEnd);
        EXPECT_EQ (out[0], 0.0f);
    }

    TEST (SampleVoiceTest, LoopsWrapIntoTheLoopAtAnyRate)
    {
        // The sample is 300 samples of a sine of period 50, so a loop of its last 100 samples is
        // seamless and a played position p reads the sine at p whether or not it wrapped.
        const double period = 50;
        const auto data = sineData (300, period);

        const struct { float rate; float loop; } cases[] = {
            { 1.0f, 100.0f }, { 0.9f, 100.0f }, { 37.3f, 100.0f }, { 1.0f, 5000.0f }
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.rate);
            SampleVoice voice;
            std::vector<float> out (1000);
            EXPECT_EQ (voice.render (out.data(), data.data(), 1000, 0.0f, c.rate, 300, 0, c.loop), SampleVoice::playing);

            for (int i = 0; i < 1000; ++i)
                ASSERT_NEAR (out[size_t (i)], expectedAt (i * double (c.rate), period), tolerance) << i;
        }
    }

    TEST (SampleVoiceTest, AReleasedVoiceRendersNothing)
    {
        const auto data = sineData (100, 50);
        SampleVoice voice;
        voice.release();
        voice.release();
        std::vector<float> out (8, 9.0f);
        EXPECT_EQ (voice.render (out.data(), data.data(), 8, 0.0f, 1.0f, 100, 0, 0.0f), SampleVoice::playing);
        EXPECT_EQ (out, std::vector<float> (8, 9.0f));
    }
}
