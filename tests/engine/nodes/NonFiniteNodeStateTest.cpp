/*
 * Feeds a NaN and an infinity to nodes that keep state between samples or blocks, where one such
 * value could otherwise circulate for good. Each test hands a node type and a set-up function to
 * one template, which runs two instances in step and compares their outputs. The set-up runs
 * before the node is prepared. The band split is switched on through the state of the processor
 * node, not through the node under test.
 */
#include <cmath>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "engine/nodes/ZRKEnvelopeFollowerNode.h"
#include "engine/nodes/ZRKVrexInputNode.h"
#include "support/SignalNodeFixtures.h"
#include "tables/ZRKVrexProcessorNodeNames.h"

namespace
{
    constexpr double nonFiniteSampleRate = 44100.0;
    constexpr int nonFiniteBlockSize = 256;
    constexpr int faultBlock = 3, nanIndex = 10, infinityIndex = 200;
    constexpr int nonFiniteNumBlocks = 40;

    constexpr int filterCutoffKind = 33, filterModeKind = 35;

    // The sample index counts from the start of the run, not of the block, which keeps the sine
    // continuous across block borders.
    float tone (int channel, int sample)
    {
        const auto phase = juce::MathConstants<double>::twoPi * 440.0 * sample / nonFiniteSampleRate;
        return static_cast<float> ((channel == 0 ? 0.5 : 0.3) * std::sin (phase + channel));
    }

    /**
        Runs a node that meets a NaN and an infinity on its audio channels next to one that meets
        silence there, and expects the first to stay finite after the faulty block and to match the
        second 100 ms after the fault. Both are set up by the same function.
    */
    template <typename Node>
    void expectRecovers (int nodeId, int numCompared, const std::function<void (vrex::test::SignalNodeServices<Node>&)>& setUp)
    {
        vrex::test::SignalNodeServices<Node> faulty (nodeId), clean (nodeId);

        for (auto* services : { &faulty, &clean })
        {
            setUp (*services);
            services->prepare (nonFiniteSampleRate, nonFiniteBlockSize);
        }

        // 3 x 256 + 200 + 4410 = 5378, which is sample 2 of block 21. The run of 40 blocks has
        // 10240 samples, so 4862 of them are compared with the clean instance.
        const auto recoveredFrom = faultBlock * nonFiniteBlockSize + infinityIndex + static_cast<int> (nonFiniteSampleRate / 10.0);

        for (int b = 0; b < nonFiniteNumBlocks; ++b)
        {
            auto fill = [b] (int channel, int i) { return channel < 2 ? tone (channel, b * nonFiniteBlockSize + i) : 0.0f; };
            // Each instance needs a buffer of its own, because a run replaces the input with the
            // output.
            auto outFaulty = faulty.makeBuffer (nonFiniteBlockSize, fill);
            auto outClean = clean.makeBuffer (nonFiniteBlockSize, fill);

            if (b == faultBlock)
            {
                for (int ch = 0; ch < 2; ++ch)
                {
                    outFaulty.setSample (ch, nanIndex, std::numeric_limits<float>::quiet_NaN());
                    outFaulty.setSample (ch, infinityIndex, std::numeric_limits<float>::infinity());
                    // Zeros stand at the same two positions in the clean run, so the two inputs
                    // differ by nothing but the non-finite values.
                    outClean.setSample (ch, nanIndex, 0.0f);
                    outClean.setSample (ch, infinityIndex, 0.0f);
                }
            }

            faulty.run (outFaulty);
            clean.run (outClean);

            // The output of the faulty block itself may be anything. From the next block on it
            // must be finite, while closeness to the clean run is asked for only from
            // recoveredFrom.
            if (b <= faultBlock)
                continue;

            for (int ch = 0; ch < numCompared; ++ch)
            {
                for (int i = 0; i < nonFiniteBlockSize; ++i)
                {
                    const auto x = outFaulty.getSample (ch, i);
                    ASSERT_TRUE (std::isfinite (x)) << "channel " << ch << " block " << b << " sample " << i;

                    if (b * nonFiniteBlockSize + i >= recoveredFrom)
                    {
                        ASSERT_NEAR (x, outClean.getSample (ch, i), 1e-6f) << "channel " << ch << " block " << b << " sample " << i;
                    }
                }
            }
        }
    }

    // Takes the common base of the service classes, so one function serves the tests of different
    // node types.
    void splitIntoBands (vrex::test::NodeTestServices& services)
    {
        const auto& names = ZRKVrexProcessorNodeNames::get();
        auto& state = services.graph.getNodeForId (ZRKVrexNodeId::processor)->getNodeState();
        state.setProperty (names.multibandActive, true, nullptr);
        state.setProperty (names.multibandDistortion, true, nullptr);
        state.setProperty (names.multibandFeedback, true, nullptr);
        state.setProperty (names.multibandRefilter, true, nullptr);
    }
}

TEST (NonFiniteNodeState, FilterNodeRecoversWithEachFilterKindAndTheBandSplit)
{
    struct Case { const char* name; int type; bool split; };

    for (const auto& c : { Case { "IIR pair", 0, false }, Case { "morph filter", 6, false }, Case { "IIR pair on the middle band", 0, true },
                           Case { "morph filter on the middle band", 12, true } })
    {
        SCOPED_TRACE (c.name);
        expectRecovers<ZRKVrexFilterNode> (ZRKVrexNodeId::filter, 2, [&c] (vrex::test::SignalNodeServices<ZRKVrexFilterNode>& services)
        {
            services.setPlain (filterModeKind, static_cast<float> (c.type));
            services.setPlain (filterCutoffKind, 2000.0f);

            if (c.split)
            {
                // The helper turns distortion and feedback splitting on as well, so both have to
                // be set back after it, and still before the node is prepared.
                splitIntoBands (services);

                // The filter applies the bands itself only when the distortion node does neither.
                const auto& names = ZRKVrexProcessorNodeNames::get();
                services.stateOf (ZRKVrexNodeId::processor).setProperty (names.multibandDistortion, false, nullptr);
                services.stateOf (ZRKVrexNodeId::processor).setProperty (names.multibandFeedback, false, nullptr);
            }
        });
    }
}

TEST (NonFiniteNodeState, InputNodeDryCopyRecoversThroughEveryPhaseAlignment)
{
    // Outputs 0-1 carry the driven signal, 2-3 the phase-aligned dry copy.
    expectRecovers<ZRKVrexInputNode> (ZRKVrexNodeId::input, 4, [] (vrex::test::SignalNodeServices<ZRKVrexInputNode>& services)
    {
        splitIntoBands (services);
    });
}

TEST (NonFiniteNodeState, EnvelopeFollowerRecovers)
{
    // Channel 0 is where the follower writes its value, so it is the only one compared. The empty
    // set-up leaves attack and release at their defaults.
    expectRecovers<ZRKEnvelopeFollowerNode> (ZRKVrexNodeId::follower, 1, [] (vrex::test::SignalNodeServices<ZRKEnvelopeFollowerNode>&) {});
}
