/*
 * Routes a node id to the channel maps inside the matching class's shared names object. Only the
 * requested class's names are built by a call, and the result points into a static object, so the
 * caller must not delete it.
 */
#include "tables/ZRKNodeChannelMaps.h"

#include "tables/ZRKClickableEnvelopeNodeNames.h"
#include "tables/ZRKEnvelopeFollowerNodeNames.h"
#include "tables/ZRKMacroNodeNames.h"
#include "tables/ZRKMorphingLFONodeNames.h"
#include "tables/ZRKVrexFilterNodeNames.h"
#include "tables/ZRKVrexInputNodeNames.h"
#include "tables/ZRKVrexNodeId.h"
#include "tables/ZRKVrexOutputNodeNames.h"
#include "tables/ZRKVrexProcessorNodeNames.h"

const ZRKChannelNameMaps* ZRKNodeChannelMaps::forNodeId (int nodeId)
{
    switch (nodeId)
    {
        case ZRKVrexNodeId::lfo:       return &ZRKMorphingLFONodeNames::get().channels;
        // Both ids return the same address, so the pointer tells the node class but not which of
        // the two nodes was asked for.
        case ZRKVrexNodeId::curve1:
        case ZRKVrexNodeId::curve2:    return &ZRKClickableEnvelopeNodeNames::get().channels;
        case ZRKVrexNodeId::follower:  return &ZRKEnvelopeFollowerNodeNames::get().channels;
        case ZRKVrexNodeId::macro1:
        case ZRKVrexNodeId::macro2:    return &ZRKMacroNodeNames::get().channels;
        case ZRKVrexNodeId::input:     return &ZRKVrexInputNodeNames::get().channels;
        case ZRKVrexNodeId::processor: return &ZRKVrexProcessorNodeNames::get().channels;
        case ZRKVrexNodeId::filter:    return &ZRKVrexFilterNodeNames::get().channels;
        case ZRKVrexNodeId::output:    return &ZRKVrexOutputNodeNames::get().channels;
        // Callers must test for null before they look up a name.
        default:                       return nullptr;
    }
}
