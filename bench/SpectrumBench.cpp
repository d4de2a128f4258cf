// Cost of the analyser's real FFT, with JUCE's own real-only transform as the baseline.

#include <benchmark/benchmark.h>

#include <juce_dsp/juce_dsp.h>

#include "engine/analysis/ZRKFFT.h"

namespace
{
    std::vector<float> makeNoise (size_t size)
    {
        // The fixed seed gives both transforms identical input for the same order.
        std::vector<float> noise (size);
        juce::Random random (3);
        for (auto& v : noise)
            v = random.nextFloat() * 2.0f - 1.0f;
        return noise;
    }

    void ourRealFft (benchmark::State& state)
    {
        const auto order = static_cast<int> (state.range (0));
        ZRKFFT fft (order);
        // The argument is the base-2 logarithm of the length: 12 gives 4096 points, 14 gives
        // 16384.
        const auto input = makeNoise (static_cast<size_t> (1 << order));
        auto data = input;

        for (auto _ : state)
        {
            // The transform overwrites its data, so the input is restored on each pass. The copy
            // is timed in both benchmarks, and so adds a similar cost to each.
            std::copy (input.begin(), input.end(), data.begin());
            fft.performForwardOrdered (data.data());
            benchmark::DoNotOptimize (data.data());
        }
    }

    void juceRealFft (benchmark::State& state)
    {
        const auto order = static_cast<int> (state.range (0));
        juce::dsp::FFT fft (order);
        const auto input = makeNoise (static_cast<size_t> (1 << order));
        // JUCE's real-only transform needs room for twice the transform length, as it writes
        // complex pairs in place.
        std::vector<float> data (2 * input.size());

        for (auto _ : state)
        {
            std::copy (input.begin(), input.end(), data.begin());
            // With true, JUCE may skip the negative frequencies, which for real input only mirror
            // the others.
            fft.performRealOnlyForwardTransform (data.data(), true);
            benchmark::DoNotOptimize (data.data());
        }
    }
}

BENCHMARK (ourRealFft)->Arg (12)->Arg (13)->Arg (14);
BENCHMARK (juceRealFft)->Arg (12)->Arg (13)->Arg (14);
