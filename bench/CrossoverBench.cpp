// Throughput of the three-band crossover blocks and of one multi-mode filter, stereo, at the 2x
// oversampled rate of a 44.1 kHz host. xRealTime is how many real-time streams one core could run.

#include <benchmark/benchmark.h>

#include <juce_audio_basics/juce_audio_basics.h>

#include "filters/ZRKMBPhaseAlignFilter.h"
#include "filters/ZRKMBRefilterFilter.h"
#include "filters/ZRKMBSplitterFilter.h"

namespace
{
    constexpr float oversampledRate = 88200.0f;
    constexpr int crossoverBenchBlockSize = 1024; // a 512-sample host block at 2x

    // The generator has the fixed seed 1, so every run and every benchmark here filters the same
    // noise and their times can be compared. nextFloat() lies in [0, 1), which puts the samples in
    // [-0.25, 0.25).
    std::array<float, crossoverBenchBlockSize> makeInput()
    {
        std::array<float, crossoverBenchBlockSize> input {};
        juce::Random random (1);
        for (auto& sample : input)
            sample = 0.5f * (random.nextFloat() - 0.5f);
        return input;
    }

    // A pair is one left and one right sample, so stereo input counts once. kIsRate divides the
    // counter by the measured seconds: 1,000 iterations are 1,024,000 pairs, or about 11.6 s of
    // audio at 88.2 kHz, and if they took 0.1 s, xRealTime reads about 116.
    void report (benchmark::State& state)
    {
        const auto pairs = static_cast<double> (state.iterations()) * crossoverBenchBlockSize;
        state.SetItemsProcessed (static_cast<int64_t> (pairs));
        state.counters["xRealTime"] = benchmark::Counter (pairs / oversampledRate, benchmark::Counter::kIsRate);
    }

    /** The same through the block operations, each member filter over the whole block in turn. */
    void splitRefilterAndSumBlocks (benchmark::State& state)
    {
        // Flushes denormal results to zero until the function returns, so that very small values
        // in the filter states cannot slow the arithmetic and distort the timing.
        const juce::ScopedNoDenormals noDenormals;
        ZRKMBSplitterFilter splitter;
        ZRKMBRefilterFilter refilter;
        splitter.prepare (oversampledRate, static_cast<float> (crossoverBenchBlockSize));
        refilter.prepare (oversampledRate, static_cast<float> (crossoverBenchBlockSize));
        const auto input = makeInput();
        // Four buffers for the low and high bands are enough, because the mid band goes back into
        // left and right, over the input.
        std::array<float, crossoverBenchBlockSize> left {}, right {}, lowLeft {}, lowRight {}, highLeft {}, highRight {};
        const auto gliding = state.range (0) != 0;
        float low = 200.0f;

        for (auto _ : state)
        {
            // With argument 1 the lower crossover rises by 1% per block and starts again at 200 Hz
            // once it has passed 800 Hz: 1.01^140 is about 4.03, so a sweep takes some 140 blocks.
            // With argument 0 it stays at 200 Hz.
            if (gliding)
                low = low > 800.0f ? 200.0f : low * 1.01f;

            // Called for every block in both rows, so the settled row also pays for the call.
            // Splitter and refilter must be given the same two frequencies, since the second works
            // on the bands cut by the first.
            splitter.setCrossoverFrequencies (low, 3000.0f);
            refilter.setCrossoverFrequencies (low, 3000.0f);
            // The block call below writes over left and right, so each iteration needs a fresh
            // copy; otherwise it would filter the previous iteration's sum. The two copies are
            // part of the measured time.
            left = input;
            right = input;
            splitter.processBlock (left.data(), right.data(), lowLeft.data(), lowRight.data(), left.data(), right.data(),
                                   highLeft.data(), highRight.data(), crossoverBenchBlockSize);
            refilter.processBlock (lowLeft.data(), lowRight.data(), left.data(), right.data(), highLeft.data(), highRight.data(), crossoverBenchBlockSize);

            // left and right already hold the mid band, so adding low and high completes the sum
            // in place.
            for (size_t i = 0; i < input.size(); ++i)
            {
                left[i] += lowLeft[i] + highLeft[i];
                right[i] += lowRight[i] + highRight[i];
            }

            benchmark::DoNotOptimize (left.data());
            benchmark::DoNotOptimize (right.data());
        }

        report (state);
    }

    /** Split, refilter and sum, sample by sample, as the distortion node's band path does around its stages. */
    void splitRefilterAndSum (benchmark::State& state)
    {
        const juce::ScopedNoDenormals noDenormals;
        ZRKMBSplitterFilter splitter;
        ZRKMBRefilterFilter refilter;
        splitter.prepare (oversampledRate, static_cast<float> (crossoverBenchBlockSize));
        refilter.prepare (oversampledRate, static_cast<float> (crossoverBenchBlockSize));
        const auto input = makeInput();
        std::array<float, crossoverBenchBlockSize> left {}, right {};
        const auto gliding = state.range (0) != 0;
        float low = 200.0f;

        // No copy of the input is needed here: the samples are read from the constant input, and
        // only the summed bands are written to left and right.
        for (auto _ : state)
        {
            if (gliding)
                low = low > 800.0f ? 200.0f : low * 1.01f;

            splitter.setCrossoverFrequencies (low, 3000.0f);
            refilter.setCrossoverFrequencies (low, 3000.0f);

            for (size_t i = 0; i < input.size(); ++i)
            {
                // These start uninitialised. The splitter has to fill them before the refilter,
                // which takes the same six variables, can work on them, so the two calls cannot
                // change places.
                float lowLeft, lowRight, midLeft, midRight, highLeft, highRight;
                splitter.processSample (input[i], input[i], lowLeft, lowRight, midLeft, midRight, highLeft, highRight);
                refilter.processSample (lowLeft, lowRight, midLeft, midRight, highLeft, highRight);
                left[i] = lowLeft + midLeft + highLeft;
                right[i] = lowRight + midRight + highRight;
            }

            benchmark::DoNotOptimize (left.data());
            benchmark::DoNotOptimize (right.data());
        }

        report (state);
    }

    // Runs the align filter alone, in place on one stereo pair. The frequencies never change, yet
    // they are set again for every block, so the time includes the setter called with unchanged
    // values.
    void phaseAlign (benchmark::State& state)
    {
        const juce::ScopedNoDenormals noDenormals;
        ZRKMBPhaseAlignFilter align;
        align.prepare (oversampledRate, static_cast<float> (crossoverBenchBlockSize));
        align.setCrossoverFrequencies (200.0f, 3000.0f);
        const auto input = makeInput();
        std::array<float, crossoverBenchBlockSize> left {}, right {};

        for (auto _ : state)
        {
            left = input;
            right = input;
            align.setCrossoverFrequencies (200.0f, 3000.0f);
            align.processBlock (left.data(), right.data(), crossoverBenchBlockSize);
            benchmark::DoNotOptimize (left.data());
        }

        report (state);
    }

    /** One filter of the filter node's plain pair: settled, and with its cutoff moving every block. */
    void multiFilterBlock (benchmark::State& state)
    {
        const juce::ScopedNoDenormals noDenormals;
        ZRKSingleStageFilter filter;
        filter.prepare (oversampledRate, static_cast<float> (crossoverBenchBlockSize));
        const auto input = makeInput();
        std::array<float, crossoverBenchBlockSize> left {}, right {};
        const auto gliding = state.range (0) != 0;
        float cutoff = 500.0f;

        for (auto _ : state)
        {
            // The cutoff climbs by 2% per block from 500 Hz and returns there once it is above
            // 5,000 Hz, which takes about 117 blocks (1.02^117 is about 10.1).
            if (gliding)
                cutoff = cutoff > 5000.0f ? 500.0f : cutoff * 1.02f;

            filter.setParameters (zrkLowpass, cutoff, 2.0f, 0.2f, 0.0f);
            left = input;
            right = input;
            filter.processBlock (left.data(), right.data(), crossoverBenchBlockSize);
            benchmark::DoNotOptimize (left.data());
        }

        report (state);
    }
}

// Argument 0 keeps the frequency fixed and argument 1 moves it every block, so the difference
// between two rows of one benchmark is the price of the movement. The align benchmark has no such
// argument.
BENCHMARK (splitRefilterAndSum)->Arg (0)->Arg (1);
BENCHMARK (splitRefilterAndSumBlocks)->Arg (0)->Arg (1);
BENCHMARK (phaseAlign);
BENCHMARK (multiFilterBlock)->Arg (0)->Arg (1);
