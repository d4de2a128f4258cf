#pragma once

#include "tables/ZRKChannelNameMaps.h"
#include "tables/ZRKModulationPropertyStems.h"

/**
    Constant names of the output node class (node 12): the DC filter switch with its default,
    the modulation property stems and the channel maps. Built once on first use.
*/
struct ZRKVrexOutputNodeNames
{
    /** Whether the output node runs its DC filter. */
    juce::Identifier dcFilterActive { "DCFilterActive" };
    static constexpr bool defaultDcFilterActive = true;

    /** Modulation property stems, parameter by parameter in node index order (LimitingOption has none). */
    ZRKModulationPropertyStems wetDryStems = makeModulationPropertyStems ("WetDry");
    ZRKModulationPropertyStems outputGainStems = makeModulationPropertyStems ("OutputGain");

    /** Four audio inputs: the dry pair from the input node, then the wet pair from the filter node. */
    ZRKChannelNameMaps channels { { "GlobalDryIn0", "GlobalDryIn1", "WetAudioIn0", "WetAudioIn1" },
                                  { "WetDry", "OutputGain" },
                                  { "AudioOut0", "AudioOut1" } };

    /** The shared names. */
    static const ZRKVrexOutputNodeNames& get();

private:
    ZRKVrexOutputNodeNames() = default;
};
