/*
 * Drives one input node with a known stereo tone and checks its four output channels: 0 and 1
 * carry the signal after the drive gain, 2 and 3 a dry copy of the input. The tests set parameters
 * or node state first, then prepare the node, then run blocks in place and look at the samples,
 * the level meter or the allocation count. Without band splitting the dry copy must match bit for
 * bit; with it, the copy must match reference allpass filters run beside the node.
 */
#include <gtest/gtest.h>

#include "engine/nodes/ZRKVrexInputNode.h"
#include "support/SignalNodeFixtures.h"
#include "tables/ZRKParameterKind.h"
#include "tables/ZRKVrexFilterNodeNames.h"
#include "tables/ZRKVrexProcessorNodeNames.h"

namespace
{
    constexpr int driveKind = ZRKParameterKind::inputGain;
    constexpr int inputNodeBlockSize = 256;

    // The index counts from the start of a block, so each block begins at phase 0 and holds the
    // same samples. A block of 256 has about 2.55 cycles, which leaves a jump between blocks, but
    // lets a test work out the input from the index alone.
    float testSignal (int channel, int i)
    {
        const auto phase = juce::MathConstants<double>::twoPi * 440.0 * i / 44100.0;
        return channel == 0 ? static_cast<float> (0.5 * std::sin (phase)) : (channel == 1 ? static_cast<float> (0.25 * std::cos (phase)) : 0.0f);
    }

    struct InputNode : public vrex::test::SignalNodeServices<ZRKVrexInputNode>
    {
        InputNode() : SignalNodeServices (ZRKVrexNodeId::input) {}

        /** Runs enough blocks for the drive ramp to settle and returns the last one. */
        juce::AudioBuffer<float> runSettled (int numBlocks = 40)
        {
            juce::AudioBuffer<float> buffer;

            for (int b = 0; b < numBlocks; ++b)
            {
                // The input is built anew for each block because run leaves its output in the same
                // buffer. Forty blocks are 10240 samples, about 0.23 s.
                buffer = makeBuffer (inputNodeBlockSize, testSignal);
                run (buffer);
            }

            return buffer;
        }
    };

    float peak (const juce::AudioBuffer<float>& buffer, int channel)
    {
        return buffer.getMagnitude (channel, 0, buffer.getNumSamples());
    }

    // A failed ASSERT returns from this helper only, so the calling test goes on after a mismatch.
    void expectDryCopyExact (const juce::AudioBuffer<float>& buffer)
    {
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            ASSERT_EQ (buffer.getSample (2, i), testSignal (0, i)) << i;
            ASSERT_EQ (buffer.getSample (3, i), testSignal (1, i)) << i;
        }
    }
}

TEST (ZRKVrexInputNode, DriveMutesAtTheFloorOfEachMappingWhileTheDryCopyStaysExact)
{
    // The same -60 dB is silent under mapping 0, whose floor it is, but a real gain of 10^(-60/20)
    // = 0.001 under mapping 1, whose floor lies at -120 dB. At 12 dB the gain is 10^0.6, about
    // 3.98.
    struct Case { int mapping; float driveDb; bool silent; double expectedGain; };

    for (const auto& c : { Case { 0, -60.0f, true, 0.0 }, Case { 0, 0.0f, false, 1.0 }, Case { 0, 12.0f, false, std::pow (10.0, 0.6) },
                           Case { 1, -120.0f, true, 0.0 }, Case { 1, -60.0f, false, 0.001 } })
    {
        SCOPED_TRACE (juce::String (c.mapping) + " at " + juce::String (c.driveDb) + " dB");
        InputNode n;

        if (c.mapping != 0)
        {
            ASSERT_TRUE (n.parameter (driveKind).setCurrentMappingSkipModel (c.mapping));
        }

        n.setPlain (driveKind, c.driveDb);
        n.prepare (44100.0, inputNodeBlockSize);
        const auto out = n.runSettled();

        if (c.silent)
        {
            // The comparison is exact: a floor that merely applied a tiny gain would leave a peak
            // above zero and fail.
            EXPECT_EQ (peak (out, 0), 0.0f);
            EXPECT_EQ (peak (out, 1), 0.0f);
        }
        else
        {
            // The tolerance grows with the gain, since float rounding does: about 4e-5 at 12 dB,
            // but close to 1e-6 at a gain of 0.001.
            for (int i = 0; i < inputNodeBlockSize; i += 17)
                EXPECT_NEAR (out.getSample (0, i), testSignal (0, i) * c.expectedGain, 1e-6 + 1e-5 * c.expectedGain);
        }

        expectDryCopyExact (out);
    }
}

TEST (ZRKVrexInputNode, MeterReadsTheDrivenRmsLevelAndSilenceAsMinus100)
{
    InputNode n;
    n.prepare (44100.0, inputNodeBlockSize);
    n.runSettled();
    auto& node = n.subject();

    // Full blocks of a 0.5 and a 0.25 amplitude sine: RMS 0.5/sqrt2 and 0.25/sqrt2, mean 0.375/sqrt2.
    const auto expected = 20.0 * std::log10 (0.375 / std::sqrt (2.0));
    // That is about -11.53 dB. The 2.55 cycles in a block make the sine read slightly low and the
    // cosine slightly high, which leaves an error near 0.03 dB.
    EXPECT_NEAR (node.inputLevelDb.load(), expected, 0.05);

    auto silent = n.makeBuffer (inputNodeBlockSize);
    n.run (silent);
    EXPECT_EQ (node.inputLevelDb.load(), -100.0f);

    // One loud block moves the meter away from -100 dB first. Otherwise the check after the empty
    // block would also pass if a block of no samples left the old reading in place.
    n.runSettled (1);
    auto empty = n.makeBuffer (0);
    n.run (empty);
    EXPECT_EQ (node.inputLevelDb.load(), -100.0f);
}

TEST (ZRKVrexInputNode, DryCopyPassesThroughOneAllpassPairPerCrossoverStageOfTheWetPath)
{
    // The third case has two passes, one for the split and one for the refilter, and a splitting
    // filter node adds a third unless it is bypassed. Without per-band distortion a single pass is
    // expected, even with the refilter and the filter node's split both on.
    struct Case { const char* name; bool distortion, refilter, filterSplit, filterBypassed; int passes; };

    for (const auto& c : { Case { "split only", false, false, false, false, 1 },
                           Case { "refilter without a split band path", false, true, true, false, 1 },
                           Case { "split and refilter", true, true, false, false, 2 },
                           Case { "split, refilter and filter node", true, true, true, false, 3 },
                           Case { "filter node bypassed", true, true, true, true, 2 } })
    {
        SCOPED_TRACE (c.name);
        InputNode n;
        const auto& names = ZRKVrexProcessorNodeNames::get();
        auto& processorState = n.stateOf (ZRKVrexNodeId::processor);
        processorState.setProperty (names.multibandActive, true, nullptr);
        processorState.setProperty (names.multibandDistortion, c.distortion, nullptr);
        processorState.setProperty (names.multibandFeedback, false, nullptr);
        processorState.setProperty (names.multibandRefilter, c.refilter, nullptr);
        processorState.setProperty (names.multibandCrossover1, 300.0, nullptr);
        processorState.setProperty (names.multibandCrossover2, 400.0, nullptr);
        n.stateOf (ZRKVrexNodeId::filter).setProperty (ZRKVrexFilterNodeNames::get().multibandFilter, c.filterSplit, nullptr);
        n.prepare (44100.0, inputNodeBlockSize);
        n.graph.setNodeBypassed (ZRKVrexNodeId::filter, c.filterBypassed);

        // One reference allpass pair per expected pass, each at 300 Hz and 600 Hz (the high crossover
        // raised to twice the low one) from the first sample on, as the wet path's crossovers are,
        // run in series over the same input.
        std::vector<std::unique_ptr<ZRKMBPhaseAlignFilter>> references;

        for (int pass = 0; pass < c.passes; ++pass)
        {
            references.push_back (std::make_unique<ZRKMBPhaseAlignFilter>());
            // The first block is compared too, so the reference must not glide towards its
            // frequencies from somewhere else.
            references.back()->startsAtFirstTargets = true;
            references.back()->prepare (44100.0f, static_cast<float> (inputNodeBlockSize));
        }

        for (int b = 0; b < 8; ++b)
        {
            auto buffer = n.makeBuffer (inputNodeBlockSize, testSignal);
            auto expected = n.makeBuffer (inputNodeBlockSize, testSignal);
            n.run (buffer);

            for (auto& reference : references)
            {
                reference->setCrossoverFrequencies (300.0f, 600.0f);
                // Each reference works in place, so its output is the next one's input. The
                // filters keep their state from block to block, as the node's own do.
                reference->processBlock (expected.getWritePointer (0), expected.getWritePointer (1), inputNodeBlockSize);
            }

            for (int i = 0; i < inputNodeBlockSize; ++i)
            {
                ASSERT_NEAR (buffer.getSample (2, i), expected.getSample (0, i), 1e-6) << "block " << b << " sample " << i;
                ASSERT_NEAR (buffer.getSample (3, i), expected.getSample (1, i), 1e-6) << "block " << b << " sample " << i;
            }
        }
    }
}

TEST (ZRKVrexInputNode, BlocksWithEveryAlignmentStageAllocateNothing)
{
    InputNode n;
    const auto& names = ZRKVrexProcessorNodeNames::get();
    auto& processorState = n.stateOf (ZRKVrexNodeId::processor);

    for (const auto* key : { &names.multibandActive, &names.multibandDistortion, &names.multibandRefilter })
        processorState.setProperty (*key, true, nullptr);

    processorState.setProperty (names.multibandCrossover1, 150.0, nullptr);
    processorState.setProperty (names.multibandCrossover2, 2500.0, nullptr);
    n.stateOf (ZRKVrexNodeId::filter).setProperty (ZRKVrexFilterNodeNames::get().multibandFilter, true, nullptr);
    n.setPlain (driveKind, 6.0f);
    n.prepare (44100.0, inputNodeBlockSize);

    auto buffer = n.makeBuffer (inputNodeBlockSize, testSignal);
    juce::MidiBuffer midi;
    // The buffers are made and the node is prepared before counting begins, so setup does not add
    // to the count.
    EXPECT_EQ (n.allocationsOverBlocks (buffer, midi), 0);
}
