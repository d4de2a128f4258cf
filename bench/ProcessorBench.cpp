// Cost of one host block through the whole processor, reported as a multiple of real time.

#include <benchmark/benchmark.h>

#include <juce_events/juce_events.h>

#include "plugin/VrexAudioProcessor.h"

namespace
{
    void processBlock (benchmark::State& state)
    {
        constexpr double sampleRate = 48000.0;
        const auto blockSize = static_cast<int> (state.range (0));

        const juce::ScopedJuceInitialiser_GUI juce;
        VrexAudioProcessor processor;
        processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);

        // Each block starts from the same noise, so what the processor did to the last one never feeds back.
        juce::AudioBuffer<float> noise (2, blockSize), buffer (2, blockSize);
        juce::Random random (1);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
                noise.setSample (ch, i, random.nextFloat() * 2.0f - 1.0f);

        juce::MidiBuffer midi;

        for (auto _ : state)
        {
            buffer.makeCopyOf (noise, true);
            processor.processBlock (buffer, midi);
            benchmark::DoNotOptimize (buffer.getReadPointer (0));
        }

        state.SetItemsProcessed (state.iterations() * blockSize);
        state.counters["xRealTime"] = benchmark::Counter (static_cast<double> (state.iterations()) * blockSize / sampleRate,
                                                          benchmark::Counter::kIsRate);
    }
}

BENCHMARK (processBlock)->Arg (64)->Arg (512)->Arg (4096);
BENCHMARK_MAIN();
