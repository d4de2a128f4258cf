#include "modulation/ZRKModulationManager.h"

#include "core/ZRKProcessorInterface.h"
#include "graph/ZRKAudioGraphManagerInterface.h"
#include "graph/ZRKProcessorNodeBase.h"
#include "parameters/ZRKParameter.h"
#include "parameters/ZRKParameterManagerInterface.h"
#include "tables/ZRKChannelNameMaps.h"
#include "tables/ZRKVrexNodeId.h"

void ZRKModulationManager::removeModulatorConnection (int parameterKind, int modulatorSlot)
{
    auto* graph = owner->getGraphManager();
    auto* parameters = owner->getParameterManager();
    auto* parameter = parameters != nullptr ? parameters->getParameter (parameterKind) : nullptr;

    if (graph == nullptr || parameter == nullptr)
        return;

    const auto& definition = parameter->getDefinition();
    const auto inputChannel = definition.firstModulationChannel + modulatorSlot;

    graph->removeConnection (modulatorSlot + ZRKVrexNodeId::lfo, 0, definition.nodeId, inputChannel, false);
    graph->disconnectInputChannel (definition.nodeId, inputChannel + ZRKChannelNameMaps::numModulatorSlots);

    if (auto* node = graph->getNodeForId (definition.nodeId))
        for (const auto kind : { ZRKModulationPropertyKind::ModAmount, ZRKModulationPropertyKind::ModBypass,
                                 ZRKModulationPropertyKind::ModBiPolar, ZRKModulationPropertyKind::ModRemapSkew })
            node->getNodeState().removeProperty (definition.getModulationPropertyID (kind, modulatorSlot), nullptr);

    parameter->sendModulatorConnectionChangedMessage (modulatorSlot);
}
