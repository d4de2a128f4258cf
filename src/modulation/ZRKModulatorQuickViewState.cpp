/*
 * Checks that the modulator really feeds the parameter and that another modulator's quick view is
 * showing, then asks for the switch by message; shownQuickViewSlot is only read here, never
 * changed.
 */
#include "modulation/ZRKModulatorQuickViewState.h"

#include "core/ZRKAudioGraphManagerInterface.h"
#include "core/ZRKMessageManagerInterface.h"
#include "core/ZRKProcessorInterface.h"
#include "modulation/ZRKModulatorSlot.h"
#include "parameters/ZRKParameter.h"
#include "parameters/ZRKParameterManagerInterface.h"

void ZRKModulatorQuickViewState::requestModulatorQuickView (int parameterIndex, int slot)
{
    if (parameterIndex < 0 || slot < 0 || owner == nullptr)
        return;

    auto* parameters = owner->getParameterManager();
    auto* graph = owner->getGraphManager();
    auto* parameter = parameters != nullptr ? parameters->getParameter (parameterIndex) : nullptr;

    if (parameter == nullptr || graph == nullptr)
        return;

    const auto& definition = parameter->getDefinition();

    // Each modulator arrives on its own modulation channel of the parameter's node: slot 2 is node
    // 5, output channel 0, feeding firstModulationChannel + 2.
    if (! definition.isModulatable
        || ! graph->isConnected (ZRKModulatorSlot::toNodeId (slot), 0, definition.nodeId, definition.firstModulationChannel + slot))
        return;

    if (! quickViewSlots.contains (slot) || shownQuickViewSlot < 0 || shownQuickViewSlot == slot)
        return;

    // The first test looks at the modulator still showing, not at the requested one.
    if (definition.nodeId == ZRKModulatorSlot::toNodeId (shownQuickViewSlot) || graph->getNodeForId (ZRKModulatorSlot::toNodeId (slot)) == nullptr)
        return;

    if (auto* bus = owner->getMessageManager())
        bus->postMessage ("SHOW_MODULATOR_QUICK_VIEW", slot);
}
