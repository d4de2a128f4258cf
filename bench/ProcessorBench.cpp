// Cost of the whole processor (processBlock of a prepared VrexAudioProcessor), configuration by
// configuration: the state after creation and the heavy state on each family's costly algorithm,
// oversampling exponents 0 to 2, host blocks of 64 and 512 samples, 44.1 and 96 kHz.
//
// Every row reports "xRealTime" (seconds of audio per CPU second of the calling thread). The
// processor rows also report "xOversampler": their cost per block as a multiple of what
// juce::dsp::Oversampling alone costs for the same factor and stream, whose own rows
// ("oversamplerAlone") run in the same table. Run the table with --benchmark_filter=processor.

#include <benchmark/benchmark.h>

#include <juce_dsp/juce_dsp.h>

#include "engine/distortion/ZRKAlgorithmIndex.h"
#include "ProcessorRig.h"
#include "support/ui/WindowManagerAtoms.h"

namespace
{
    using vrex::bench::Configuration;
    using vrex::bench::ProcessorRig;
    using vrex::bench::makeNoise;
    using vrex::bench::threadCpuSeconds;

    constexpr int numStates = 1 + static_cast<int> (vrex::hosting::costlyAlgorithms.size());
    constexpr int blockSizes[] { 64, 512 };
    constexpr int sampleRates[] { 44100, 96000 };
    constexpr int maxOversamplingExponent = 2;

    /** Blocks run before timing, so that parameter ramps and first-block work are over. */
    constexpr int warmUpBlocks = 64;

    /** CPU time spent measuring the oversampler alone for one processor row's ratio. */
    constexpr double calibrationSeconds = 0.05;

    /** Each row runs at least this long; the whole table stays well under five minutes. */
    constexpr double minimumSecondsPerRow = 0.2;

    Configuration configurationOf (const benchmark::State& state)
    {
        return { static_cast<int> (state.range (0)), static_cast<int> (state.range (1)),
                 static_cast<int> (state.range (2)), static_cast<double> (state.range (3)) };
    }

    void processorReportRealTime (benchmark::State& state, const Configuration& configuration)
    {
        const auto audioSeconds = static_cast<double> (state.iterations()) * configuration.blockSize / configuration.sampleRate;
        state.counters["xRealTime"] = benchmark::Counter (audioSeconds, benchmark::Counter::kIsRate);
    }

    /** The oversampler the processor uses, up and down over one host block, with nothing between. */
    class OversamplerAlone
    {
    public:
        explicit OversamplerAlone (const Configuration& configuration)
            : oversampler (2, static_cast<size_t> (configuration.oversamplingExponent),
                           juce::dsp::Oversampling<float>::filterHalfBandFIREquiripple, false, false),
              buffer (makeNoise (configuration.blockSize))
        {
            oversampler.initProcessing (static_cast<size_t> (configuration.blockSize));
            oversampler.reset();
        }

        void processBlock() noexcept
        {
            juce::dsp::AudioBlock<float> block (buffer);
            auto upsampled = oversampler.processSamplesUp (block);
            benchmark::DoNotOptimize (upsampled.getChannelPointer (0));
            oversampler.processSamplesDown (block);
            benchmark::DoNotOptimize (buffer.getReadPointer (0));
        }

        /** CPU seconds per block, measured over a short run. */
        double measureSecondsPerBlock() noexcept
        {
            for (int i = 0; i < warmUpBlocks; ++i)
                processBlock();

            int blocks = 0;
            const auto start = threadCpuSeconds();
            auto elapsed = 0.0;

            while (elapsed < calibrationSeconds)
            {
                processBlock();
                ++blocks;
                elapsed = threadCpuSeconds() - start;
            }

            return elapsed / blocks;
        }

    private:
        juce::dsp::Oversampling<float> oversampler;
        juce::AudioBuffer<float> buffer;
    };

    void processor (benchmark::State& state)
    {
        const auto configuration = configurationOf (state);
        auto& rig = ProcessorRig::get (configuration);
        const auto noise = makeNoise (configuration.blockSize);
        juce::AudioBuffer<float> buffer (2, configuration.blockSize);

        for (int i = 0; i < warmUpBlocks; ++i)
        {
            buffer.makeCopyOf (noise, true);
            rig.process (buffer);
        }

        // Each block starts from the same noise, so what the processor did to the last one never feeds back.
        const auto start = threadCpuSeconds();

        for (auto _ : state)
        {
            buffer.makeCopyOf (noise, true);
            rig.process (buffer);
            benchmark::DoNotOptimize (buffer.getReadPointer (0));
        }

        const auto secondsPerBlock = (threadCpuSeconds() - start) / static_cast<double> (state.iterations());
        const auto oversamplerSecondsPerBlock = OversamplerAlone (configuration).measureSecondsPerBlock();

        processorReportRealTime (state, configuration);
        state.counters["xOversampler"] = secondsPerBlock / oversamplerSecondsPerBlock;
        state.SetLabel (configuration.isHeavy() ? std::string ("heavy, ") + ZRKAlgorithmIndex::getFamilyName (configuration.state - 1)
                                                : std::string ("default"));
    }

    void oversamplerAlone (benchmark::State& state)
    {
        const auto configuration = configurationOf (state);
        OversamplerAlone oversampler (configuration);

        for (auto _ : state)
            oversampler.processBlock();

        processorReportRealTime (state, configuration);
    }

    /** Every state, exponent, block size and rate: the table's rows. */
    void everyProcessorConfiguration (benchmark::internal::Benchmark* benchmark)
    {
        for (int processorState = 0; processorState < numStates; ++processorState)
            for (int exponent = 0; exponent <= maxOversamplingExponent; ++exponent)
                for (const auto blockSize : blockSizes)
                    for (const auto rate : sampleRates)
                        benchmark->Args ({ processorState, exponent, blockSize, rate });
    }

    /** The oversampler rows need no state: one per exponent, block size and rate. */
    void everyOversamplerConfiguration (benchmark::internal::Benchmark* benchmark)
    {
        for (int exponent = 0; exponent <= maxOversamplingExponent; ++exponent)
            for (const auto blockSize : blockSizes)
                for (const auto rate : sampleRates)
                    benchmark->Args ({ 0, exponent, blockSize, rate });
    }
}

BENCHMARK (oversamplerAlone)->Apply (everyOversamplerConfiguration)->ArgNames ({ "state", "os", "block", "rate" })
    ->MinTime (minimumSecondsPerRow)->Unit (benchmark::kMicrosecond);
BENCHMARK (processor)->Apply (everyProcessorConfiguration)->ArgNames ({ "state", "os", "block", "rate" })
    ->MinTime (minimumSecondsPerRow)->Unit (benchmark::kMicrosecond);

int main (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    // The editor-painting rows open windows: on a bare virtual display the window manager's atoms
    // must exist before the framework opens its display.
    vrex::test::ui::registerWindowManagerAtoms();

    benchmark::RunSpecifiedBenchmarks();
    ProcessorRig::release();
    benchmark::Shutdown();
    return 0;
}
