#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp_collection/SineFit.h"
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
    constexpr double sampleVoiceTolerance = 0.01;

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
                ASSERT_NEAR (out[size_t (i)], expectedAt (i * double (rate), period), sampleVoiceTolerance) << i;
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
            ASSERT_NEAR (a[size_t (i)], expectedAt (position, period), sampleVoiceTolerance) << i;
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
            EXPECT_NEAR (out[size_t (i)], expectedAt (-i, 50), sampleVoiceTolerance) << i;

        for (int i = 5; i < 20; ++i)
            EXPECT_EQ (out[size_t (i)], 0.0f) << i;

        // Forward past an end without a loop.
        SampleVoice forward;
        std::fill (out.begin(), out.end(), 9.0f);
        EXPECT_EQ (forward.render (out.data(), data.data(), 20, 0.0f, 1.0f, 100, 90, 0.0f), SampleVoice::ranPastEnd);

        for (int i = 0; i < 10; ++i)
            EXPECT_NEAR (out[size_t (i)], expectedAt (90 + i, 50), sampleVoiceTolerance) << i;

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
                ASSERT_NEAR (out[size_t (i)], expectedAt (i * double (c.rate), period), sampleVoiceTolerance) << i;
        }
    }

    /** The pre-emphasis taps for rates above 47500 Hz and below. */
    const double highRateTaps[17] = { 0.0028, -0.0119, 0.0322, -0.0709, 0.1375, -0.2544, 0.4384, -0.6334, 1.7224,
                                      -0.6334, 0.4384, -0.2544, 0.1375, -0.0709, 0.0322, -0.0119, 0.0028 };
    const double lowRateTaps[17] = { 0.0074, -0.0251, 0.0561, -0.1067, 0.1849, -0.3117, 0.5023, -0.7006, 1.7897,
                                     -0.7006, 0.5023, -0.3117, 0.1849, -0.1067, 0.0561, -0.0251, 0.0074 };

    TEST (SampleVoiceTest, PreparationContinuesTheLoopAndAppliesThePreEmphasis)
    {
        const int length = 100;
        const struct { int loop; float rate; const double* taps; } cases[] = {
            { 0, 48000, highRateTaps }, { -3, 44100, lowRateTaps }, { 5, 96000, highRateTaps },
            { 50, 47500, lowRateTaps }, { 500, 48000, highRateTaps }
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (c.loop);
            std::vector<float> data (length + 16, 99.0f);

            for (int i = 0; i < length; ++i)
                data[size_t (i)] = std::sin (0.37 * i) + 0.2f;

            // The guard values continue the loop (a loop above the length counts as the
            // length), or are zeros without one; then a direct FIR from silence.
            std::vector<double> expected (data.begin(), data.begin() + length);
            const int m = std::min (c.loop, length);

            for (int k = 0; k < 16; ++k)
                expected.push_back (m < 1 ? 0.0 : data[size_t (length - m + k % m)]);

            std::vector<double> filtered (expected.size(), 0.0);

            for (size_t n = 0; n < expected.size(); ++n)
                for (size_t j = 0; j <= 16 && j <= n; ++j)
                    filtered[n] += c.taps[j] * expected[n - j];

            SampleVoice::prepareSample (data.data(), length, c.loop, c.rate);

            for (size_t n = 0; n < data.size(); ++n)
                ASSERT_NEAR (data[n], filtered[n], 1e-5) << n;
        }

        std::vector<float> untouched (16, 3.0f);
        SampleVoice::prepareSample (untouched.data(), -1, 4, 48000);
        EXPECT_EQ (untouched, std::vector<float> (16, 3.0f));
    }

    TEST (SampleVoiceTest, PreparedSamplesPlayFlatUpToHighFrequencies)
    {
        // Prepared, the pre-emphasis makes up for the interpolator's loss between samples;
        // the played sample is the unfiltered one at the position itself.
        const int length = 4000;
        const float rate = 0.73f;

        for (const double f : { 0.01, 0.1, 0.2, 0.3 })
        {
            SCOPED_TRACE (f);
            auto prepared = SineFit::sine (length + 16, f);
            auto plain = prepared;
            SampleVoice::prepareSample (prepared.data(), length, 0, 48000);

            SampleVoice a, b;
            std::vector<float> outPrepared (2000), outPlain (2000);
            a.render (outPrepared.data(), prepared.data(), 2000, 0.0f, rate, length, 0, 0.0f);
            b.render (outPlain.data(), plain.data(), 2000, 0.0f, rate, length, 0, 0.0f);

            const auto decibels = [f, rate] (const std::vector<float>& out)
            {
                return 20 * std::log10 (std::abs (SineFit::complexAmplitude (out, 100, 1800, f * rate)));
            };

            EXPECT_NEAR (decibels (outPrepared), 0.0, 0.2);

            if (f >= 0.3)
            {
                EXPECT_LT (decibels (outPlain), -1.0);
            }

            // Past the pre-emphasis's start from silence, sample by sample.
            for (int i = 20; i < 2000; ++i)
                ASSERT_NEAR (outPrepared[size_t (i)], std::sin (2 * M_PI * f * i * rate), 0.03) << i;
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
