#include <benchmark/benchmark.h>

#include "BenchXmlFile.h"
#include "presets/ZRKCurvePresetFile.h"
#include "support/CurvePresetFixtures.h"

/** The largest curve preset a load accepts, read, parsed and checked whole: the message thread's longest wait. */
static void BM_CurvePresetReadLargest (benchmark::State& state)
{
    const vrex::bench::BenchXmlFile preset (vrex::test::curvePresetFileText (ZRKCurveState::maxPoints, "-0.12345678901234568"));
    juce::String problem;

    for (auto _ : state)
        benchmark::DoNotOptimize (ZRKCurvePresetFile::read (preset.file, problem));

    state.counters["bytes"] = static_cast<double> (preset.file.getSize());
}
BENCHMARK (BM_CurvePresetReadLargest)->Unit (benchmark::kMillisecond);

/** A file of 100,000 points (16 MB) is refused from its size alone. */
static void BM_CurvePresetRefuseHuge (benchmark::State& state)
{
    const vrex::bench::BenchXmlFile preset (vrex::test::curvePresetFileText (100000, "0.123456789"));
    juce::String problem;

    for (auto _ : state)
        benchmark::DoNotOptimize (ZRKCurvePresetFile::read (preset.file, problem));
}
BENCHMARK (BM_CurvePresetRefuseHuge)->Unit (benchmark::kMicrosecond);

/** A file just under the byte bound that holds as many short values as fit: refused by their count before parsing. */
static void BM_CurvePresetRefuseManyValues (benchmark::State& state)
{
    juce::MemoryOutputStream text;
    text << "<CurvePreset";

    for (int i = 0; text.getDataSize() < static_cast<size_t> (ZRKCurvePresetFile::maxFileBytes) - 16; ++i)
        text << " a" << i << "=\"0\"";

    text << "/>";
    const vrex::bench::BenchXmlFile preset (text.toString());
    juce::String problem;

    for (auto _ : state)
        benchmark::DoNotOptimize (ZRKCurvePresetFile::read (preset.file, problem));
}
BENCHMARK (BM_CurvePresetRefuseManyValues)->Unit (benchmark::kMillisecond);
