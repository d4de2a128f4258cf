/*
 * Drives test nodes through the life of a processor node: creation, preparing, processing, bypass,
 * release and the resetting of parameters and voices. Most block tests prepare the services first,
 * raise a request or change the play head, then run a block and read counters or values from the
 * node. Requests, the last tempo and the prepared mark stay with the node between blocks, so the
 * order of the steps within a test matters and later counts build on earlier ones. Whether the
 * thread is marked as the audio thread decides if a node may prepare or release itself.
 */
#include <gtest/gtest.h>

#include "core/ZRKAudioThread.h"
#include "support/NodeFixtures.h"
#include "support/ProcessorFixtures.h"
#include "tables/ZRKParameterKind.h"

using vrex::test::FakePlayHead;
using vrex::test::NodeTestServices;
using vrex::test::TestNode;

namespace
{
    constexpr int processorNodeBaseCutoffKind = ZRKParameterKind::filterCutoff;

    juce::AudioPlayHead::PositionInfo positionAt (double bpm, bool playing = true)
    {
        juce::AudioPlayHead::PositionInfo info;
        info.setBpm (bpm);
        info.setIsPlaying (playing);
        return info;
    }

    // The buffer is as wide as the node's inputs and is cleared because a new AudioBuffer does not
    // initialise its samples.
    void runBlock (TestNode& node, int numSamples = 64)
    {
        juce::AudioBuffer<float> buffer (node.getTotalNumInputChannels(), numSamples);
        buffer.clear();
        juce::MidiBuffer midi;
        node.processBlock (buffer, midi);
    }
}

TEST (ZRKProcessorNodeBase, ANewNodeHasItsTypedStateAndDefaultSubPreset)
{
    NodeTestServices services;
    auto& filter = services.node (ZRKVrexNodeId::filter);

    EXPECT_EQ (filter.getNodeState().getType().toString(), "ZRKVrexFilterNode_Main");
    EXPECT_EQ (filter.getNodeState().getProperty ("SubPresetName").toString(), "DEFAULT");
    EXPECT_EQ (services.node (ZRKVrexNodeId::curve1).getDisplayName(), "Curve 1");
    EXPECT_EQ (filter.getDisplayName(), "");

    // A node built directly with this id gets ERROR both as its name and as its state type. The
    // filter's empty display name above is therefore a valid answer and not a failed lookup.
    TestNode stray (15, ZRKNodeType::input, &services);
    EXPECT_EQ (stray.getDisplayName(), "ERROR");
    EXPECT_EQ (stray.getNodeState().getType().toString(), "ERROR");
}

TEST (ZRKProcessorNodeBase, BeginBlockServesEachRequestOnceInItsOrder)
{
    NodeTestServices services;
    services.prepare();
    auto& node = services.node (ZRKVrexNodeId::lfo);

    runBlock (node);
    EXPECT_EQ (node.refreshCount, 1) << "a new node refreshes in its first block";
    EXPECT_EQ (node.resetStateCount, 1);

    runBlock (node);
    EXPECT_EQ (node.refreshCount, 1) << "and not in its second";

    node.transportStateChanged (true);
    runBlock (node);
    EXPECT_EQ (node.refreshCount, 2);

    node.transportStateChanged (false);
    // Two blocks follow the stop, yet the stop hook must run once: the first block uses up the
    // request.
    runBlock (node);
    runBlock (node);
    EXPECT_EQ (node.stopCount, 1);

    // The refresh count was 2 before the stop, so reaching 3 here also shows that neither of the
    // two blocks after the stop refreshed.
    node.tempoScalarChanged = true;
    runBlock (node);
    EXPECT_EQ (node.refreshCount, 3);

    // Both reset() and resyncPending lead to one sync call in the next block. The flag passed is
    // true while the transport is reported as jumped and false afterwards. As the whole list is
    // compared, it also proves that no earlier block made a sync call.
    services.transportJumped = true;
    node.reset();
    runBlock (node);
    services.transportJumped = false;
    node.resyncPending = true;
    runBlock (node);
    EXPECT_EQ (node.syncCalls, (std::vector<bool> { true, false }));
}

TEST (ZRKProcessorNodeBase, TheRefreshPassPublishesBeforeItsReadersReadInTheSameBlock)
{
    NodeTestServices services;
    services.prepare();
    auto& lfo = services.node (ZRKVrexNodeId::lfo);
    lfo.modulatorOutput = 0.42f;

    // Preparing publishes nothing, so the reset value still stands here and 0.42 must come from
    // the single block that follows.
    EXPECT_EQ (lfo.publishedOutput.load(), ZRKProcessorNodeBase::publishedOutputResetValue);
    runBlock (lfo);
    EXPECT_FLOAT_EQ (lfo.publishedOutput.load(), 0.42f);
}

TEST (ZRKProcessorNodeBase, EffectiveTempoFollowsTheHostTheLastBlockOr120AndTheScalar)
{
    NodeTestServices services;
    services.prepare();
    auto& node = services.node (ZRKVrexNodeId::input);

    EXPECT_FLOAT_EQ (node.getEffectiveBpm(), 120.0f) << "no play head and no earlier answer";

    FakePlayHead playHead;
    // The node is given a pointer, so later changes to the position reach it without another
    // setPlayHead. They take effect at the next block.
    node.setPlayHead (&playHead);
    playHead.position = positionAt (140.0);
    runBlock (node);
    EXPECT_FLOAT_EQ (node.getEffectiveBpm(), 140.0f);

    playHead.position = positionAt (90.0);
    EXPECT_FLOAT_EQ (node.getEffectiveBpm(), 140.0f) << "asked once per block";

    // Emptying the optional means that the host gives no position at all, and 140 is kept. Below,
    // a position is given but carries no tempo, and that case falls back to 120 instead of keeping
    // 140.
    playHead.position.reset();
    runBlock (node);
    EXPECT_FLOAT_EQ (node.getEffectiveBpm(), 140.0f) << "a block without a position keeps the last tempo";

    playHead.position = juce::AudioPlayHead::PositionInfo();
    runBlock (node);
    EXPECT_FLOAT_EQ (node.getEffectiveBpm(), 120.0f) << "a position without a tempo counts as 120";

    playHead.position = positionAt (140.0);
    // The scalar multiplies the host tempo: 140 * 2.0 = 280.
    services.session.getTree().setProperty (ZRKSessionState::tempoScalarId, 2.0, nullptr);
    runBlock (node);
    EXPECT_FLOAT_EQ (node.getEffectiveBpm(), 280.0f);
}

TEST (ZRKProcessorNodeBase, ABypassedBlockReleasesThePreparedNodeAndTheNextBlockPreparesIt)
{
    NodeTestServices services;
    services.prepare();
    auto& node = services.node (ZRKVrexNodeId::output);
    ASSERT_TRUE (node.isNodePrepared());

    juce::AudioBuffer<float> buffer (node.getTotalNumInputChannels(), 64);
    juce::MidiBuffer midi;
    node.processBlockBypassed (buffer, midi);
    EXPECT_FALSE (node.isNodePrepared());
    EXPECT_EQ (node.releaseCount, 1);

    // Counted from here because services.prepare() has already prepared the node. The thread is
    // not marked as the audio thread in this test, so the next block may prepare the node itself.
    const auto prepares = node.prepareCount;
    runBlock (node);
    EXPECT_TRUE (node.isNodePrepared());
    EXPECT_EQ (node.prepareCount, prepares + 1);
}

TEST (ZRKProcessorNodeBase, OnTheAudioThreadAnUnpreparedNodeIsSilencedAndLeftToARebuild)
{
    NodeTestServices services;
    services.prepare();
    auto& node = services.node (ZRKVrexNodeId::output);
    juce::AudioBuffer<float> buffer (node.getTotalNumInputChannels(), 64);
    juce::MidiBuffer midi;

    {
        const ZRKAudioThread::ScopedMarker audioThread (true);
        node.releaseResources();
        // Cleared after the release and just before the block, so a request seen at the end must
        // have come from processBlock.
        services.graph.rebuildRequested = false;

        // The buffer is filled with 0.5 so that a magnitude of 0 proves the node silenced it.
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), 0.5f, buffer.getNumSamples());

        const auto prepares = node.prepareCount;
        node.processBlock (buffer, midi);

        EXPECT_EQ (node.prepareCount, prepares);
        EXPECT_EQ (node.blockCount, 0) << "the block stops after beginBlock";
        EXPECT_EQ (buffer.getMagnitude (0, buffer.getNumSamples()), 0.0f);
        EXPECT_TRUE (services.graph.isRebuildRequested());
    }

    {
        const ZRKAudioThread::ScopedMarker audioThread (true);
        // Resetting the voices marks the node as prepared again, which the bypassed block needs:
        // on an unprepared node, an unchanged release count would show nothing.
        node.resetVoices();
        const auto releases = node.releaseCount;
        node.processBlockBypassed (buffer, midi);
        EXPECT_TRUE (node.isNodePrepared()) << "the audio thread leaves releases to the graph manager";
        EXPECT_EQ (node.releaseCount, releases);
    }
}

TEST (ZRKProcessorNodeBase, OneOutputHistoryRingSizedToTheRate)
{
    struct Case { double rate; int capacity; };

    // The capacity is the sample rate with its fraction dropped: 44100.7 gives 44100, where
    // rounding would give 44101.
    for (const auto& c : { Case { 48000.0, 48000 }, Case { 44100.7, 44100 } })
    {
        NodeTestServices services;
        auto& node = services.node (ZRKVrexNodeId::follower);
        node.ensureSingleModulationOutput();
        // The second call must find the output already there and add nothing, so one history is
        // expected.
        node.ensureSingleModulationOutput();
        node.prepareToPlay (c.rate, 512);

        // An assertion that ends the test, because front() on an empty list is undefined.
        ASSERT_EQ (node.getOutputHistories().size(), 1u);
        const auto& ring = *node.getOutputHistories().front();
        EXPECT_EQ (ring.capacity, c.capacity);
        EXPECT_EQ (ring.buffer.getNumSamples(), c.capacity);
    }
}

TEST (ZRKOutputHistoryRing, AFullRingDropsItsOldestValue)
{
    ZRKOutputHistoryRing ring;
    // A rate of 3.0 gives three slots. The values 1, 2 and 3 fill slots 0 to 2, then 4 wraps round
    // to slot 0 and overwrites the 1.
    ring.prepare (3.0);

    for (const auto value : { 1.0f, 2.0f, 3.0f, 4.0f })
        ring.write (value);

    // Both counts stop at the capacity of 3 although four values were written, while the write
    // index has moved on to slot 1.
    EXPECT_EQ (ring.count.load(), 3);
    EXPECT_EQ (ring.writtenCount, 3);
    EXPECT_EQ (ring.writeIndex, 1);
    EXPECT_EQ (ring.readIndex, 2);
    EXPECT_FLOAT_EQ (ring.buffer.getSample (0, 0), 4.0f);
}

TEST (ZRKProcessorNodeBase, ResettingAParameterRemovesItsModulationsAndRestoresItsDefaultMapping)
{
    NodeTestServices services;
    auto& filter = services.node (ZRKVrexNodeId::filter);
    auto& cutoff = services.parameter (processorNodeBaseCutoffKind);
    // The modulation inputs of the cutoff are addressed relative to this channel, so the test does
    // not depend on where they start on the node.
    const auto first = cutoff.getDefinition().firstModulationChannel;

    services.graph.addConnection (ZRKVrexNodeId::lfo, 0, ZRKVrexNodeId::filter, first, false);
    services.graph.addConnection (ZRKVrexNodeId::macro1, 0, ZRKVrexNodeId::filter, first + 4, false);
    services.graph.addConnection (ZRKVrexNodeId::curve1, 0, ZRKVrexNodeId::filter, first + 4 + 6, false);
    services.graph.addConnection (ZRKVrexNodeId::lfo, 0, ZRKVrexNodeId::output, 16, false); // the filter is not its destination
    // The amount, the mapping and the value are all moved away from their defaults first.
    // Otherwise the checks after the reset would pass even if it did nothing.
    filter.getNodeState().setProperty ("CutoffModAmount0", 0.5f, nullptr);
    filter.getNodeState().setProperty ("CutoffCurrentMapping", 2, nullptr);
    cutoff.setValueNotifyingHost (0.1f);

    filter.resetParameterToDefault (cutoff, true);

    EXPECT_FALSE (services.graph.isConnected (ZRKVrexNodeId::lfo, 0, ZRKVrexNodeId::filter, first));
    EXPECT_FALSE (services.graph.isConnected (ZRKVrexNodeId::macro1, 0, ZRKVrexNodeId::filter, first + 4));
    EXPECT_FALSE (services.graph.isInputChannelConnected (ZRKVrexNodeId::filter, first + 4 + 6)) << "its depth modulation goes with it";
    // The LFO feeds both the cutoff and the output node. Only its connection to the cutoff may go,
    // so removal has to match the destination and not just the source.
    EXPECT_TRUE (services.graph.isConnected (ZRKVrexNodeId::lfo, 0, ZRKVrexNodeId::output, 16));
    EXPECT_EQ (static_cast<double> (filter.getNodeState().getProperty ("CutoffModAmount0")), 0.0) << "a removed connection's settings are reset";
    EXPECT_EQ (static_cast<int> (filter.getNodeState().getProperty ("CutoffCurrentMapping")), 1);
    EXPECT_EQ (cutoff.getSelectedMappingIndex(), 1);
    EXPECT_FLOAT_EQ (cutoff.getValue(), cutoff.getDefaultValue());
    EXPECT_FLOAT_EQ (cutoff.getPlainValue(), 10000.0f);
}

TEST (ZRKProcessorNodeBase, ConnectionRecordsIgnoreChannelsTheNodeDoesNotHave)
{
    NodeTestServices services;
    auto& macro = services.node (ZRKVrexNodeId::macro1);
    const HalvornAudio::GraphNodeAndChannel lfo { HalvornAudio::GraphNodeID (3), 0 };

    // Channel 12, channel -1 and channel 1 on the other side do not exist on this node. Each call
    // must be ignored, with no record made for it.
    macro.updateConnectionList (false, false, 12, lfo);
    macro.updateConnectionList (false, false, -1, lfo);
    macro.updateConnectionList (true, false, 1, lfo);
    EXPECT_EQ (macro.getConnectionRecord (false, 12), nullptr);

    // The second argument is false to add an end and true to remove one. Equal ends are counted
    // separately: two adds and one removal leave one, so connected turns false only after the
    // second removal.
    macro.updateConnectionList (false, false, 0, lfo);
    macro.updateConnectionList (false, false, 0, lfo);
    macro.updateConnectionList (false, true, 0, lfo);
    EXPECT_TRUE (macro.getConnectionRecord (false, 0)->connected.load()) << "one of two equal ends is left";
    macro.updateConnectionList (false, true, 0, lfo);
    EXPECT_FALSE (macro.getConnectionRecord (false, 0)->connected.load());
}

TEST (ZRKNodeHandler_VoicedMods, ResetPutsEveryVoiceToTheResetValueAndMarksThePrepare)
{
    NodeTestServices services;
    auto& node = services.node (ZRKVrexNodeId::macro1);
    auto& voices = node.getVoicedMods();
    int resets = 0;
    voices.onVoicesReset = [&resets] { ++resets; };

    // With a voice count of zero the callback is skipped, but the node is still marked as
    // prepared. This test never calls services.prepare().
    node.resetVoices();
    EXPECT_EQ (resets, 0) << "no voices, no callback";
    EXPECT_TRUE (node.isNodePrepared());

    // The lists are filled by hand to match the voice count, with values other than -10000 so that
    // each overwrite shows.
    voices.voiceCount = 2;
    voices.noteLevelValues = { 0.1f, 0.2f };
    voices.voiceStartValues = { 0.3f, 0.4f };
    voices.lastVoiceValues = { 0.5f, 0.6f };
    voices.activeVoices = { 7 };
    voices.activeVoiceCount = 1;

    node.resetVoices();
    EXPECT_EQ (voices.noteLevelValues, (std::vector<float> { -10000.0f, -10000.0f }));
    EXPECT_EQ (voices.voiceStartValues, (std::vector<float> { -10000.0f, -10000.0f }));
    // The last voice values are the exception: a reset leaves them as they were.
    EXPECT_EQ (voices.lastVoiceValues, (std::vector<float> { 0.5f, 0.6f }));
    EXPECT_TRUE (voices.activeVoices.empty());
    EXPECT_EQ (voices.activeVoiceCount, 0);
    // One reset of two voices makes one callback, so it runs once per reset and not once per
    // voice.
    EXPECT_EQ (resets, 1);
}
