// Cost of up- and down-sampling a stereo host block, as a multiple of real time at 44.1 kHz.

#include <benchmark/benchmark.h>

#include "dsp/ZRKOversampler.h"

namespace
{
    void oversampleRoundTrip (benchmark::State& state)
    {
        constexpr float sampleRate = 44100.0f;
        constexpr int blockSize = 512;
        ZRKOversampler oversampler;
        oversampler.factorExponent = static_cast<int> (state.range (0));
        oversampler.maxQuality = state.range (1) != 0;
        oversampler.prepare (sampleRate, (float) blockSize);

        juce::AudioBuffer<float> buffer (2, blockSize);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (ch, i, std::sin (0.02f * (float) (i + ch)));

        for (auto _ : state)
        {
            oversampler.upsample (buffer);
            oversampler.downsample (buffer);
            benchmark::DoNotOptimize (buffer.getReadPointer (0));
        }

        const auto samples = static_cast<double> (state.iterations()) * blockSize;
        state.SetItemsProcessed (static_cast<int64_t> (samples));
        state.counters["xRealTime"] = benchmark::Counter (samples / sampleRate, benchmark::Counter::kIsRate);
    }
}

BENCHMARK (oversampleRoundTrip)->Args ({ 1, 1 })->Args ({ 1, 0 })->Args ({ 2, 1 });
