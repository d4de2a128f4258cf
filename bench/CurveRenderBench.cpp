#include <random>

#include <benchmark/benchmark.h>

#include "modulation/ZRKClickableWavetable.h"
#include "modulation/ZRKMorphingLFO.h"

namespace
{
    /** A seeded curve of n points across the cycle. */
    juce::Array<ZRKClickableWavetableCurve> makeCurve (int numPoints)
    {
        std::mt19937 engine (7u);
        std::uniform_real_distribution<float> unit (0.0f, 1.0f);
        juce::Array<ZRKClickableWavetableCurve> curve;

        for (int j = 0; j < numPoints; ++j)
        {
            const auto x = static_cast<float> (j) / static_cast<float> (numPoints - 1);
            const auto previousX = j == 0 ? 0.0f : curve.getLast().x;
            curve.add ({ x, unit (engine), previousX + (x - previousX) * unit (engine), unit (engine), 0 });
        }

        return curve;
    }
}

/** A full render after a points change, by number of points. */
static void BM_CurveRender (benchmark::State& state)
{
    ZRKClickableWavetable table;
    table.prepare (44100.0f, 512.0f);
    const auto curve = makeCurve (static_cast<int> (state.range (0)));

    for (auto _ : state)
        table.setPoints (curve);
}
BENCHMARK (BM_CurveRender)->Arg (3)->Arg (64)->Arg (512)->Unit (benchmark::kMicrosecond);

/** The per-block read of a curve. */
static void BM_CurveAdvance (benchmark::State& state)
{
    ZRKClickableWavetable table;
    table.prepare (44100.0f, 512.0f);

    for (auto _ : state)
        benchmark::DoNotOptimize (table.advance (512));
}
BENCHMARK (BM_CurveAdvance);

/** The per-block LFO evaluation, morphing and randomized. */
static void BM_LfoBlockValue (benchmark::State& state)
{
    ZRKMorphingLFO lfo;
    lfo.prepare (44100.0f, 512.0f);
    lfo.morph = 0.4f;
    lfo.randomize = 0.5f;

    for (auto _ : state)
        benchmark::DoNotOptimize (lfo.getNextValue (512.0));
}
BENCHMARK (BM_LfoBlockValue);
