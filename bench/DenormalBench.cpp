// Decaying tails must not slow the processor down: in the heavy state (waveshape, 2x, 512-sample
// blocks at 44.1 kHz), ten seconds of silence after loud input must cost no more per block than
// the loud input itself. Both rows run the same fixed number of blocks (ten seconds of audio);
// compare their times per block and their "xRealTime".

#include <benchmark/benchmark.h>

#include "ProcessorRig.h"

namespace
{
    using vrex::bench::Configuration;
    using vrex::bench::ProcessorRig;

    constexpr Configuration tailConfiguration { 1, 1, 512, 44100.0 };
    constexpr double loudSeconds = 1.0;
    constexpr double silentSeconds = 10.0;
    constexpr float loudPeak = 1.0f; // 0 dBFS noise, driven hard by the heavy state

    int blocksIn (double seconds) noexcept
    {
        return static_cast<int> (seconds * tailConfiguration.sampleRate) / tailConfiguration.blockSize;
    }

    /** Argument 0: loud input all along; 1: one second of loud input, then the timed blocks are silence. */
    void tailAfterLoudInput (benchmark::State& state)
    {
        const bool silentTail = state.range (0) != 0;
        ProcessorRig::release(); // a fresh processor, and only one support folder at a time
        ProcessorRig rig (tailConfiguration);
        const auto loud = vrex::bench::makeNoise (tailConfiguration.blockSize, loudPeak);
        juce::AudioBuffer<float> buffer (2, tailConfiguration.blockSize);

        for (int i = 0; i < blocksIn (loudSeconds); ++i)
        {
            buffer.makeCopyOf (loud, true);
            rig.process (buffer);
        }

        for (auto _ : state)
        {
            if (silentTail)
                buffer.clear();
            else
                buffer.makeCopyOf (loud, true);

            rig.process (buffer);
            benchmark::DoNotOptimize (buffer.getReadPointer (0));
        }

        const auto audioSeconds = static_cast<double> (state.iterations()) * tailConfiguration.blockSize / tailConfiguration.sampleRate;
        state.counters["xRealTime"] = benchmark::Counter (audioSeconds, benchmark::Counter::kIsRate);
        state.SetLabel (silentTail ? "silence after loud input" : "loud input");
    }
}

BENCHMARK (tailAfterLoudInput)->Arg (0)->Arg (1)->Iterations (blocksIn (silentSeconds))->Unit (benchmark::kMicrosecond);
