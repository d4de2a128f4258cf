#pragma once

#include "tables/ZRKChannelNameMaps.h"
#include "tables/ZRKModulationPropertyStems.h"

/**
    Constant names of the input node class (node 9): the mapping selection of InputGain, its
    modulation property stems and the channel maps. Built once on first use.
*/
struct ZRKVrexInputNodeNames
{
    /** Node-state key of InputGain's selected value mapping. */
    juce::Identifier inputGainCurrentMapping { "InputGainCurrentMapping" };

    /** Modulation property stems of the one parameter. */
    ZRKModulationPropertyStems inputGainStems = makeModulationPropertyStems ("InputGain");

    /** Outputs 0-1 carry the driven signal, 2-3 a dry copy for the output node's mix. */
    ZRKChannelNameMaps channels { { "AudioIn0", "AudioIn1" },
                                  { "InputGain" },
                                  { "AudioOut0", "AudioOut1", "GlobalDryOut0", "GlobalDryOut1" } };

    /** The shared names. */
    static const ZRKVrexInputNodeNames& get();

private:
    ZRKVrexInputNodeNames() = default;
};
