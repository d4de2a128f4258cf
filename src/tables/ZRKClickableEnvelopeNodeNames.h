#pragma once

#include "tables/ZRKChannelNameMaps.h"
#include "tables/ZRKModulationPropertyStems.h"

/**
    Constant names of the drawn-curve node class, shared by both curve nodes (4 and 5): the
    mapping selection of Rate, the curve-name key, the modulation property stems and the
    channel maps. Built once on first use.
*/
struct ZRKClickableEnvelopeNodeNames
{
    /** Node-state key of the selected value mapping of Rate (frequency or tempo-synced). */
    juce::Identifier rateCurrentMapping { "RateCurrentMapping" };

    /** Node-state key of the name of the drawn curve, and its value in a new node state. */
    juce::Identifier envelopeName { "EnvelopeName" };
    static constexpr const char* defaultEnvelopeName = "DEFAULT";

    /** Modulation property stems, parameter by parameter in node index order. */
    ZRKModulationPropertyStems midiTriggerStems = makeModulationPropertyStems ("MidiTrigger");
    ZRKModulationPropertyStems rateStems = makeModulationPropertyStems ("Rate");

    /** No audio inputs: the MidiTrigger block starts at channel 0; one output, "ModOut". */
    ZRKChannelNameMaps channels { {}, { "MidiTrigger", "Rate" }, { "ModOut" } };

    /** The shared names. */
    static const ZRKClickableEnvelopeNodeNames& get();

private:
    ZRKClickableEnvelopeNodeNames() = default;
};
