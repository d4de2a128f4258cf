// Cost of the parameter paths that run on the audio thread: the smoothed plain value read once
// per block while a ramp runs, and a host automation write, for a linear and a frequency-curve
// mapping (argument: the parameter kind).

#include <benchmark/benchmark.h>

#include <juce_events/juce_events.h>

#include "parameters/ZRKParameter.h"

namespace
{
    constexpr int parameterBlockSize = 64;
    constexpr int rampSamples = 4800;

    void smoothedPlainValuePerBlock (benchmark::State& state)
    {
        const juce::ScopedJuceInitialiser_GUI juce;
        ZRKParameter parameter (static_cast<int> (state.range (0)), nullptr);
        parameter.smoothedNormalisedValue.reset (rampSamples);
        auto target = 0.0f;

        for (auto _ : state)
        {
            if (! parameter.smoothedNormalisedValue.isSmoothing())
            {
                target = 1.0f - target;
                parameter.setValue (target);
            }

            benchmark::DoNotOptimize (parameter.getSmoothedPlainValue (parameterBlockSize));
        }
    }

    void hostAutomationWrite (benchmark::State& state)
    {
        const juce::ScopedJuceInitialiser_GUI juce;
        ZRKParameter parameter (static_cast<int> (state.range (0)), nullptr);
        auto value = 0.0f;

        for (auto _ : state)
        {
            value = value < 1.0f ? value + 0.001f : 0.0f;
            parameter.setValue (value);
        }
    }
}

// Kind 3: linear percent; kind 33: the filter cutoff on its frequency curve.
BENCHMARK (smoothedPlainValuePerBlock)->Arg (3)->Arg (33);
BENCHMARK (hostAutomationWrite)->Arg (3)->Arg (33);
