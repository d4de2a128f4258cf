#pragma once

#include "tables/ZRKChannelNameMaps.h"
#include "tables/ZRKModulationPropertyStems.h"

/**
    Constant names of the filter node class (node 11): the mapping selection of Cutoff, the
    node-state keys of the amplitude modulation and the multiband filter switch with their
    defaults, the modulation property stems and the channel maps. Built once on first use.
*/
struct ZRKVrexFilterNodeNames
{
    /** Node-state key of Cutoff's selected value mapping. */
    juce::Identifier cutoffCurrentMapping { "CutoffCurrentMapping" };

    /** Depth of the amplitude modulation driven by the node's own LFO; 0 turns it off. */
    juce::Identifier ampModLevel { "AMP_MOD_LEVEL" };
    static constexpr float defaultAmpModLevel = 0.0f;

    /** Whether the filter takes part in the multiband section. */
    juce::Identifier multibandFilter { "MultibandFilter" };
    static constexpr bool defaultMultibandFilter = true;

    /** Modulation property stems, parameter by parameter in node index order (Mode has none). */
    ZRKModulationPropertyStems dryWetStems = makeModulationPropertyStems ("DryWet");
    ZRKModulationPropertyStems cutoffStems = makeModulationPropertyStems ("Cutoff");
    ZRKModulationPropertyStems resonanceStems = makeModulationPropertyStems ("Resonance");
    ZRKModulationPropertyStems spreadStems = makeModulationPropertyStems ("Spread");
    ZRKModulationPropertyStems morphStems = makeModulationPropertyStems ("Morph");

    /** Mode is not modulatable and takes no channels. */
    ZRKChannelNameMaps channels { { "AudioIn0", "AudioIn1" },
                                  { "DryWet", "Cutoff", "Resonance", "Spread", "Morph" },
                                  { "AudioOut0", "AudioOut1" } };

    /** The shared names. */
    static const ZRKVrexFilterNodeNames& get();

private:
    ZRKVrexFilterNodeNames() = default;
};
