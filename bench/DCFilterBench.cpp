// Cost of the DC filter on a stereo block, as a multiple of real time at 44.1 kHz.

#include <benchmark/benchmark.h>

#include "filters/ZRKDCFilter.h"

namespace
{
    void dcFilterStereo (benchmark::State& state)
    {
        constexpr float sampleRate = 44100.0f;
        constexpr int blockSize = 512;
        ZRKDCFilter filter;
        filter.cutoffHz = 5.0f;
        filter.prepare (sampleRate, (float) blockSize);

        // A sine on a constant offset of 0.3, so there is a DC part to remove; the values stay
        // between -0.7 and 1.3.
        std::array<float, blockSize> input {}, left {}, right {};
        for (size_t i = 0; i < input.size(); ++i)
            input[i] = 0.3f + std::sin (0.05f * (float) i);

        for (auto _ : state)
        {
            // The filter works in place. Without a fresh copy, later iterations would filter their
            // own output, with the offset already reduced.
            left = input;
            right = input;
            filter.processBlock (left.data(), right.data(), blockSize);
            benchmark::DoNotOptimize (left.data());
        }

        // Counts stereo pairs: 1,000 iterations are 512,000 pairs, about 11.6 s of audio.
        const auto samples = static_cast<double> (state.iterations()) * blockSize;
        state.SetItemsProcessed (static_cast<int64_t> (samples));
        state.counters["xRealTime"] = benchmark::Counter (samples / sampleRate, benchmark::Counter::kIsRate);
    }
}

BENCHMARK (dcFilterStereo);
