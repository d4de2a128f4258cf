/*
 * Turns a parameter index and a modulator slot into node and channel numbers and puts the question
 * to the audio graph. The four parameter queries first look up the parameter's definition, then
 * the graph, and give a neutral answer (false, -1 or 0) when either is absent or the slot is out
 * of range. The name query needs no parameter and works even without a graph. Nothing is cached,
 * so answers follow the graph as it stands at the call.
 */
#include "ui/controls/ZRKConnectionQuery.h"

#include "core/ZRKAudioGraphManagerInterface.h"
#include "core/ZRKProcessorInterface.h"
#include "parameters/ZRKParameter.h"
#include "parameters/ZRKParameterManagerInterface.h"
#include "tables/ZRKVrexNodeNames.h"

namespace
{
    // Null stands for a missing processor, manager or parameter and for a parameter that cannot be
    // modulated, so callers test once. The pointer refers to the parameter's own definition, not
    // to a copy.
    const ZRKParameterDefinition* modulatableDefinition (ZRKProcessorInterface* processor, int parameterIndex)
    {
        auto* manager = processor != nullptr ? processor->getParameterManager() : nullptr;
        auto* parameter = manager != nullptr ? manager->getParameter (parameterIndex) : nullptr;

        if (parameter == nullptr || ! parameter->getDefinition().isModulatable)
            return nullptr;

        return &parameter->getDefinition();
    }
}

bool ZRKConnectionQuery::isConnected (ZRKProcessorInterface* processor, int parameterIndex, int slot)
{
    const auto* definition = modulatableDefinition (processor, parameterIndex);
    auto* graph = processor != nullptr ? processor->getGraphManager() : nullptr;

    if (definition == nullptr || graph == nullptr || ! isValidSlot (slot))
        return false;

    // Slot 2 of a parameter whose first modulation channel is 4 asks for an edge from node 5 to
    // channel 6.
    return graph->isConnected (slot + firstModulatorNodeId, 0, definition->nodeId, definition->firstModulationChannel + slot);
}

bool ZRKConnectionQuery::hasDepthModulation (ZRKProcessorInterface* processor, int parameterIndex, int slot)
{
    const auto* definition = modulatableDefinition (processor, parameterIndex);
    auto* graph = processor != nullptr ? processor->getGraphManager() : nullptr;

    if (definition == nullptr || graph == nullptr || ! isValidSlot (slot))
        return false;

    // With the same numbers the depth input is channel 4 + 6 + 2 = 12. Any source counts here,
    // even one that is not a modulator slot.
    return graph->isInputChannelConnected (definition->nodeId, definition->firstModulationChannel + depthChannelOffset + slot);
}

int ZRKConnectionQuery::getDepthSourceSlot (ZRKProcessorInterface* processor, int parameterIndex, int slot)
{
    const auto* definition = modulatableDefinition (processor, parameterIndex);
    auto* graph = processor != nullptr ? processor->getGraphManager() : nullptr;

    if (definition == nullptr || graph == nullptr || ! isValidSlot (slot))
        return -1;

    // Subtracting the first modulator node id turns node 7 into slot 4. Nodes outside 3 to 8 give
    // no valid slot and end as -1.
    const auto source = graph->getSourceNodeIdForInput (definition->nodeId,
                                                        definition->firstModulationChannel + depthChannelOffset + slot)
                        - firstModulatorNodeId;
    return isValidSlot (source) ? source : -1;
}

float ZRKConnectionQuery::getLiveDepth (ZRKProcessorInterface* processor, int parameterIndex, int slot)
{
    const auto* definition = modulatableDefinition (processor, parameterIndex);
    auto* graph = processor != nullptr ? processor->getGraphManager() : nullptr;

    if (definition == nullptr || graph == nullptr || ! isValidSlot (slot))
        return 0.0f;

    return graph->getEffectiveSlotAmount (definition->nodeId, definition->indexInNode, slot);
}

juce::String ZRKConnectionQuery::getModulatorName (ZRKProcessorInterface* processor, int slot)
{
    auto* graph = processor != nullptr ? processor->getGraphManager() : nullptr;
    const auto nodeId = slot + firstModulatorNodeId;
    // The slot is not range-checked here; without a graph the name comes from the fixed node
    // names.
    return graph != nullptr ? graph->getNodeDisplayName (nodeId) : ZRKVrexNodeNames::displayNameFor (nodeId);
}
