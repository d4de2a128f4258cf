/*
 * Resolves a modulator slot to the curve model behind it, giving null as soon as one step of the
 * way fails.
 */
#include "ui/modulation/ZRKCurveModelLookup.h"

#include "core/ZRKAudioGraphManagerInterface.h"
#include "core/ZRKProcessorInterface.h"
#include "modulation/ZRKClickableEnvelopeNode.h"
#include "modulation/ZRKModulatorSlot.h"

ZRKClickableWavetable* ZRKCurveModelLookup::find (ZRKProcessorInterface* processorInterface, int modulatorSlot)
{
    auto* graph = processorInterface != nullptr ? processorInterface->getGraphManager() : nullptr;

    if (graph == nullptr || ! ZRKModulatorSlot::isValid (modulatorSlot))
        return nullptr;

    // The cast gives null both for a missing node and for one of another type.
    auto* node = dynamic_cast<ZRKClickableEnvelopeNode*> (graph->getNodeForId (ZRKModulatorSlot::toNodeId (modulatorSlot)));
    return node != nullptr ? &node->getTable() : nullptr;
}
