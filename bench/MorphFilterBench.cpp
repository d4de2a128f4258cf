// Throughput of the morph filter, stereo, at the 2x oversampled rate of a 44.1 kHz host, per type.
// xRealTime is how many real-time streams one core could run. "settled" keeps the settings, so no
// section redesigns; "sweeping" moves the morph every block, so the sections glide and redesign
// every sample (the worst case, a morph automation).

#include <benchmark/benchmark.h>

#include <juce_audio_basics/juce_audio_basics.h>

#include "filters/ZRKMorphFilter.h"

namespace
{
    constexpr float morphFilterOversampledRate = 88200.0f;
    constexpr int morphFilterBlockSize = 1024; // a 512-sample host block at 2x

    // The type indexes the table directly with no range check, so the table needs an entry for
    // every type up to numTypes - 1, in the filter's own order. Types 18, 19 and 20 share one
    // label.
    const char* familyOf (int type)
    {
        static const char* const names[] { "parallel", "series thirds", "series thirds split", "pairs linear", "pairs linear split",
                                           "pairs added", "pairs added split", "halves", "halves split", "returning",
                                           "returning split", "smooth throughout", "smooth throughout split", "band reject",
                                           "band reject log", "band pass log", "mid vowel", "low vowel", "formant pairs",
                                           "formant pairs", "formant pairs", "phaser", "lp phaser", "flutter", "snarl",
                                           "howl", "overtone", "lp scan", "peak scan", "bp scan" };
        return names[type];
    }

    void runMorphFilter (benchmark::State& state, bool sweeping)
    {
        // Flushes denormals to zero for the whole run, so decaying filter states cannot slow some
        // types down and distort the comparison.
        const juce::ScopedNoDenormals noDenormals;
        const auto type = static_cast<int> (state.range (0));
        ZRKMorphFilter filter;
        filter.prepare (morphFilterOversampledRate, static_cast<float> (morphFilterBlockSize));

        std::array<float, morphFilterBlockSize> input {}, left {}, right {};
        // The fixed seed gives every type and every run the same noise, between -0.25 and 0.25.
        juce::Random random (1);
        for (auto& sample : input)
            sample = 0.5f * (random.nextFloat() - 0.5f);

        float morph = 0.3f;
        filter.setParameters (type, 800.0f, 2.5f, 0.2f, morph);

        for (auto _ : state)
        {
            if (sweeping)
            {
                // Climbs by 0.01 a block from 0.3 and starts again at 0 once it has reached 1, so
                // the morph differs from the previous block's in every iteration.
                morph = morph >= 1.0f ? 0.0f : morph + 0.01f;
                filter.setParameters (type, 800.0f, 2.5f, 0.2f, morph);
            }

            // The filter works in place, so both channels are refilled each time; otherwise it
            // would filter its own output again and again. The two copies are part of the measured
            // time in both modes.
            left = input;
            right = input;
            filter.processBlock (left.data(), right.data(), morphFilterBlockSize);
            benchmark::DoNotOptimize (left.data());
            benchmark::DoNotOptimize (right.data());
        }

        const auto pairs = static_cast<double> (state.iterations()) * morphFilterBlockSize;
        state.SetItemsProcessed (static_cast<int64_t> (pairs));
        state.SetLabel (familyOf (type));
        // Pairs divided by the rate are seconds of audio, and kIsRate divides those by the
        // measured time. For example, 1000 blocks are 1,024,000 pairs or about 11.6 s of audio;
        // done in 0.1 s, they report about 116.
        state.counters["xRealTime"] = benchmark::Counter (pairs / morphFilterOversampledRate, benchmark::Counter::kIsRate);
    }

    void morphFilterSettled (benchmark::State& state) { runMorphFilter (state, false); }
    void morphFilterSweeping (benchmark::State& state) { runMorphFilter (state, true); }

    /** The response display: one curve of 512 points, both channels. */
    void morphFilterResponseCurve (benchmark::State& state)
    {
        ZRKMorphFilter filter;
        filter.prepare (morphFilterOversampledRate, static_cast<float> (morphFilterBlockSize));
        filter.setParameters (static_cast<int> (state.range (0)), 800.0f, 2.5f, 0.2f, 0.4f);
        std::array<float, morphFilterBlockSize> left {}, right {};
        // One block of silence runs before timing, so the curve is read from a filter that has
        // already processed with these settings.
        filter.processBlock (left.data(), right.data(), morphFilterBlockSize);

        for (auto _ : state)
        {
            // One iteration is a whole curve, so the reported time covers 512 calls.
            for (int point = 0; point < 512; ++point)
            {
                std::complex<float> l, r;
                // The points are spaced evenly in pitch over three decades: point 0 is 20 Hz,
                // point 255 about 628 Hz and point 511 is 20 kHz, which is below half the
                // oversampled rate.
                filter.getResponseAt (20.0f * std::pow (1000.0f, static_cast<float> (point) / 511.0f), l, r);
                benchmark::DoNotOptimize (l);
                benchmark::DoNotOptimize (r);
            }
        }
    }
}

// DenseRange includes its upper end, hence the - 1. The response rows below pick "series thirds",
// "phaser" and "overtone".
BENCHMARK (morphFilterSettled)->DenseRange (0, ZRKMorphFilter::numTypes - 1);
BENCHMARK (morphFilterSweeping)->DenseRange (0, ZRKMorphFilter::numTypes - 1);
BENCHMARK (morphFilterResponseCurve)->Arg (1)->Arg (21)->Arg (26);
