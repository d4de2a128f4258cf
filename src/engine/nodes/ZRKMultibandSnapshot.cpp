/*
 * Follows the owner to its graph and the graph to the distortion node, then returns that node's
 * snapshot, or the defaults if a pointer is null or the type differs.
 */
#include "engine/nodes/ZRKMultibandSnapshot.h"

#include "core/ZRKAudioGraphManagerInterface.h"
#include "core/ZRKProcessorInterface.h"
#include "engine/nodes/ZRKVrexProcessorNode.h"
#include "tables/ZRKVrexNodeId.h"

ZRKMultibandSnapshot ZRKMultibandSnapshot::read (ZRKProcessorInterface* owner) noexcept
{
    auto* graph = owner != nullptr ? owner->getGraphManager() : nullptr;
    auto* node = graph != nullptr ? graph->getNodeForId (ZRKVrexNodeId::processor) : nullptr;

    if (const auto* distortion = dynamic_cast<const ZRKVrexProcessorNode*> (node))
        return distortion->getMultibandSnapshot();

    return {};
}
