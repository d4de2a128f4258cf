// Cost of the limiter gain computer on a stereo block, as a multiple of real time at 44.1 kHz.

#include <benchmark/benchmark.h>

#include <juce_core/juce_core.h>

#include "engine/dynamics/ZRKDynamicsProcessor.h"

namespace
{
    // The argument switches stereo linking: 0 runs the two channels unlinked, 1 linked. All other
    // settings are the same in both rows.
    void dynamicsStereo (benchmark::State& state)
    {
        constexpr float sampleRate = 44100.0f;
        constexpr int blockSize = 512;
        ZRKDynamicsProcessor limiter;
        limiter.leftDetector.sampleRate = sampleRate;
        limiter.rightDetector.sampleRate = sampleRate;
        limiter.curve = compressorCurve;
        limiter.stereoLinked = state.range (0) != 0;
        limiter.setParameters (0.001f, 0.1f, -0.5f, 10000000.0f, 6.0f);

        std::array<float, blockSize> input {}, left {}, right {};
        juce::Random random (1);
        // Seeded noise in [-1, 1), the same in each run.
        for (auto& sample : input)
            sample = 2.0f * (random.nextFloat() - 0.5f);

        for (auto _ : state)
        {
            // Both channels start every iteration from the same noise, so the linked and unlinked
            // rows get identical input. The limiter itself is not reset and carries its state from
            // one iteration to the next.
            left = input;
            right = input;
            for (int i = 0; i < blockSize; ++i)
                limiter.processStereo (left[(size_t) i], right[(size_t) i]);
            benchmark::DoNotOptimize (left.data());
        }

        const auto samples = static_cast<double> (state.iterations()) * blockSize;
        state.SetItemsProcessed (static_cast<int64_t> (samples));
        state.counters["xRealTime"] = benchmark::Counter (samples / sampleRate, benchmark::Counter::kIsRate);
    }
}

// Two rows, unlinked first, to be compared by their time per block.
BENCHMARK (dynamicsStereo)->Arg (0)->Arg (1);
