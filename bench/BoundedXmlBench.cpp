// What reading XML from outside costs: the largest text of each kind the product writes, read
// whole, and the texts that cost the most to refuse. The refusals must stay far below what the
// largest accepted text costs, whatever the text says.

#include <benchmark/benchmark.h>

#include "BenchXmlFile.h"
#include "core/ZRKBoundedXml.h"
#include "presets/ZRKCurvePresetFile.h"
#include "presets/ZRKStateXml.h"
#include "support/CurvePresetFixtures.h"
#include "support/HostileXml.h"
#include "support/LargestState.h"

namespace
{
    juce::MemoryBlock largestHostState()
    {
        VrexAudioProcessor processor;
        vrex::test::makeLargestState (processor);
        juce::MemoryBlock state;
        processor.getStateInformation (state);
        return state;
    }

    /**
        The dearest state text to refuse: as large as the limits let through, every byte looked
        at, and wrong only at its very end (the document is never closed).
    */
    juce::String refusedAtTheEnd (juce::int64 maxBytes)
    {
        const juce::String head ("<Vrex Name=\"");
        return head + juce::String::repeatedString ("x", static_cast<int> (maxBytes) - head.length() - 2) + "\">";
    }

    void readBinaryState (benchmark::State& state, const juce::MemoryBlock& bytes, bool accepted)
    {
        juce::String problem;

        for (auto _ : state)
        {
            const auto document = ZRKBoundedXml::parseBinary (bytes.getData(), bytes.getSize(), ZRKStateXml::limits, problem);

            if ((document != nullptr) != accepted)
                state.SkipWithError (problem.toRawUTF8());
        }

        state.counters["bytes"] = static_cast<double> (bytes.getSize());
    }
}

/** The largest host state the product writes (both curves full, every modulation), parsed whole. */
static void BM_HostStateReadLargest (benchmark::State& state)
{
    readBinaryState (state, largestHostState(), true);
}
BENCHMARK (BM_HostStateReadLargest)->Unit (benchmark::kMillisecond);

/** The largest host state applied as a host's restore does it: parsed, then loaded as a preset. */
static void BM_HostStateRestoreLargest (benchmark::State& state)
{
    const auto bytes = largestHostState();
    VrexAudioProcessor processor;

    for (auto _ : state)
        processor.setStateInformation (bytes.getData(), static_cast<int> (bytes.getSize()));

    state.counters["bytes"] = static_cast<double> (bytes.getSize());
}
BENCHMARK (BM_HostStateRestoreLargest)->Unit (benchmark::kMillisecond);

/** Each hostile host state, refused. */
static void BM_HostStateRefuseHostile (benchmark::State& state)
{
    const auto cases = vrex::test::HostileXml::allFor ("Vrex", static_cast<int> (ZRKStateXml::limits.maxBytes));
    const auto& hostile = cases[static_cast<size_t> (state.range (0))];
    state.SetLabel (hostile.name);
    readBinaryState (state, vrex::test::HostileXml::binaryState (hostile.text), false);
}
BENCHMARK (BM_HostStateRefuseHostile)->DenseRange (0, 8)->Unit (benchmark::kMillisecond);

/**
    A state whose one attribute value costs the parser as much copying as the check lets through
    (it copies the value at each reference and each run of text between two): 23,000 times "&lt;x"
    (0), and 26,000 references to a CJK character (1), each just under the bound.
*/
static void BM_HostStateReadAtTheReferenceBound (benchmark::State& state)
{
    const auto cjk = state.range (0) == 1;
    const auto value = cjk ? juce::String::repeatedString ("&#20013;", 26000) : juce::String::repeatedString ("&lt;x", 23000);
    state.SetLabel (cjk ? "26,000 CJK references" : "23,000 references between single characters");
    const auto text = juce::String (vrex::test::HostileXml::declaration) + "<Vrex Name=\"" + value + "\"/>";
    readBinaryState (state, vrex::test::HostileXml::binaryState (text), true);
}
BENCHMARK (BM_HostStateReadAtTheReferenceBound)->DenseRange (0, 1)->Unit (benchmark::kMillisecond);

/** A state as large as the limits allow, refused only at its last byte. */
static void BM_HostStateRefuseAtTheEnd (benchmark::State& state)
{
    readBinaryState (state, vrex::test::HostileXml::binaryState (refusedAtTheEnd (ZRKStateXml::limits.maxBytes)), false);
}
BENCHMARK (BM_HostStateRefuseAtTheEnd)->Unit (benchmark::kMillisecond);

/** A preset file as large as the limits allow, read from disk and refused only at its last byte. */
static void BM_PresetFileRefuseAtTheEnd (benchmark::State& state)
{
    const vrex::bench::BenchXmlFile preset (refusedAtTheEnd (ZRKStateXml::limits.maxBytes));
    juce::String problem;

    for (auto _ : state)
        benchmark::DoNotOptimize (ZRKBoundedXml::parseFile (preset.file, ZRKStateXml::limits, problem));
}
BENCHMARK (BM_PresetFileRefuseAtTheEnd)->Unit (benchmark::kMillisecond);

/** A curve preset file as large as its limits allow, refused only at its last byte. */
static void BM_CurvePresetRefuseAtTheEnd (benchmark::State& state)
{
    const auto largest = vrex::test::curvePresetFileText (ZRKCurveState::maxPoints, "-0.12345678901234568");
    const vrex::bench::BenchXmlFile preset (largest.upToLastOccurrenceOf ("</CurvePreset>", false, false));
    juce::String problem;

    for (auto _ : state)
        benchmark::DoNotOptimize (ZRKCurvePresetFile::read (preset.file, problem));
}
BENCHMARK (BM_CurvePresetRefuseAtTheEnd)->Unit (benchmark::kMillisecond);

/** Each hostile curve preset file, refused. */
static void BM_CurvePresetRefuseHostile (benchmark::State& state)
{
    const auto cases = vrex::test::HostileXml::allFor ("CurvePreset", static_cast<int> (ZRKCurvePresetFile::maxFileBytes));
    const auto& hostile = cases[static_cast<size_t> (state.range (0))];
    state.SetLabel (hostile.name);
    const vrex::bench::BenchXmlFile preset (hostile.text);
    juce::String problem;

    for (auto _ : state)
        benchmark::DoNotOptimize (ZRKCurvePresetFile::read (preset.file, problem));
}
BENCHMARK (BM_CurvePresetRefuseHostile)->DenseRange (0, 8)->Unit (benchmark::kMillisecond);
