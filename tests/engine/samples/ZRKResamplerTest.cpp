/*
 * Runs synthetic signals through ZRKResampler and compares the result with what the mathematics
 * predicts. Tones below both Nyquist limits must come out as the same tone on the new frame grid,
 * and a tone above the new limit must vanish. Frames that fall outside the input must be computed
 * as if it were zero there. The caller chooses both lengths, so the tests size the output
 * themselves.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/samples/ZRKResampler.h"

namespace
{
    std::vector<float> makeSine (double frequency, double rate, int numFrames)
    {
        std::vector<float> samples (static_cast<size_t> (numFrames));
        for (int i = 0; i < numFrames; ++i)
            samples[static_cast<size_t> (i)] = static_cast<float> (std::sin (juce::MathConstants<double>::twoPi * frequency * i / rate));
        return samples;
    }
}

TEST (ZRKResampler, KeepsATonesPitchPhaseAndLevelAcrossRates)
{
    struct Case { double from, to, frequency; };
    const Case cases[] { { 44100.0, 48000.0, 1000.0 }, { 48000.0, 44100.0, 1000.0 },
                         { 44100.0, 96000.0, 15000.0 }, { 96000.0, 44100.0, 19000.0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.from) + " -> " + juce::String (c.to));
        const auto numIn = static_cast<int> (c.from / 2);
        // Half a second of input makes this a whole number in these cases: 22050 frames from 44100
        // to 48000 Hz give 24000.
        const auto numOut = static_cast<int> (std::ceil (numIn * c.to / c.from));
        const auto input = makeSine (c.frequency, c.from, numIn);
        // The fill of 100 is far outside the tone's range, so a frame left unwritten fails the
        // comparison.
        std::vector<float> output (static_cast<size_t> (numOut), 100.0f);

        ZRKResampler (c.from, c.to).process (input.data(), numIn, output.data(), numOut);

        // Away from the ends (where the input stops), the output is the same tone sampled at the new rate.
        const auto margin = static_cast<int> (c.to / 50);
        // The margin is 20 ms, 960 frames at 48 kHz.
        for (int j = margin; j < numOut - margin; ++j)
        {
            const auto expected = std::sin (juce::MathConstants<double>::twoPi * c.frequency * j / c.to);
            ASSERT_NEAR (output[static_cast<size_t> (j)], expected, 2.0e-4) << "frame " << j;
        }
    }
}

TEST (ZRKResampler, RejectsToneAboveTheNewNyquistFrequency)
{
    // 30 kHz at 96 kHz would fold to 14.1 kHz at 44.1 kHz.
    const auto input = makeSine (30000.0, 96000.0, 48000);
    std::vector<float> output (22050);
    ZRKResampler (96000.0, 44100.0).process (input.data(), 48000, output.data(), 22050);

    // The tone's abrupt start and stop spread energy into the audible band, so 1000 frames are
    // dropped at each end, leaving 20050 for the mean.
    double energy = 0.0;
    for (int j = 1000; j < 21050; ++j)
        energy += output[static_cast<size_t> (j)] * output[static_cast<size_t> (j)];

    EXPECT_LT (std::sqrt (energy / 20050.0), 1.0e-5); // below -100 dB
}

TEST (ZRKResampler, TreatsTheInputBeyondItsEndsAsSilence)
{
    const std::vector<float> input (100, 1.0f);
    std::vector<float> output (700, 5.0f);
    // Output frame j reads input position j / 2: frame 199 lies at 99.5, halfway between the last
    // one and the first zero.
    ZRKResampler (1000.0, 2000.0).process (input.data(), 100, output.data(), 700);

    EXPECT_NEAR (output[100], 1.0f, 1.0e-4f);  // inside, a constant stays constant
    EXPECT_NEAR (output[199], 0.5f, 0.1f);     // at the edge the kernel straddles the end
    EXPECT_EQ (output[699], 0.0f);              // beyond the kernel's reach, silence
}
