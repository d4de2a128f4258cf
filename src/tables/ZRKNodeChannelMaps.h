#pragma once

#include "tables/ZRKChannelNameMaps.h"

/** The channel maps of a graph node by node id, as saved connections name channels. */
namespace ZRKNodeChannelMaps
{
    /**
        The maps of the node class of ids 3 to 12 (both curves share one class's maps, as do both
        macros); null for the graph's input and output nodes (1, 2, 13, 14), whose channels are
        saved as decimal numbers, and for any other id.
    */
    const ZRKChannelNameMaps* forNodeId (int nodeId);
}
