#pragma once

#include "tables/ZRKChannelNameMaps.h"
#include "tables/ZRKModulationPropertyStems.h"

/**
    Constant names of the LFO node class (node 3): its mapping selections, the modulation
    property stems of its four parameters and its channel maps. Built once on first use.
*/
struct ZRKMorphingLFONodeNames
{
    /** Node-state keys of the selected value mapping of Rate (frequency or tempo-synced) and Type. */
    juce::Identifier rateCurrentMapping { "RateCurrentMapping" };
    juce::Identifier typeCurrentMapping { "TypeCurrentMapping" };

    /** Modulation property stems, parameter by parameter in node index order. */
    ZRKModulationPropertyStems midiTriggerStems = makeModulationPropertyStems ("MidiTrigger");
    ZRKModulationPropertyStems rateStems = makeModulationPropertyStems ("Rate");
    ZRKModulationPropertyStems typeStems = makeModulationPropertyStems ("Type");
    ZRKModulationPropertyStems randomizeStems = makeModulationPropertyStems ("Randomize");

    /** No audio inputs: the MidiTrigger block starts at channel 0; one output, "ModOut". */
    ZRKChannelNameMaps channels { {}, { "MidiTrigger", "Rate", "Type", "Randomize" }, { "ModOut" } };

    /** The shared names. */
    static const ZRKMorphingLFONodeNames& get();

private:
    ZRKMorphingLFONodeNames() = default;
};
