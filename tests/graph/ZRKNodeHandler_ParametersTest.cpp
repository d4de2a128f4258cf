/*
 * Checks how a node's parameter handler turns a base value, its modulation slots and the smoothing
 * into the value that a node reads. A read with a buffer takes modulators from the buffer's
 * channels and moves the smoothing on by the buffer's length, while a read without one takes the
 * source node's published output and jumps to the target. Either way the handler works from slots
 * that prepare binds to the node state and from input flags that follow the connections. The
 * buffer read also leaves its sum, normalised value and slot depths behind, so the tests call it
 * before asking for them.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "support/NodeFixtures.h"
#include "tables/ZRKParameterKind.h"

using vrex::test::NodeTestServices;

namespace
{
    constexpr int macroKind = ZRKParameterKind::macro1;       // Macro 1's only row: "Percent" 0..1, so plain equals normalised
    constexpr int cutoffKind = ZRKParameterKind::filterCutoff;      // the filter's Cutoff: three mappings, modulatable from channel 14
    constexpr int filterModeKind = ZRKParameterKind::filterMode;  // the filter's Type: not modulatable

    // One slot's setup for a worked case. The defaults describe a plain unipolar slot whose input
    // is connected and whose depth input is not, so a row in the table names just what differs
    // from that.
    struct SlotSetting
    {
        int slot;
        float amount;
        float modulator;
        bool bipolar = false;
        bool bypass = false;
        float skew = 0.0f;
        bool depthConnected = false;
        float depthRange = 0.0f;
        float depthValue = 0.0f;
        bool inputConnected = true;
    };

    // The sum is the modulation before clamping and the value is base plus sum after it, so a
    // clamped case has the two disagree on purpose.
    struct WorkedValue
    {
        const char* situation;
        float base;
        std::vector<SlotSetting> slots;
        double sum;
        double value;
        double effectiveAmountOfFirstSlot;
    };

    /** The unipolar remap law in double precision, written from its definition. */
    double unipolarReference (double x, double skew)
    {
        // Squares the skew but keeps its sign. For a skew of 0.5, s is 0.25 and h is -12.5; for 1
        // and -1, h is -30 and 30. The curve runs from 0 to 1 for either sign and bulges upwards
        // for a positive skew. The skew must not be 0, since h would be 0 and the quotient 0 / 0.
        const auto s = skew * std::abs (skew);
        const auto h = ((skew - s) * 2.0 / 3.0 + s) * -30.0;
        return (std::exp (h * x) - 1.0) / (std::exp (h) - 1.0);
    }

    void configure (NodeTestServices& services, const SlotSetting& setting)
    {
        auto& node = services.node (ZRKVrexNodeId::macro1);
        const auto& definition = services.parameter (macroKind).getDefinition();
        // Builds the property name for one kind of setting in this slot, so that the lines below
        // write to the same names that the handler's slots are bound to.
        const auto id = [&] (int kind) { return definition.getModulationPropertyID (kind, setting.slot); };

        node.getNodeState().setProperty (id (ZRKModulationPropertyKind::ModAmount), setting.amount, nullptr);
        node.getNodeState().setProperty (id (ZRKModulationPropertyKind::ModBypass), setting.bypass, nullptr);
        node.getNodeState().setProperty (id (ZRKModulationPropertyKind::ModBiPolar), setting.bipolar, nullptr);
        node.getNodeState().setProperty (id (ZRKModulationPropertyKind::ModRemapSkew), setting.skew, nullptr);
        node.getNodeState().setProperty (id (ZRKModulationPropertyKind::DepthModRange), setting.depthRange, nullptr);

        // Each slot gets a different source node, counted up from the LFO's id, so that two slots
        // in one case do not share a source.
        const HalvornAudio::GraphNodeAndChannel modulator { HalvornAudio::GraphNodeID (static_cast<juce::uint32> (setting.slot + ZRKVrexNodeId::lfo)), 0 };
        // A slot's own input is the first modulation channel plus the slot number, and its depth
        // input lies six channels higher: for slot 4 of a row that starts at channel 0, these are
        // 4 and 10.
        const auto channel = definition.firstModulationChannel + setting.slot;

        // The node is told of the input directly, without a connection in the graph, because the
        // buffer read takes the modulator from the channel and needs no source node to ask.
        if (setting.inputConnected)
            node.updateConnectionList (false, false, channel, modulator);

        if (setting.depthConnected)
            node.updateConnectionList (false, false, channel + 6, modulator);
    }
}

TEST (ZRKNodeHandler_Parameters, ModulatedReadsGiveTheWorkedValues)
{
    // Amount times the remapped modulator. At a skew of 1 the curve is already at about 0.9994 for
    // an input of 0.25, so the sum comes to about 0.2499.
    const auto skewOneAtQuarter = 0.25 * unipolarReference (0.25, 1.0);

    // A unipolar slot adds depth times modulator: 0.25 * 0.6 = 0.15. A bipolar one doubles its
    // depth and measures from the centre: 0.5 * (0.75 - 0.5) = 0.125. A connected depth input adds
    // range times depth value: 0.25 + 0.5 * 0.4 = 0.45. Modulators are limited to 0..1 first, so
    // 1.4 counts as 1 and a bipolar -0.3 gives 0.5 * (0 - 0.5) = -0.25. The total is clamped last:
    // 0.5 + 0.8 reads as 1. A bypassed slot adds nothing yet still reports its depth.
    const WorkedValue cases[] {
        { "one unipolar slot",                0.5f, { { 0, 0.25f, 0.6f } },                                       0.15,   0.65,  0.25 },
        { "the same slot bypassed",           0.5f, { { 0, 0.25f, 0.6f, false, true } },                         0.0,    0.5,   0.25 },
        { "bipolar above the centre",         0.5f, { { 0, 0.25f, 0.75f, true } },                               0.125,  0.625, 0.5 },
        { "bipolar below the centre",         0.5f, { { 0, 0.25f, 0.25f, true } },                               -0.125, 0.375, 0.5 },
        { "bipolar at the centre",            0.5f, { { 0, 0.25f, 0.5f, true } },                                0.0,    0.5,   0.5 },
        { "depth range 0.5 at depth 0.4",     0.2f, { { 0, 0.25f, 1.0f, false, false, 0.0f, true, 0.5f, 0.4f } }, 0.45,  0.65,  0.45 },
        { "clamped at 1",                     0.9f, { { 0, 0.3f, 1.0f } },                                        0.3,    1.0,   0.3 },
        { "two slots add before the clamp",   0.5f, { { 0, 0.4f, 1.0f }, { 4, 0.4f, 1.0f } },                     0.8,    1.0,   0.4 },
        { "unipolar modulator above 1",       0.2f, { { 0, 0.25f, 1.4f, false, false, 0.7f } },                   0.25,   0.45,  0.25 },
        { "unipolar modulator below 0",       0.2f, { { 0, 0.25f, -0.3f, false, false, -0.7f } },                 0.0,    0.2,   0.25 },
        { "bipolar modulator below 0",        0.5f, { { 0, 0.25f, -0.3f, true, false, 0.5f } },                   -0.25,  0.25,  0.5 },
        { "skew 1 at a quarter",              0.5f, { { 0, 0.25f, 0.25f, false, false, 1.0f } },                  skewOneAtQuarter, 0.5 + skewOneAtQuarter, 0.25 },
        { "skew -1 at the centre",            0.0f, { { 0, 1.0f, 0.5f, false, false, -1.0f } },                   unipolarReference (0.5, -1.0), unipolarReference (0.5, -1.0), 1.0 },
        { "a connected slot of amount 0",     0.5f, { { 0, 0.0f, 0.9f } },                                        0.0,    0.5,   0.0 },
        { "only the depth input connected",   0.5f, { { 0, 0.25f, 0.9f, false, false, 0.0f, true, 0.5f, 1.0f, false },
                                                      { 1, 0.1f, 1.0f } },                                        0.1,    0.6,   0.25 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.situation);
        NodeTestServices services;
        // The base is set before prepare, so that the smoothing starts on it. Set afterwards, it
        // would ramp and the single read below would catch it on the way.
        services.parameter (macroKind).setValue (c.base);
        services.prepare();

        // Twelve channels hold the six slot inputs followed by the six depth inputs of this row,
        // which starts at channel 0.
        juce::AudioBuffer<float> buffer (12, 64);
        buffer.clear();

        for (const auto& setting : c.slots)
        {
            configure (services, setting);
            // Sample 0 alone carries the modulator and the rest of the channel stays silent, so
            // the expected sums hold only if the read takes a block's first sample.
            buffer.setSample (setting.slot, 0, setting.modulator);
            buffer.setSample (setting.slot + 6, 0, setting.depthValue);
        }

        auto& handler = services.node (ZRKVrexNodeId::macro1).getParameterHandler();
        // This read has to come first, because the three getters below return what it stored for
        // the row. The macro's range of 0..1 lets plain be compared with the normalised value.
        const auto plain = handler.getModulatedValueFromBuffer (0, buffer);

        EXPECT_NEAR (handler.getModulationSum (0), c.sum, 1.0e-6);
        EXPECT_NEAR (handler.getModulatedNormalisedValue (0), c.value, 1.0e-6);
        EXPECT_NEAR (plain, c.value, 1.0e-6);
        EXPECT_NEAR (handler.getEffectiveSlotAmount (0, c.slots.front().slot), c.effectiveAmountOfFirstSlot, 1.0e-6);
    }
}

TEST (ZRKNodeHandler_Parameters, SmoothingRampsOneHostBlockAtTheNodesRateAndRefreshReadsJump)
{
    // The ramp lasts one host block measured at the node's rate, less one step: 512 samples at
    // 44100 are 1024 at 88200, which gives 1023 steps, and 512 at the same rate, which gives 511.
    struct Case { double nodeRate; int expectedSteps; };

    for (const auto& c : { Case { 88200.0, 1023 }, Case { 44100.0, 511 } })
    {
        SCOPED_TRACE (c.nodeRate);
        NodeTestServices services;
        // The host's rate and block size go in before the node is prepared, since the ramp length
        // is worked out from them.
        services.host.setRateAndBufferSizeDetails (44100.0, 512);

        auto& node = services.node (ZRKVrexNodeId::macro1);
        auto& parameter = services.parameter (macroKind);
        node.setRateAndBufferSizeDetails (c.nodeRate, 512);
        node.prepareToPlay (c.nodeRate, 512);

        parameter.setValue (0.0f);
        // Preparing the handler here makes 0 the starting point. The change to 1 that follows is
        // then a ramp over the full range, and the expected values are plain fractions of its
        // length.
        node.getParameterHandler().prepare();
        parameter.setValue (1.0f);

        juce::AudioBuffer<float> buffer (12, 64);
        buffer.clear();
        // Each read moves the ramp on by the 64 samples of the buffer, so at 88200 the first gives
        // 64 / 1023, about 0.0626, and the second 128 / 1023, about 0.125.
        const auto afterBlock = node.getParameterHandler().getModulatedValueFromBuffer (0, buffer);
        EXPECT_NEAR (afterBlock, 64.0 / c.expectedSteps, 1.0e-5);

        const auto afterSecondBlock = node.getParameterHandler().getModulatedValueFromBuffer (0, buffer);
        EXPECT_NEAR (afterSecondBlock, 128.0 / c.expectedSteps, 1.0e-5);

        // A read without a buffer has no length to advance by, so it goes straight to the target
        // and ends the ramp that was under way.
        EXPECT_FLOAT_EQ (node.getParameterHandler().getModulatedValue (0), 1.0f);
        EXPECT_FALSE (parameter.smoothedNormalisedValue.isSmoothing());
    }
}

TEST (ZRKNodeHandler_Parameters, BeforeTheHostsPrepareValuesChangeWithoutARamp)
{
    NodeTestServices services;
    auto& node = services.node (ZRKVrexNodeId::macro1);
    auto& parameter = services.parameter (macroKind);

    node.getParameterHandler().prepare(); // host rate and block size still 0
    parameter.setValue (0.8f);

    // A single sample is enough to show the jump: had there been a ramp, this read could have
    // covered no more than its first step.
    juce::AudioBuffer<float> buffer (12, 1);
    buffer.clear();
    EXPECT_FLOAT_EQ (node.getParameterHandler().getModulatedValueFromBuffer (0, buffer), 0.8f);
}

TEST (ZRKNodeHandler_Parameters, RefreshReadsTakeThePublishedOutputOfTheSourceNode)
{
    NodeTestServices services;
    services.prepare();
    auto& target = services.node (ZRKVrexNodeId::macro1);
    auto& lfo = services.node (ZRKVrexNodeId::lfo);
    const auto& definition = services.parameter (macroKind).getDefinition();

    target.getNodeState().setProperty (definition.getModulationPropertyID (ZRKModulationPropertyKind::ModAmount, 0), 0.25f, nullptr);
    services.graph.addConnection (ZRKVrexNodeId::lfo, 0, ZRKVrexNodeId::macro1, 0, false);
    // Stands in for what the source last put out. The refresh read fetches it through the graph
    // connection, giving 0.5 + 0.25 * 0.6 = 0.65.
    lfo.publishedOutput = 0.6f;

    EXPECT_NEAR (target.getParameterHandler().getModulatedValue (0), 0.65f, 1.0e-6);
}

TEST (ZRKNodeHandler_Parameters, ASourceThatIsNoNodeBaseKeepsTheLastModulatorValue)
{
    NodeTestServices services;
    services.prepare();
    auto& target = services.node (ZRKVrexNodeId::macro1);
    const auto& definition = services.parameter (macroKind).getDefinition();

    target.getNodeState().setProperty (definition.getModulationPropertyID (ZRKModulationPropertyKind::ModAmount, 0), 0.25f, nullptr);
    // The audio input is a valid source for a connection but has no node base, so there is no
    // published output to fetch. The slot keeps its modulator value of 0, and the result is the
    // base of 0.5.
    services.graph.addConnection (ZRKVrexNodeId::audioInput, 0, ZRKVrexNodeId::macro1, 0, false);
    ASSERT_TRUE (services.graph.isInputChannelConnected (ZRKVrexNodeId::macro1, 0));

    EXPECT_NEAR (target.getParameterHandler().getModulatedValue (0), 0.5f, 1.0e-6); // modulator value still 0
}

TEST (ZRKNodeHandler_Parameters, RowFlagsFollowTheSlotInputsButNotTheDepthInputs)
{
    NodeTestServices services;
    auto& filter = services.node (ZRKVrexNodeId::filter);
    auto& handler = filter.getParameterHandler();
    const auto cutoffRow = services.parameter (cutoffKind).getDefinition().indexInNode;
    const auto modeRow = services.parameter (filterModeKind).getDefinition().indexInNode;
    const auto firstChannel = services.parameter (cutoffKind).getDefinition().firstModulationChannel;

    EXPECT_EQ (handler.getSlot (modeRow, 0), nullptr) << "a parameter that is not modulatable has no slots";
    ASSERT_NE (handler.getSlot (cutoffRow, 5), nullptr);

    // Six channels above the first is the depth input of slot 0. Depth without a modulator changes
    // nothing, so the row has to stay on the unmodulated path.
    services.graph.addConnection (ZRKVrexNodeId::macro1, 0, ZRKVrexNodeId::filter, firstChannel + 6, false);
    EXPECT_FALSE (handler.isRowModulated (cutoffRow));

    // Two channels above the first is the input of slot 2, and one connected slot input is enough
    // to mark the row. The flag belongs to that row alone, and it drops again when the connection
    // goes, although the depth input is still connected.
    services.graph.addConnection (ZRKVrexNodeId::curve2, 0, ZRKVrexNodeId::filter, firstChannel + 2, false);
    EXPECT_TRUE (handler.isRowModulated (cutoffRow));
    EXPECT_FALSE (handler.isRowModulated (modeRow));

    services.graph.removeConnection (ZRKVrexNodeId::curve2, 0, ZRKVrexNodeId::filter, firstChannel + 2, false);
    EXPECT_FALSE (handler.isRowModulated (cutoffRow));
}

TEST (ZRKNodeHandler_Parameters, AnUnmodulatedRowReadsTheSmoothedValueAndResetsItsResultsAfterAChange)
{
    NodeTestServices services;
    services.prepare();
    auto& handler = services.node (ZRKVrexNodeId::macro1).getParameterHandler();
    auto& parameter = services.parameter (macroKind);
    // With zero steps the change to 0.3 takes effect at once, so the read can be compared with the
    // final value instead of a point on a ramp.
    parameter.smoothedNormalisedValue.reset (0);

    parameter.setValue (0.3f);
    juce::AudioBuffer<float> buffer (12, 16);
    buffer.clear();

    EXPECT_FLOAT_EQ (handler.getModulatedValueFromBuffer (0, buffer), 0.3f);
    // With no slot connected the read still stores its results: the normalised value follows the
    // base and the sum is 0. It also clears the changed flag, so a later read can tell whether
    // there is something new.
    EXPECT_FLOAT_EQ (handler.getModulatedNormalisedValue (0), 0.3f);
    EXPECT_FLOAT_EQ (handler.getModulationSum (0), 0.0f);
    EXPECT_FALSE (parameter.changedSinceLastRead.load());
}

TEST (ZRKNodeHandler_Parameters, TheSelectedMappingFollowsItsNodeStateProperty)
{
    NodeTestServices services;
    auto& state = services.node (ZRKVrexNodeId::filter).getNodeState();
    auto& cutoff = services.parameter (cutoffKind);
    const juce::Identifier mappingId ("CutoffCurrentMapping");

    EXPECT_EQ (static_cast<int> (state.getProperty (mappingId)), 1) << "attaching leaves the selected mapping in the node state";
    EXPECT_FALSE (services.node (ZRKVrexNodeId::macro1).getNodeState().hasProperty ("MacroCurrentMapping"));

    // The property change reaches the parameter right away, without another prepare.
    state.setProperty (mappingId, 2, nullptr);
    EXPECT_EQ (cutoff.getSelectedMappingIndex(), 2);

    // Neither the loss of the property nor a change to an unrelated one may move the selection,
    // which stays at 2 and does not fall back to the initial 1.
    state.removeProperty (mappingId, nullptr);
    state.setProperty ("SomethingElse", 0, nullptr);
    EXPECT_EQ (cutoff.getSelectedMappingIndex(), 2);
}

TEST (ZRKNodeHandler_Parameters, SlotsBindToTheNodeStateAtPrepareAndReadDefaultsWhenAbsent)
{
    NodeTestServices services;
    auto& node = services.node (ZRKVrexNodeId::filter);
    const auto row = services.parameter (cutoffKind).getDefinition().indexInNode;
    node.getNodeState().setProperty ("CutoffModAmount3", 0.7f, nullptr);

    // The pointer is taken before prepare and read again after it, so binding has to work on the
    // slot in place. Until then the amount reads its default of 0, although the node state already
    // holds 0.7.
    auto* slot = node.getParameterHandler().getSlot (row, 3);
    EXPECT_FLOAT_EQ (slot->amount.get(), 0.0f) << "unbound before prepare";

    services.prepare();
    EXPECT_FLOAT_EQ (slot->amount.get(), 0.7f);
    // These properties were not set in the node state, so the bound slot reads the defaults: not
    // bypassed, unipolar, no skew and no depth range.
    EXPECT_FALSE (slot->bypass.get());
    EXPECT_FALSE (slot->bipolar.get());
    EXPECT_FLOAT_EQ (slot->remapSkew.get(), 0.0f);
    EXPECT_FLOAT_EQ (slot->depthRange.get(), 0.0f);
    // Cutoff's slots start at channel 14, so slot 3 listens on channel 17 and its depth input on
    // channel 23.
    EXPECT_EQ (slot->inputChannel, 14 + 3);
    EXPECT_EQ (slot->depthInputChannel, 14 + 3 + 6);

    node.getNodeState().setProperty ("CutoffModAmount3", -0.2f, nullptr);
    EXPECT_FLOAT_EQ (slot->amount.get(), -0.2f) << "a bound slot follows the node state";

    ZRKNodeHandler_Parameters::NameCache cache;
    // Attaching replaces the row's slots, so the slot is fetched afresh below and the earlier
    // pointer is not used again. The new slot reads 0 even though the node state holds -0.2,
    // because binding is left to prepare.
    node.getParameterHandler().attachParameter (row, &services.parameter (cutoffKind), cache);
    EXPECT_FLOAT_EQ (node.getParameterHandler().getSlot (row, 3)->amount.get(), 0.0f) << "attaching again leaves new, unbound slots";
}
