/*
 * Builds processors in pairs from one Case, runs both on the same tone and compares their left
 * output channels. A pair differs only in its history: either one of the two has already played
 * silence, or one is given a NaN and an infinity where the other gets zeros. Processors carry
 * state from block to block, so a pair that plays several blocks is run in step, with positions
 * that follow on from each other.
 */
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "support/ProcessorFixtures.h"
#include "support/ProcessorStates.h"
#include "tables/ZRKVrexOutputNodeNames.h"

namespace
{
    constexpr double signalPathRecoverySampleRate = 48000.0;
    constexpr int signalPathRecoveryBlockSize = 512;

    /** A 1 kHz cosine: whole periods fit the block, and it starts at its peak, so high-passes start quietly. */
    constexpr double toneHz = 1000.0;
    constexpr double toneAmplitude = 0.25;

    // The phase comes from the absolute sample number, so consecutive blocks join without a jump.
    // A period is 48 samples: sample 0 gives 0.25, sample 24 gives -0.25.
    float tone (juce::int64 sample)
    {
        return static_cast<float> (toneAmplitude * std::cos (juce::MathConstants<double>::twoPi * toneHz * static_cast<double> (sample) / signalPathRecoverySampleRate));
    }

    struct Routing { const char* name; bool active, distortion, feedback; };

    // The first entry leaves distortion and feedback on while the bands are off; the other four
    // are the combinations of those two flags with the bands on.
    constexpr Routing routings[] {
        { "single band", false, true, true },
        { "bands: distortion", true, true, false },
        { "bands: distortion and feedback", true, true, true },
        { "bands: feedback", true, false, true },
        { "bands: at the end", true, false, false },
    };

    struct Case
    {
        Routing routing;
        bool filterOn, dcFilterOn;
        int limiter;

        juce::String describe() const
        {
            return juce::String (routing.name) + (filterOn ? ", filter" : "") + (dcFilterOn ? ", DC filter" : "")
                   + ", limiter option " + juce::String (limiter);
        }
    };

    // Five routings, two filter states, two DC filter states and two limiter options make 40
    // cases, with the limiter changing fastest.
    std::vector<Case> allCases()
    {
        std::vector<Case> cases;

        for (const auto& routing : routings)
            for (const auto filterOn : { false, true })
                for (const auto dcFilterOn : { false, true })
                    for (const auto limiter : { 1, 2 })
                        cases.push_back ({ routing, filterOn, dcFilterOn, limiter });

        return cases;
    }

    /** A processor with one case's settings, prepared again after they were made (as a host does on a new stream). */
    std::unique_ptr<VrexAudioProcessor> makeProcessor (const Case& c)
    {
        auto processor = vrex::test::makePreparedProcessor (signalPathRecoverySampleRate, signalPathRecoveryBlockSize);
        auto* graph = processor->getGraphManager();
        const auto& names = ZRKVrexProcessorNodeNames::get();
        auto& distortion = graph->getNodeForId (ZRKVrexNodeId::processor)->getNodeState();
        distortion.setProperty (names.multibandActive, c.routing.active, nullptr);
        distortion.setProperty (names.multibandDistortion, c.routing.distortion, nullptr);
        distortion.setProperty (names.multibandFeedback, c.routing.feedback, nullptr);
        graph->setNodeBypassed (ZRKVrexNodeId::filter, ! c.filterOn);
        graph->getNodeForId (ZRKVrexNodeId::output)->getNodeState().setProperty (ZRKVrexOutputNodeNames::get().dcFilterActive, c.dcFilterOn, nullptr);
        vrex::test::findParameter (*processor, "ZRKVrexOutputNode_Main_LimitingOption")->setPlainValueNotifyingHost (static_cast<float> (c.limiter));
        // The settings above went into a graph that was already prepared. Preparing again makes
        // the next block the first one after a prepare, which the gain test measures.
        processor->prepareToPlay (signalPathRecoverySampleRate, signalPathRecoveryBlockSize);
        return processor;
    }

    /** Runs one block of the tone from a position (or silence) and returns the output's left channel. */
    std::vector<float> runBlock (VrexAudioProcessor& processor, juce::int64 start, bool silent = false,
                                 const std::vector<std::pair<int, float>>& replacements = {})
    {
        juce::AudioBuffer<float> buffer (2, signalPathRecoveryBlockSize);
        juce::MidiBuffer midi;

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < signalPathRecoveryBlockSize; ++i)
                buffer.setSample (ch, i, silent ? 0.0f : tone (start + i));

        // Replacements go in after the fill, so they win over tone and silence alike. An index
        // counts from the start of this block and must lie between 0 and 511.
        for (const auto& [index, value] : replacements)
            for (int ch = 0; ch < 2; ++ch)
                buffer.setSample (ch, index, value);

        processor.processBlock (buffer, midi);
        return { buffer.getReadPointer (0), buffer.getReadPointer (0) + signalPathRecoveryBlockSize };
    }

    // Needs at least one sample, since an empty vector would give 0 / 0. The tone itself, with
    // amplitude 0.25, comes to about 0.177.
    double rms (const std::vector<float>& samples)
    {
        double sum = 0.0;

        for (const auto x : samples)
            sum += static_cast<double> (x) * static_cast<double> (x);

        return std::sqrt (sum / static_cast<double> (samples.size()));
    }
}

TEST (SignalPathRecovery, FirstBlockAfterAPrepareHasTheSettledGain)
{
    // The reference sits in silence until every ramp has reached its level, then meets the tone
    // with the same filter states (all silent) as the processor that was just prepared.
    constexpr int settlingBlocks = 40;

    for (const auto& c : allCases())
    {
        SCOPED_TRACE (c.describe());
        auto prepared = makeProcessor (c);
        auto settled = makeProcessor (c);

        // 40 blocks of 512 samples give the ramps about 0.43 s to finish.
        for (int b = 0; b < settlingBlocks; ++b)
            runBlock (*settled, 0, true);

        const auto first = runBlock (*prepared, 0);
        const auto reference = runBlock (*settled, 0);
        // A silent reference would make the ratio below meaningless, so it is ruled out first.
        ASSERT_GT (rms (reference), 0.01);
        // 0.01 dB allows the two levels to differ by about 0.12 percent.
        EXPECT_NEAR (20.0 * std::log10 (rms (first) / rms (reference)), 0.0, 0.01);
    }
}

TEST (SignalPathRecovery, NonFiniteInputSamplesPlayAsSilenceAndLeaveNothingBehind)
{
    // The clean run has silence where the other one gets a NaN and an infinity.
    constexpr int faultBlock = 3, nanIndex = 100, infinityIndex = 300;
    constexpr int numBlocks = faultBlock + 20;
    // The comparison starts 100 ms after the infinity: 3 * 512 + 300 + 4800 = sample 6636, which
    // is index 492 of block 12. The 23 blocks end at sample 11776, so 5140 samples are compared.
    const auto recoveredFrom = static_cast<juce::int64> (faultBlock * signalPathRecoveryBlockSize + infinityIndex + signalPathRecoverySampleRate / 10.0);

    for (const auto& c : allCases())
    {
        SCOPED_TRACE (c.describe());
        auto faulty = makeProcessor (c);
        auto clean = makeProcessor (c);

        for (int b = 0; b < numBlocks; ++b)
        {
            const auto start = static_cast<juce::int64> (b) * signalPathRecoveryBlockSize;
            const auto inThisBlock = b == faultBlock;
            const auto outFaulty = runBlock (*faulty, start, false,
                                             inThisBlock ? std::vector<std::pair<int, float>> { { nanIndex, std::numeric_limits<float>::quiet_NaN() },
                                                                                                 { infinityIndex, std::numeric_limits<float>::infinity() } }
                                                         : std::vector<std::pair<int, float>> {});
            // The clean run needs zeros at the same two indices; with the tone left in place, its
            // filters and delays would hold different input from then on.
            const auto outClean = runBlock (*clean, start, false,
                                            inThisBlock ? std::vector<std::pair<int, float>> { { nanIndex, 0.0f }, { infinityIndex, 0.0f } }
                                                        : std::vector<std::pair<int, float>> {});

            for (int i = 0; i < signalPathRecoveryBlockSize; ++i)
            {
                // This holds from the first block on, the faulty one included; only the match with
                // the clean run is given time to return.
                ASSERT_TRUE (std::isfinite (outFaulty[static_cast<size_t> (i)])) << "block " << b << " sample " << i;

                if (start + i >= recoveredFrom)
                {
                    ASSERT_NEAR (outFaulty[static_cast<size_t> (i)], outClean[static_cast<size_t> (i)], 1e-6f) << "block " << b << " sample " << i;
                }
            }
        }
    }
}
