#pragma once

#include <vector>

#include "parameters/ZRKParameterMapping.h"
#include "tables/ZRKModulationPropertyStems.h"

/**
    The description of one host parameter: names and id, the graph node that owns it, how
    modulators reach it, and its value mappings. A parameter is identified by its kind 0..40,
    which is also its host index. Definitions are built afresh on every request.
*/
struct ZRKParameterDefinition
{
    /** Number of host parameters, kinds 0 to 40. */
    static constexpr int numKinds = 41;

    /** The definition of a kind; the empty definition for a kind outside 0..40. */
    static ZRKParameterDefinition forKind (int kind);

    /** The definition of the delay time (kind 25), with its eight mappings. */
    static ZRKParameterDefinition forDelayTime();

    /** The node id of a graph node name (exact, case-sensitive), or -1 for a name that is no node. */
    static int nodeIdForNodeName (juce::String nodeName);

    /** The kinds of a node's parameters in ascending order (position = index in node); empty for other nodes. */
    static juce::Array<int> parameterKindsOfNode (int nodeId);

    /** The node-state property of one modulation setting (ZRKModulationPropertyKind) of one modulator slot. */
    juce::Identifier getModulationPropertyID (int propertyKind, int slot) const;

    juce::String shortName;
    juce::String displayName;
    juce::String parameterId;
    int nodeId = 0;
    int indexInNode = 0;
    juce::String nodeParameterName;
    int versionHint = 0;
    bool isModulatable = false;
    int firstModulationChannel = -1;
    ZRKModulationPropertyStems modulationPropertyBases;
    int defaultMappingIndex = 0;
    bool hasMultipleMappings = false;
    juce::String selectedMappingPropertyName;
    juce::Array<ZRKParameterMapping> mappings;
    std::vector<ZRKModulationPropertyStems> modulationPropertyIdCache;
};
