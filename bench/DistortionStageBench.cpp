// Throughput of one distortion stage, stereo, at the 2× oversampled rate of a 44.1 kHz host.
// items/s counts stereo sample pairs; xRealTime is how many real-time streams one core could run.

#include <benchmark/benchmark.h>

#include "engine/distortion/ZRKVrexProcessor.h"

namespace
{
    constexpr float distortionStageOversampledRate = 88200.0f;
    constexpr int distortionStageBlockSize = 1024; // a 512-sample host block at 2×

    // One prepared stage with its input and working buffers. The input is computed once, outside
    // the timed loop, and stays unchanged; runBlock() works on copies of it. Call select() before
    // the first runBlock() so that the algorithms and the stereo mode are those the row is meant
    // to measure.
    struct StageFixture
    {
        StageFixture()
        {
            stage.prepare (distortionStageOversampledRate, (float) distortionStageBlockSize);
            juce::Random random (1);

            for (int i = 0; i < distortionStageBlockSize; ++i)
            {
                // A sine of amplitude 1.5 plus noise of at most 0.05, so peaks reach about 1.55.
                // The channels use different sine steps and different noise values, so left and
                // right are never just copies of each other.
                inputLeft[(size_t) i] = 1.5f * std::sin (0.01f * (float) i) + 0.1f * (random.nextFloat() - 0.5f);
                inputRight[(size_t) i] = 1.5f * std::sin (0.013f * (float) i) + 0.1f * (random.nextFloat() - 0.5f);
            }
        }

        // Chooses an algorithm for each bank and the stereo mode. stageFamily() calls this inside
        // its timed loop, so its rows include the cost of switching; the other two benchmarks call
        // it once beforehand.
        void select (int positiveIndex, int negativeIndex, int mode)
        {
            stage.stereoMode = mode;
            stage.positiveBank.setAlgorithm (0.6f, positiveIndex);
            stage.negativeBank.setAlgorithm (0.4f, negativeIndex);
            stage.summerLeft.setSmoothedTarget (0, 0.0f);
            stage.summerRight.setSmoothedTarget (0, 0.0f);
        }

        void runBlock()
        {
            left = inputLeft;
            right = inputRight;
            stage.processBlock (left.data(), right.data(), distortionStageBlockSize);
            benchmark::DoNotOptimize (left.data());
            benchmark::DoNotOptimize (right.data());
        }

        ZRKVrexProcessor stage;
        std::array<float, distortionStageBlockSize> inputLeft {}, inputRight {}, left {}, right {};
    };

    // blocksPerIteration must match the number of runBlock() calls in one pass of the timed loop,
    // or both figures are off by that factor. With 6, 100 iterations count 614,400 pairs, about 7
    // s of audio.
    void distortionStageReport (benchmark::State& state, int blocksPerIteration)
    {
        const auto pairs = static_cast<double> (state.iterations()) * blocksPerIteration * distortionStageBlockSize;
        state.SetItemsProcessed (static_cast<int64_t> (pairs));
        state.counters["xRealTime"] = benchmark::Counter (pairs / distortionStageOversampledRate, benchmark::Counter::kIsRate);
    }

    /** All six members of one family in turn (positive member m, negative member m + 1), mode "Stereo". */
    void stageFamily (benchmark::State& state)
    {
        const auto family = static_cast<int> (state.range (0));
        StageFixture fixture;

        for (auto _ : state)
            for (int member = 0; member < 6; ++member)
            {
                // The modulo keeps the negative member inside the family: family 2 pairs 12 with
                // 13, 13 with 14, and so on, and its last member, 17, with 12.
                fixture.select (family * 6 + member, family * 6 + (member + 1) % 6, ZRKVrexProcessor::stereo);
                fixture.runBlock();
            }

        distortionStageReport (state, 6);
        state.SetLabel (ZRKAlgorithmIndex::getFamilyName (family));
    }

    /** One algorithm in both banks. */
    void stageAlgorithm (benchmark::State& state)
    {
        const auto index = static_cast<int> (state.range (0));
        StageFixture fixture;
        fixture.select (index, index, ZRKVrexProcessor::stereo);

        for (auto _ : state)
            fixture.runBlock();

        distortionStageReport (state, 1);
        state.SetLabel (ZRKAlgorithmIndex::getDisplayName (index));
    }

    /** The "Soft"/"Sine" pair in each stereo mode. */
    void stageStereoMode (benchmark::State& state)
    {
        StageFixture fixture;
        // Indices 0 and 6 are the first members of families 0 and 1, as stageFamily() numbers
        // them.
        fixture.select (0, 6, static_cast<int> (state.range (0)));

        for (auto _ : state)
            fixture.runBlock();

        distortionStageReport (state, 1);
    }
}

// DenseRange includes both ends: five families of six give the algorithm indices 0 to 29 used in
// the next row.
BENCHMARK (stageFamily)->DenseRange (0, 4);
BENCHMARK (stageAlgorithm)->DenseRange (0, 29);
BENCHMARK (stageStereoMode)->DenseRange (0, 4);
