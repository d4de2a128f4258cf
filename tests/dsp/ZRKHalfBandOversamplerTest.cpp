/*
 * Holds the half-band oversampler to JUCE's own oversampler, used as the reference for factor,
 * latency and samples. Both get the same signal in the same blocks: each is upsampled, distorted
 * in place at the high rate, and brought down again, and the results are compared after each
 * direction. The oversampler keeps filter history and the oversampled block between calls, so
 * upsample has to come before its matching downsample. Further tests cover reset, allocation while
 * processing, and blocks that do not fit what was prepared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "dsp/ZRKHalfBandOversampler.h"
#include "support/AllocationCounter.h"

namespace
{
    using Oversampler = ZRKHalfBandOversampler;
    constexpr int numChannels = 2;
    constexpr float tolerance = 1.0e-6f;

    struct Setting
    {
        int exponent;
        Oversampler::Quality quality;
        Oversampler::Latency latency;
    };

    // JUCE takes the factor as an exponent, so 2 means 4x, and the two enums become its flags for
    // maximum quality and integer latency. The object is returned as a temporary and built
    // directly in the caller's variable, which matters because JUCE's class cannot be copied.
    juce::dsp::Oversampling<float> makeReference (const Setting& setting)
    {
        return juce::dsp::Oversampling<float> (numChannels, static_cast<size_t> (setting.exponent),
                                               juce::dsp::Oversampling<float>::filterHalfBandFIREquiripple,
                                               setting.quality == Oversampler::Quality::maximum,
                                               setting.latency == Oversampler::Latency::integer);
    }

    /** Every exponent the oversampler runs, with both filter sets and both latency modes. */
    std::vector<Setting> everySetting()
    {
        std::vector<Setting> settings;

        // Exponent 0 is included, so the path without rate change is compared too; each exponent
        // yields four settings.
        for (int exponent = 0; exponent <= Oversampler::maxFactorExponent; ++exponent)
            for (const auto quality : { Oversampler::Quality::standard, Oversampler::Quality::maximum })
                for (const auto latency : { Oversampler::Latency::fractional, Oversampler::Latency::integer })
                    settings.push_back ({ exponent, quality, latency });

        return settings;
    }

    /** A stereo test signal: uniform noise, or a sine per channel at a different frequency. */
    juce::AudioBuffer<float> makeSignal (bool noise, int length)
    {
        juce::AudioBuffer<float> signal (numChannels, length);
        // The fixed seed makes the noise the same on each call, so a failure can be repeated.
        juce::Random random (1234);

        // Channel 0 is filled completely before channel 1, so the two draw different noise from
        // the one generator. In the sine case channel 1 advances 0.0742 radians per sample, twice
        // as fast as channel 0, and swapped channels would show.
        for (int ch = 0; ch < numChannels; ++ch)
            for (int i = 0; i < length; ++i)
                signal.setSample (ch, i, noise ? 2.0f * random.nextFloat() - 1.0f
                                               : 0.9f * (float) std::sin (0.0371 * (ch + 1) * i + 0.3 * ch));

        return signal;
    }

    /** A memoryless bend applied to both oversampled streams, so the way down carries out-of-band content. */
    void bend (const juce::dsp::AudioBlock<float>& block)
    {
        // The block is a view, so these writes land in the oversampler's own storage although the
        // parameter is const.
        for (size_t ch = 0; ch < block.getNumChannels(); ++ch)
            for (size_t i = 0; i < block.getNumSamples(); ++i)
                block.setSample ((int) ch, (int) i, std::tanh (2.0f * block.getSample ((int) ch, (int) i)));
    }

    float largestDifference (const juce::dsp::AudioBlock<float>& ours, const juce::dsp::AudioBlock<float>& reference, size_t channels)
    {
        // The sample count comes from the first block alone, so callers must make sure that the
        // second is at least as long and that both have the given channels.
        auto largest = 0.0f;

        for (size_t ch = 0; ch < channels; ++ch)
            for (size_t i = 0; i < ours.getNumSamples(); ++i)
                largest = std::max (largest, std::abs (ours.getSample ((int) ch, (int) i) - reference.getSample ((int) ch, (int) i)));

        return largest;
    }
}

TEST (ZRKHalfBandOversampler, ReportsJucesFactorAndLatencyForEverySetting)
{
    for (const auto& setting : everySetting())
    {
        SCOPED_TRACE (testing::Message() << "exponent " << setting.exponent << " quality " << (int) setting.quality
                                         << " latency " << (int) setting.latency);
        auto reference = makeReference (setting);
        reference.initProcessing (64);
        Oversampler ours (numChannels, setting.exponent, setting.quality, setting.latency);

        EXPECT_EQ ((size_t) ours.getFactor(), reference.getOversamplingFactor());
        // Latency is compared without a tolerance, in the fractional settings as well.
        EXPECT_EQ (ours.getLatencyInSamples(), reference.getLatencyInSamples());
    }
}

TEST (ZRKHalfBandOversampler, BothPathsMatchJucesOversamplerInBlocksOfAnySize)
{
    // Blocks of one sample, odd sizes, and sizes on and off the vector width, in one stream.
    const std::vector<int> blockSizes { 1, 7, 64, 333, 1, 512, 16, 17, 250 };
    // Both oversamplers are prepared for 512 samples, the largest block, and the smaller ones use
    // only part of that room.
    const auto maximumBlock = *std::max_element (blockSizes.begin(), blockSizes.end());
    // The sizes add up to 1201 samples, which is the length of the whole stream.
    const auto length = std::accumulate (blockSizes.begin(), blockSizes.end(), 0);

    for (const auto noise : { true, false })
        for (const auto& setting : everySetting())
        {
            SCOPED_TRACE (testing::Message() << (noise ? "noise" : "sine") << ", exponent " << setting.exponent << " quality "
                                             << (int) setting.quality << " latency " << (int) setting.latency);
            const auto input = makeSignal (noise, length);
            auto reference = makeReference (setting);
            reference.initProcessing ((size_t) maximumBlock);
            // A new instance for each setting starts with empty history, as the new reference
            // does.
            Oversampler ours (numChannels, setting.exponent, setting.quality, setting.latency);
            ours.prepare (maximumBlock);

            juce::AudioBuffer<float> ourOutput (numChannels, length), referenceOutput (numChannels, length);
            auto worstUp = 0.0f;
            int start = 0;

            for (const auto blockSize : blockSizes)
            {
                const auto in = juce::dsp::AudioBlock<const float> (input).getSubBlock ((size_t) start, (size_t) blockSize);
                const auto ourUp = ours.upsample (in);
                const auto referenceUp = reference.processSamplesUp (in);
                // These sizes must agree before largestDifference runs, since it indexes both
                // blocks with the sizes of ours.
                ASSERT_EQ (ourUp.getNumSamples(), referenceUp.getNumSamples());
                ASSERT_EQ (ourUp.getNumChannels(), referenceUp.getNumChannels());
                // The upward path is measured before the bend, so an error here cannot be confused
                // with one from the distortion or the way down.
                worstUp = std::max (worstUp, largestDifference (ourUp, referenceUp, numChannels));

                // downsample receives only the destination, so the bend has to change the block
                // that upsample returned, in place and before the call.
                bend (ourUp);
                bend (referenceUp);
                // Each output block goes to its own position in the stream, so the comparison at
                // the end also covers the joins between blocks.
                auto ourOut = juce::dsp::AudioBlock<float> (ourOutput).getSubBlock ((size_t) start, (size_t) blockSize);
                auto referenceOut = juce::dsp::AudioBlock<float> (referenceOutput).getSubBlock ((size_t) start, (size_t) blockSize);
                ours.downsample (ourOut);
                reference.processSamplesDown (referenceOut);
                start += blockSize;
            }

            EXPECT_LE (worstUp, tolerance);
            EXPECT_LE (largestDifference (juce::dsp::AudioBlock<float> (ourOutput), juce::dsp::AudioBlock<float> (referenceOutput), numChannels),
                       tolerance);
            // Two silent outputs would also agree perfectly, so some level is required.
            EXPECT_GT (ourOutput.getMagnitude (0, length), 0.1f) << "the comparison saw a signal";
        }
}

TEST (ZRKHalfBandOversampler, ResetClearsTheHistoryAndProcessingAllocatesNothing)
{
    constexpr int blockSize = 96;
    const auto loud = makeSignal (true, blockSize);
    juce::AudioBuffer<float> output (numChannels, blockSize);

    for (int exponent = 0; exponent <= Oversampler::maxFactorExponent; ++exponent)
    {
        SCOPED_TRACE (exponent);
        Oversampler ours (numChannels, exponent, Oversampler::Quality::standard, Oversampler::Latency::integer);
        ours.prepare (blockSize);
        juce::dsp::AudioBlock<float> out (output);

        {
            // The counter lives only around the two processing calls, after prepare has already
            // reserved its buffers.
            const vrex::test::AllocationCounter counter;
            ours.upsample (juce::dsp::AudioBlock<const float> (loud));
            ours.downsample (out);
            EXPECT_EQ (counter.getCount(), 0);
        }

        // The noise block has left non-zero filter history behind; without a working reset it
        // would ring into the silence below.
        ours.reset();
        juce::AudioBuffer<float> silence (numChannels, blockSize);
        silence.clear();

        // Four blocks make 384 silent samples, so history that emerges late through the filters is
        // seen as well.
        for (int block = 0; block < 4; ++block)
        {
            const auto up = ours.upsample (juce::dsp::AudioBlock<const float> (silence));
            // A default Range runs from 0 to 0, so both the minimum and the maximum must be
            // exactly zero.
            EXPECT_EQ (up.findMinAndMax(), juce::Range<float>());
            ours.downsample (out);
            EXPECT_EQ (output.getMagnitude (0, blockSize), 0.0f);
        }
    }
}

TEST (ZRKHalfBandOversampler, UnpreparedOrOverlongBlocksNeverTouchMemoryItDoesNotOwn)
{
    Oversampler unprepared (numChannels, 1, Oversampler::Quality::standard, Oversampler::Latency::fractional);
    const auto signal = makeSignal (true, 256);
    // Without prepare there is no room for samples, so the returned block has to be empty.
    EXPECT_EQ (unprepared.upsample (juce::dsp::AudioBlock<const float> (signal)).getNumSamples(), 0u);

    // Assertions only log unless a debugger is attached, so this runs in every build.
    Oversampler ours (numChannels, 2, Oversampler::Quality::standard, Oversampler::Latency::fractional);
    ours.prepare (64);
    // Of the 256 samples given, only the prepared 64 are taken: at factor 4 that makes 256
    // oversampled samples, where the full input would make 1024.
    EXPECT_EQ (ours.upsample (juce::dsp::AudioBlock<const float> (signal)).getNumSamples(), 64u * 4u);

    juce::AudioBuffer<float> output (numChannels, 256);
    output.clear();
    juce::dsp::AudioBlock<float> out (output);
    ours.downsample (out);
    // Only the first 64 output samples may be written; the 192 after them must keep the zeros from
    // clear.
    EXPECT_EQ (output.getMagnitude (64, 192), 0.0f);
}
