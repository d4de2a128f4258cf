/*
 * Answers the matrix rows' questions by forwarding each one to the modulation manager, the graph
 * or the parameter definitions. The processor and what it hands out are checked for null on each
 * call, so a missing one gives an empty answer, false or a fallback name.
 */
#include "ui/modulation/ZRKModMatrixProcessorConnections.h"

#include "core/ZRKAudioGraphManagerInterface.h"
#include "core/ZRKProcessorInterface.h"
#include "modulation/ZRKModulationManager.h"
#include "modulation/ZRKModulatorSlot.h"
#include "parameters/ZRKParameterDefinition.h"
#include "tables/ZRKVrexNodeNames.h"

ZRKModMatrixProcessorConnections::ZRKModMatrixProcessorConnections (ZRKProcessorInterface* processorInterface) noexcept
    : processor (processorInterface)
{
}

// Without a processor or manager the array is empty, so a caller can loop over it without a check
// of its own.
juce::Array<ZRKModulationConnectionInfo> ZRKModMatrixProcessorConnections::collectConnectionsOfModulator (int slot)
{
    auto* manager = processor != nullptr ? processor->getModulationManager() : nullptr;
    return manager != nullptr ? manager->collectConnectionsOfModulator (slot) : juce::Array<ZRKModulationConnectionInfo>();
}

ZRKModulationConnectionInfo ZRKModMatrixProcessorConnections::getModulatorConnection (int parameterIndex, int slot)
{
    auto* manager = processor != nullptr ? processor->getModulationManager() : nullptr;
    return manager != nullptr ? manager->getModulatorConnection (parameterIndex, slot) : ZRKModulationConnectionInfo {};
}

bool ZRKModMatrixProcessorConnections::isModulatorActive (int slot)
{
    // The slot is checked before it is turned into a node id. As isNodeActive is virtual, an
    // override also decides this answer.
    return ZRKModulatorSlot::isValid (slot) && isNodeActive (ZRKModulatorSlot::toNodeId (slot));
}

juce::String ZRKModMatrixProcessorConnections::getTargetDisplayName (int parameterIndex)
{
    return ZRKParameterDefinition::forKind (parameterIndex).displayName;
}

bool ZRKModMatrixProcessorConnections::isNodeActive (int nodeId)
{
    auto* graph = processor != nullptr ? processor->getGraphManager() : nullptr;
    return graph != nullptr && graph->getNodeForId (nodeId) != nullptr;
}

juce::String ZRKModMatrixProcessorConnections::getNodeDisplayName (int nodeId)
{
    auto* graph = processor != nullptr ? processor->getGraphManager() : nullptr;
    // The name table stands in when there is no graph to ask.
    return graph != nullptr ? graph->getNodeDisplayName (nodeId) : ZRKVrexNodeNames::displayNameFor (nodeId);
}
