#pragma once

#include "tables/ZRKChannelNameMaps.h"
#include "tables/ZRKModulationPropertyStems.h"

/**
    Constant names of the envelope follower node class (node 6): the mapping selections of
    Attack and Release, the modulation property stems and the channel maps. Built once on
    first use.
*/
struct ZRKEnvelopeFollowerNodeNames
{
    /** Node-state keys of the selected value mapping (time or tempo-synced) of Attack and Release. */
    juce::Identifier attackCurrentMapping { "AttackCurrentMapping" };
    juce::Identifier releaseCurrentMapping { "ReleaseCurrentMapping" };

    /** Modulation property stems, parameter by parameter in node index order. */
    ZRKModulationPropertyStems attackStems = makeModulationPropertyStems ("Attack");
    ZRKModulationPropertyStems releaseStems = makeModulationPropertyStems ("Release");
    ZRKModulationPropertyStems gainStems = makeModulationPropertyStems ("Gain");

    /** The followed audio comes first, so the Attack block starts at channel 2; one output, "ModOut". */
    ZRKChannelNameMaps channels { { "AudioIn0", "AudioIn1" }, { "Attack", "Release", "Gain" }, { "ModOut" } };

    /** The shared names. */
    static const ZRKEnvelopeFollowerNodeNames& get();

private:
    ZRKEnvelopeFollowerNodeNames() = default;
};
