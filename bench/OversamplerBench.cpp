// Cost of up- and down-sampling a stereo host block, as a multiple of real time at 44.1 kHz.
//
// "halfBandOversampler" and "juceOversampling" run the same filters (the processor's: standard
// quality, fractional latency) over the same noise, factor by factor and for blocks of 64 and 512
// samples; run them together with --benchmark_filter='halfBand|juceOversampling'.
// "oversampleRoundTrip" is the distortion node's wrapper with its quality setting.

#include <benchmark/benchmark.h>

#include "dsp/ZRKHalfBandOversampler.h"
#include "dsp/ZRKOversampler.h"

namespace
{
    constexpr double sampleRate = 44100.0;
    constexpr int numChannels = 2;

    juce::AudioBuffer<float> makeSine (int blockSize)
    {
        juce::AudioBuffer<float> buffer (numChannels, blockSize);

        for (int ch = 0; ch < numChannels; ++ch)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (ch, i, std::sin (0.02f * (float) (i + ch)));

        return buffer;
    }

    void reportRealTime (benchmark::State& state, int blockSize)
    {
        const auto samples = static_cast<double> (state.iterations()) * blockSize;
        state.SetItemsProcessed (static_cast<int64_t> (samples));
        state.counters["xRealTime"] = benchmark::Counter (samples / sampleRate, benchmark::Counter::kIsRate);
    }

    /**
        Up from one buffer and down into another, nothing between, so no output feeds back into
        the input (a fed-back stream would decay into denormals); Oversampler is ours or JUCE's.
    */
    template <typename Oversampler, typename Up, typename Down>
    void roundTrip (benchmark::State& state, Oversampler& oversampler, Up up, Down down)
    {
        const auto blockSize = static_cast<int> (state.range (1));
        const auto input = makeSine (blockSize);
        juce::AudioBuffer<float> output (numChannels, blockSize);

        for (auto _ : state)
        {
            auto upsampled = (oversampler.*up) (juce::dsp::AudioBlock<const float> (input));
            benchmark::DoNotOptimize (upsampled.getChannelPointer (0));
            juce::dsp::AudioBlock<float> block (output);
            (oversampler.*down) (block);
            benchmark::DoNotOptimize (output.getReadPointer (0));
        }

        reportRealTime (state, blockSize);
    }

    void halfBandOversampler (benchmark::State& state)
    {
        ZRKHalfBandOversampler oversampler (numChannels, static_cast<int> (state.range (0)),
                                            ZRKHalfBandOversampler::Quality::standard, ZRKHalfBandOversampler::Latency::fractional);
        oversampler.prepare (static_cast<int> (state.range (1)));
        roundTrip (state, oversampler, &ZRKHalfBandOversampler::upsample, &ZRKHalfBandOversampler::downsample);
    }

    void juceOversampling (benchmark::State& state)
    {
        using Reference = juce::dsp::Oversampling<float>;
        Reference oversampler (numChannels, static_cast<size_t> (state.range (0)), Reference::filterHalfBandFIREquiripple, false, false);
        oversampler.initProcessing (static_cast<size_t> (state.range (1)));
        roundTrip (state, oversampler, &Reference::processSamplesUp, &Reference::processSamplesDown);
    }

    void oversampleRoundTrip (benchmark::State& state)
    {
        constexpr int blockSize = 512;
        ZRKOversampler oversampler;
        oversampler.factorExponent = static_cast<int> (state.range (0));
        oversampler.maxQuality = state.range (1) != 0;
        oversampler.prepare (static_cast<float> (sampleRate), (float) blockSize);
        const auto input = makeSine (blockSize);
        juce::AudioBuffer<float> buffer (numChannels, blockSize);

        for (auto _ : state)
        {
            // The node works in place: each block starts again from the sine, so nothing feeds back.
            buffer.makeCopyOf (input, true);
            oversampler.upsample (buffer);
            oversampler.downsample (buffer);
            benchmark::DoNotOptimize (buffer.getReadPointer (0));
        }

        reportRealTime (state, blockSize);
    }

    /** Factors 2, 4, 8 and 16 for host blocks of 64 and 512 samples. */
    void everyFactorAndBlock (benchmark::internal::Benchmark* benchmark)
    {
        for (int exponent = 1; exponent <= ZRKHalfBandOversampler::maxFactorExponent; ++exponent)
            for (const auto blockSize : { 64, 512 })
                benchmark->Args ({ exponent, blockSize });
    }
}

BENCHMARK (halfBandOversampler)->Apply (everyFactorAndBlock)->ArgNames ({ "os", "block" });
BENCHMARK (juceOversampling)->Apply (everyFactorAndBlock)->ArgNames ({ "os", "block" });
BENCHMARK (oversampleRoundTrip)->Args ({ 1, 1 })->Args ({ 1, 0 })->Args ({ 2, 1 });
