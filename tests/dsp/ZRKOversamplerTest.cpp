/*
 * Checks the oversampler as the host-facing code drives it: set the exponent and quality, call
 * prepare, then pair each upsample with a downsample on the same buffer. Between the two calls the
 * oversampled audio is in workingBuffer. The tests cover the derived rate and block size, measure
 * the real delay against the reported one, and check that a low sine survives the round trip. They
 * also cover the pass-through at exponent 0, clearing of history, and blocks longer than prepared.
 */
#include <gtest/gtest.h>

#include "dsp/ZRKOversampler.h"

namespace
{
    std::unique_ptr<ZRKOversampler> makeOversampler (int exponent, bool maxQuality, float rate = 44100.0f, float block = 512.0f)
    {
        auto oversampler = std::make_unique<ZRKOversampler>();
        // The settings go in before prepare, which works out the oversampled rate and block size
        // from the exponent.
        oversampler->factorExponent = exponent;
        oversampler->maxQuality = maxQuality;
        oversampler->prepare (rate, block);
        return oversampler;
    }

    /** Runs a stereo signal through up- and down-sampling in host blocks; returns the left output. */
    std::vector<float> roundTrip (ZRKOversampler& oversampler, const std::vector<float>& signal, int blockSize)
    {
        // The signal length must be a whole multiple of blockSize, because each pass reads a full
        // block from the vector without a bounds check.
        std::vector<float> output;
        juce::AudioBuffer<float> buffer (2, blockSize);

        for (size_t start = 0; start < signal.size(); start += (size_t) blockSize)
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (ch, i, signal[start + (size_t) i]);

            oversampler.upsample (buffer);
            // The shift multiplies by the factor: 128 samples at exponent 1 become 256.
            EXPECT_EQ (oversampler.workingBuffer.getNumSamples(), blockSize << oversampler.factorExponent);
            // The result overwrites the same buffer that held the input.
            oversampler.downsample (buffer);

            for (int i = 0; i < blockSize; ++i)
                output.push_back (buffer.getSample (0, i));
        }

        return output;
    }
}

TEST (ZRKOversampler, RatesAndBlockSizesFollowTheFactor)
{
    struct Case { int exponent; float rate; float block; int expectedRate; int expectedBlock; };
    const Case cases[] {
        { 1, 44100.0f, 512.0f, 88200, 1024 },
        { 1, 44100.4f, 512.0f, 88200, 1024 }, // the rate is rounded before the factor applies
        { 2, 48000.0f, 256.0f, 192000, 1024 },
        { 0, 44100.0f, 512.0f, 44100, 512 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.exponent);
        auto oversampler = makeOversampler (c.exponent, true, c.rate, c.block);
        // For 44100.4 the rate first becomes 44100 and then 88200; doubling first would give
        // 88200.8, which rounds to 88201.
        EXPECT_EQ (oversampler->oversampledRate, c.expectedRate);
        EXPECT_EQ (oversampler->oversampledBlockSize, c.expectedBlock);
        EXPECT_EQ (oversampler->isActive(), c.exponent > 0);
    }
}

TEST (ZRKOversampler, ReportedLatencyIsTheMeasuredImpulseDelay)
{
    constexpr int blockSize = 256;
    constexpr int impulseAt = 17;

    for (int exponent = 1; exponent <= 4; ++exponent)
        for (const auto maxQuality : { false, true })
        {
            SCOPED_TRACE (testing::Message() << "exponent " << exponent << " max quality " << maxQuality);
            auto oversampler = makeOversampler (exponent, maxQuality, 44100.0f, (float) blockSize);
            const auto latency = oversampler->getLatencySamples();
            // The latency has to be a whole number of samples, as the peak position below can only
            // be a whole index.
            EXPECT_EQ (latency, std::round (latency));

            // Eight blocks, 2048 samples, leave room for the delayed peak to come out at the
            // larger factors.
            std::vector<float> impulse (8 * blockSize, 0.0f);
            impulse[impulseAt] = 1.0f;
            const auto output = roundTrip (*oversampler, impulse, blockSize);

            // The peak is searched by magnitude, so an inverted one would be found too.
            const auto peak = std::max_element (output.begin(), output.end(), [] (float a, float b) { return std::abs (a) < std::abs (b); });
            // The impulse's own position is subtracted: a peak at index 77 would mean a delay of
            // 60.
            EXPECT_EQ ((float) (std::distance (output.begin(), peak) - impulseAt), latency);
            EXPECT_GT (std::abs (*peak), 0.5f); // a fractional-delay stage spreads the impulse over neighbours
        }
}

TEST (ZRKOversampler, ALowSineComesBackUnchangedButDelayed)
{
    constexpr int blockSize = 512;
    auto oversampler = makeOversampler (1, true, 44100.0f, (float) blockSize);
    const auto latency = (int) oversampler->getLatencySamples();

    std::vector<float> sine (16 * blockSize);
    for (size_t i = 0; i < sine.size(); ++i)
        sine[i] = 0.5f * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 1000.0 * (double) i / 44100.0);

    const auto output = roundTrip (*oversampler, sine, blockSize);

    // The first four blocks are skipped so that the filters' start-up is over. It also keeps the
    // unsigned index i - latency from wrapping below zero, as long as the latency is at most 2048.
    for (size_t i = 2048; i < output.size(); ++i)
        ASSERT_NEAR (output[i], sine[i - (size_t) latency], 2e-3) << "sample " << i;
}

TEST (ZRKOversampler, FactorZeroPassesAudioThrough)
{
    auto oversampler = makeOversampler (0, true);
    EXPECT_EQ (oversampler->getLatencySamples(), 0.0f);

    juce::AudioBuffer<float> buffer (2, 64);
    for (int i = 0; i < 64; ++i)
    {
        // The channels carry opposite signs, so a swap or a mix between them would show.
        buffer.setSample (0, i, (float) i);
        buffer.setSample (1, i, (float) -i);
    }

    oversampler->upsample (buffer);
    EXPECT_EQ (oversampler->workingBuffer.getNumSamples(), 64);
    // At exponent 0 workingBuffer refers to the host buffer's own memory rather than a copy, so
    // changes made to it between the calls reach the host directly.
    EXPECT_EQ (oversampler->workingBuffer.getReadPointer (0), buffer.getReadPointer (0));
    oversampler->downsample (buffer);

    for (int i = 0; i < 64; ++i)
    {
        ASSERT_EQ (buffer.getSample (0, i), (float) i);
        ASSERT_EQ (buffer.getSample (1, i), (float) -i);
    }
}

TEST (ZRKOversampler, ResetAndReprepareStartFromSilence)
{
    constexpr int blockSize = 128;
    auto oversampler = makeOversampler (1, true, 44100.0f, (float) blockSize);
    std::vector<float> loud (blockSize, 1.0f), silence (4 * blockSize, 0.0f);
    // A block of ones fills the filter history; the output is of no interest here.
    roundTrip (*oversampler, loud, blockSize);

    oversampler->reset();
    for (const auto sample : roundTrip (*oversampler, silence, blockSize))
        ASSERT_EQ (sample, 0.0f);

    roundTrip (*oversampler, loud, blockSize);
    // Going to exponent 0 and back, with prepare after each change, must not bring back history
    // from the earlier run at exponent 1.
    oversampler->factorExponent = 0;
    oversampler->prepare (44100.0f, (float) blockSize);
    EXPECT_FALSE (oversampler->isActive());
    oversampler->factorExponent = 1;
    oversampler->prepare (44100.0f, (float) blockSize);

    for (const auto sample : roundTrip (*oversampler, silence, blockSize))
        ASSERT_EQ (sample, 0.0f);
}

TEST (ZRKOversampler, ABlockLongerThanPreparedNeverOverrunsTheBuffers)
{
    // The assertion only logs unless a debugger is attached, so this runs in every build.
    auto oversampler = makeOversampler (1, false, 44100.0f, 64.0f);
    juce::AudioBuffer<float> buffer (2, 256);
    buffer.clear();
    buffer.setSample (0, 0, 1.0f);

    oversampler->upsample (buffer);
    // Only the 64 prepared samples are taken, giving 128 at factor 2 instead of 512.
    EXPECT_EQ (oversampler->workingBuffer.getNumSamples(), 128);
    oversampler->downsample (buffer);

    // Samples from index 64 on lie beyond the prepared size and must keep their cleared value.
    for (int i = 64; i < 256; ++i)
        ASSERT_EQ (buffer.getSample (0, i), 0.0f) << i;
}
