/*
 * Builds the full description of a parameter kind from constant tables. The identities table gives
 * a kind's node, names and modulation channel at the row numbered by the kind, and the mapping
 * rows give its value ranges. forKind and forDelayTime work in one order: makeIdentity fills the
 * fixed fields, appendMappings adds the ranges, and setMappingChoice then counts those ranges to
 * decide whether there is a choice to describe. The remaining functions search the same identity
 * table, look a node up by name, or form the name of a modulation property from a stem and a slot
 * number.
 */
#include "parameters/ZRKParameterDefinition.h"

#include "tables/ZRKClickableEnvelopeNodeNames.h"
#include "tables/ZRKEnvelopeFollowerNodeNames.h"
#include "tables/ZRKMacroNodeNames.h"
#include "tables/ZRKMorphingLFONodeNames.h"
#include "tables/ZRKParameterIds.h"
#include "tables/ZRKParameterKind.h"
#include "tables/ZRKVrexFilterNodeNames.h"
#include "tables/ZRKVrexInputNodeNames.h"
#include "tables/ZRKVrexNodeNames.h"
#include "tables/ZRKVrexOutputNodeNames.h"
#include "tables/ZRKVrexProcessorNodeNames.h"

namespace
{
    namespace Kind = ZRKParameterKind;

    // Has to be negative, because 0 is a real first channel, used by "LFO Midi Retrigger" among
    // others.
    constexpr int notModulatable = -1;

    // One row of identities, whose row number is the kind itself. Inserting or moving a row
    // renumbers the kinds after it, so ZRKParameterKind and ZRKParameterIds, which go by the same
    // number, have to change along with it. The numbers run on across the nodes: "Filter Cutoff",
    // the second parameter of node 11, is row 33.
    struct Identity
    {
        int nodeId;
        int indexInNode;
        const char* nodeParameterName;
        const char* shortName;
        const char* displayName;
        // Modulatable kinds of one node lie 12 channels apart, and rows without modulation take up
        // none: in node 10, "Distortion Trim" starts at 2, the next modulatable row at 14 and the
        // one after at 26. The first value in a node is 0, 2 or 4.
        int firstModulationChannel;
        // An index into the kind's mapping rows counted in table order, read only when the kind
        // has two or more. For "Filter Cutoff" 1 picks the Hz row, for "LFO Rate" the
        // SyncRateInverted row.
        int defaultMappingIndex;
    };

    // clang-format off
    constexpr Identity identities[ZRKParameterDefinition::numKinds] {
        { 3,  0, "MidiTrigger",      "Midi Retrigger",   "LFO Midi Retrigger",        0,   0 },
        { 3,  1, "Rate",             "Rate",             "LFO Rate",                  12,  1 },
        { 3,  2, "Type",             "Shape",            "LFO Shape",                 24,  1 },
        { 3,  3, "Randomize",        "Randomize",        "LFO Randomize",             36,  0 },
        { 4,  0, "MidiTrigger",      "Midi Retrigger",   "Curve 1 Midi Retrigger",    0,   0 },
        { 4,  1, "Rate",             "Rate",             "Curve 1 Rate",              12,  1 },
        { 5,  0, "MidiTrigger",      "Midi Retrigger",   "Curve 2 Midi Retrigger",    0,   0 },
        { 5,  1, "Rate",             "Rate",             "Curve 2 Rate",              12,  1 },
        { 6,  0, "Attack",           "Attack",           "Follow Attack",             2,   0 },
        { 6,  1, "Release",          "Release",          "Follow Release",            14,  0 },
        { 6,  2, "Gain",             "Gain",             "Follow Gain",               26,  0 },
        { 7,  0, "Macro",            "Macro",            "Macro 1 Macro",             0,   0 },
        { 8,  0, "Macro",            "Macro",            "Macro 2 Macro",             0,   0 },
        { 9,  0, "InputGain",        "Drive",            "Distortion Drive",          2,   0 },
        { 10, 0, "Trim",             "Trim",             "Distortion Trim",           2,   0 },
        { 10, 1, "StageCount",       "Stages",           "Stages",                    notModulatable, 0 },
        { 10, 2, "PosPolAlgoOption", "Positive Type",    "Positive Type",             notModulatable, 0 },
        { 10, 3, "PosPolReduction",  "Positive Shape",   "Distortion Positive Shape", 14,  0 },
        { 10, 4, "Split",            "Blend",            "Distortion Blend",          26,  0 },
        { 10, 5, "NegPolAlgoOption", "Negative Type",    "Negative Type",             notModulatable, 0 },
        { 10, 6, "NegPolReduction",  "Negative Shape",   "Distortion Negative Shape", 38,  0 },
        { 10, 7, "CrossoverSmooth",  "Blend Mode",       "Blend Mode",                notModulatable, 0 },
        { 10, 8, "Mode",             "Stereo Mode",      "Stereo Mode",               notModulatable, 0 },
        { 10, 9, "LinkAmounts",      "Shape Link",       "Shape Link",                notModulatable, 0 },
        { 10, 10, "DELAY_DryWet",    "Feedback Mix",     "Feedback Feedback Mix",     50,  0 },
        { 10, 11, "DELAY_Time",      "Frequency",        "Feedback Frequency",        62,  1 },
        { 10, 12, "DELAY_Feedback",  "Feedback",         "Feedback Feedback",         74,  0 },
        { 10, 13, "DELAY_Mode",      "Delay Mode",       "Delay Mode",                notModulatable, 0 },
        { 10, 14, "DELAY_Lowpass",   "Lowpass",          "Feedback Lowpass",          86,  0 },
        { 10, 15, "DELAY_Highpass",  "Highpass",         "Feedback Highpass",         98,  0 },
        { 10, 16, "DELAY_Spread",    "Spread",           "Feedback Spread",           110, 0 },
        { 10, 17, "DistortFeedback", "Feedback Distort", "Feedback Distort",          notModulatable, 0 },
        { 11, 0, "DryWet",           "Filter Mix",       "Filter Filter Mix",         2,   0 },
        { 11, 1, "Cutoff",           "Cutoff",           "Filter Cutoff",             14,  1 },
        { 11, 2, "Resonance",        "Resonance",        "Filter Resonance",          26,  0 },
        { 11, 3, "Mode",             "Filter Type",      "Filter Type",               notModulatable, 0 },
        { 11, 4, "Spread",           "Spread",           "Filter Spread",             38,  0 },
        { 11, 5, "Morph",            "Morph",            "Filter Morph",              50,  0 },
        { 12, 0, "WetDry",           "Dry Wet",          "Global Dry Wet",            4,   0 },
        { 12, 1, "OutputGain",       "Output",           "Global Output",             16,  0 },
        { 12, 2, "LimitingOption",   "Output Limiter",   "Output Limiter",            notModulatable, 0 },
    };

    // One value range of a kind. A kind may have several rows, and their order in the table
    // becomes their mapping index, which defaultMappingIndex refers to; a new row therefore
    // belongs after the kind's existing ones, or old indices point elsewhere. Rows of different
    // kinds could be mixed, since they are picked out by kind. The default is given in the units
    // of the range and not as a position: 10000 within 20..20000 for the cutoff in Hz.
    struct MappingRow
    {
        int kind;
        const char* typeName;
        float start, end, interval, skew, defaultValue;
    };

    // Every kind but the delay time, whose eight mappings forDelayTime() builds.
    constexpr MappingRow mappingRows[] {
        { Kind::lfoMidiTrigger,    "Generic",          0.0f,    2.0f,     1.0f, 1.0f,  0.0f },
        { Kind::lfoRate,           "Hz",               0.005f,  30.0f,    0.0f, 3.0f,  0.25f },
        { Kind::lfoRate,           "SyncRateInverted", 0.0f,    27.0f,    1.0f, 1.0f,  9.0f },
        { Kind::lfoType,           "Generic",          0.0f,    1.0f,     0.0f, 1.0f,  0.0f },
        { Kind::lfoType,           "Generic",          0.0f,    3.0f,     1.0f, 1.0f,  0.0f },
        { Kind::lfoRandomize,      "Percent",          0.0f,    1.0f,     0.0f, 1.0f,  0.0f },
        { Kind::curve1MidiTrigger, "Generic",          0.0f,    2.0f,     1.0f, 1.0f,  0.0f },
        { Kind::curve1Rate,        "Hz",               0.005f,  30.0f,    0.0f, 3.0f,  0.25f },
        { Kind::curve1Rate,        "SyncRateInverted", 0.0f,    27.0f,    1.0f, 1.0f,  9.0f },
        { Kind::curve2MidiTrigger, "Generic",          0.0f,    2.0f,     1.0f, 1.0f,  0.0f },
        { Kind::curve2Rate,        "Hz",               0.005f,  30.0f,    0.0f, 3.0f,  0.25f },
        { Kind::curve2Rate,        "SyncRateInverted", 0.0f,    27.0f,    1.0f, 1.0f,  9.0f },
        { Kind::followerAttack,    "Time",             0.005f,  1.0f,     0.0f, 0.5f,  0.025f },
        { Kind::followerAttack,    "SyncRate",         3.0f,    21.0f,    1.0f, 1.0f,  6.0f },
        { Kind::followerRelease,   "Time",             0.005f,  10.0f,    0.0f, 0.25f, 0.1f },
        { Kind::followerRelease,   "SyncRate",         3.0f,    27.0f,    1.0f, 1.0f,  12.0f },
        { Kind::followerGain,      "Decibel",          -72.0f,  24.0f,    0.0f, 1.0f,  0.0f },
        { Kind::macro1,            "Percent",          0.0f,    1.0f,     0.0f, 1.0f,  0.5f },
        { Kind::macro2,            "Percent",          0.0f,    1.0f,     0.0f, 1.0f,  0.5f },
        { Kind::inputGain,         "Decibel",          -60.0f,  24.0f,    0.0f, 1.0f,  0.0f },
        { Kind::inputGain,         "Decibel",          -120.0f, 48.0f,    0.0f, 1.0f,  0.0f },
        { Kind::trim,              "Decibel",          0.0f,    12.0f,    0.0f, 1.0f,  0.0f },
        { Kind::stageCount,        "Generic",          0.0f,    5.0f,     1.0f, 1.0f,  0.0f },
        { Kind::positiveAlgorithm, "Generic",          0.0f,    29.0f,    1.0f, 1.0f,  0.0f },
        { Kind::positiveReduction, "Generic",          0.0f,    1.0f,     0.0f, 1.0f,  0.0f },
        { Kind::split,             "Generic",          -1.0f,   1.0f,     0.0f, 1.0f,  0.0f },
        { Kind::negativeAlgorithm, "Generic",          0.0f,    29.0f,    1.0f, 1.0f,  0.0f },
        { Kind::negativeReduction, "Generic",          0.0f,    1.0f,     0.0f, 1.0f,  0.0f },
        { Kind::crossoverSmooth,   "Generic",          0.0f,    1.0f,     1.0f, 1.0f,  0.0f },
        { Kind::distortionMode,    "Generic",          0.0f,    4.0f,     1.0f, 1.0f,  0.0f },
        { Kind::linkAmounts,       "Generic",          0.0f,    1.0f,     1.0f, 1.0f,  0.0f },
        { Kind::delayDryWet,       "Percent",          0.0f,    1.0f,     0.0f, 1.0f,  0.5f },
        { Kind::delayFeedback,     "Percent",          -1.25f,  1.25f,    0.0f, 1.0f,  0.0f },
        { Kind::delayMode,         "Percent",          0.0f,    1.0f,     0.0f, 1.0f,  0.0f },
        { Kind::delayLowpass,      "Hz",               20.0f,   20000.0f, 0.0f, 3.0f,  5000.0f },
        { Kind::delayHighpass,     "Hz",               5.0f,    5000.0f,  0.0f, 3.0f,  20.0f },
        { Kind::delaySpread,       "Percent",          -1.0f,   1.0f,     0.0f, 1.0f,  0.0f },
        { Kind::distortFeedback,   "Generic",          0.0f,    1.0f,     1.0f, 1.0f,  0.0f },
        { Kind::filterDryWet,      "Percent",          0.0f,    1.0f,     0.0f, 1.0f,  1.0f },
        { Kind::filterCutoff,      "Generic",          -60.0f,  60.0f,    1.0f, 1.0f,  0.0f },
        { Kind::filterCutoff,      "Hz",               20.0f,   20000.0f, 0.0f, 3.0f,  10000.0f },
        { Kind::filterCutoff,      "NoteNameToMidiNote", 24.0f, 127.0f,   1.0f, 1.0f,  120.0f },
        { Kind::filterResonance,   "PercentScaled",    0.707f,  6.0f,     0.0f, 1.0f,  0.97165f },
        { Kind::filterMode,        "Generic",          0.0f,    23.0f,    1.0f, 1.0f,  6.0f },
        { Kind::filterSpread,      "Percent",          -1.0f,   1.0f,     0.0f, 1.0f,  0.0f },
        { Kind::filterMorph,       "Percent",          0.0f,    1.0f,     0.0f, 1.0f,  0.0f },
        { Kind::outputWetDry,      "Percent",          0.0f,    1.0f,     0.0f, 1.0f,  1.0f },
        { Kind::outputGain,        "Decibel",          -60.0f,  24.0f,    0.0f, 1.0f,  0.0f },
        { Kind::limitingOption,    "Generic",          0.0f,    2.0f,     1.0f, 1.0f,  1.0f },
    };

    // The index counts from 0 in this order, so the default index 1 of "Feedback Frequency" is the
    // NoteToMS row with the value 60. The sync types have ranges of their own: SyncRate runs to
    // 22, while the whole, triplet and dotted rows stop at 7, so the SyncRate default of 14 would
    // lie outside those three.
    constexpr MappingRow delayTimeMappingRows[] {
        { Kind::delayTime,         "Generic",         -36.0f, 36.0f,   1.0f, 1.0f,   0.0f },
        { Kind::delayTime,         "NoteToMS",        12.0f,  108.0f,  1.0f, 1.0f,   60.0f },
        { Kind::delayTime,         "Hz",              5.0f,   5000.0f, 0.0f, 3.0f,   150.0f },
        { Kind::delayTime,         "Time",            0.005f, 2.0f,    0.0f, 0.333f, 0.25f },
        { Kind::delayTime,         "SyncRate",        0.0f,   22.0f,   1.0f, 1.0f,   14.0f },
        { Kind::delayTime,         "SyncRateWhole",   0.0f,   7.0f,    1.0f, 1.0f,   4.0f },
        { Kind::delayTime,         "SyncRateTriplet", 0.0f,   7.0f,    1.0f, 1.0f,   4.0f },
        { Kind::delayTime,         "SyncRateDotted",  0.0f,   7.0f,    1.0f, 1.0f,   4.0f },
    };
    // clang-format on

    /** The shared stems of a modulatable kind. */
    const ZRKModulationPropertyStems& sharedStemsOf (int kind)
    {
        // The function hands out references into these tables, so the objects behind get() have to
        // live on after it returns.
        const auto& lfo = ZRKMorphingLFONodeNames::get();
        const auto& curve = ZRKClickableEnvelopeNodeNames::get();
        const auto& follower = ZRKEnvelopeFollowerNodeNames::get();
        const auto& distortion = ZRKVrexProcessorNodeNames::get();
        const auto& filter = ZRKVrexFilterNodeNames::get();
        const auto& output = ZRKVrexOutputNodeNames::get();

        // A kind given a modulation channel in identities needs a case here, since makeIdentity
        // asks for stems on the strength of the channel alone. Kinds marked notModulatable have
        // none and would end in the default.
        switch (kind)
        {
            case Kind::lfoMidiTrigger:    return lfo.midiTriggerStems;
            case Kind::lfoRate:           return lfo.rateStems;
            case Kind::lfoType:           return lfo.typeStems;
            case Kind::lfoRandomize:      return lfo.randomizeStems;
            // Both curves use one set of stems; their property names are therefore alike in nodes
            // 4 and 5, and only the node tells them apart.
            case Kind::curve1MidiTrigger:
            case Kind::curve2MidiTrigger: return curve.midiTriggerStems;
            case Kind::curve1Rate:
            case Kind::curve2Rate:        return curve.rateStems;
            case Kind::followerAttack:    return follower.attackStems;
            case Kind::followerRelease:   return follower.releaseStems;
            case Kind::followerGain:      return follower.gainStems;
            case Kind::macro1:
            case Kind::macro2:            return ZRKMacroNodeNames::get().macroStems;
            case Kind::inputGain:         return ZRKVrexInputNodeNames::get().inputGainStems;
            case Kind::trim:              return distortion.trimStems;
            case Kind::positiveReduction: return distortion.posPolReductionStems;
            case Kind::split:             return distortion.splitStems;
            case Kind::negativeReduction: return distortion.negPolReductionStems;
            case Kind::delayDryWet:       return distortion.delayDryWetStems;
            case Kind::delayTime:         return distortion.delayTimeStems;
            case Kind::delayFeedback:     return distortion.delayFeedbackStems;
            case Kind::delayLowpass:      return distortion.delayLowpassStems;
            case Kind::delayHighpass:     return distortion.delayHighpassStems;
            case Kind::delaySpread:       return distortion.delaySpreadStems;
            case Kind::filterDryWet:      return filter.dryWetStems;
            case Kind::filterCutoff:      return filter.cutoffStems;
            case Kind::filterResonance:   return filter.resonanceStems;
            case Kind::filterSpread:      return filter.spreadStems;
            case Kind::filterMorph:       return filter.morphStems;
            case Kind::outputWetDry:      return output.wetDryStems;
            case Kind::outputGain:        return output.outputGainStems;
            default: break;
        }

        jassertfalse; // only modulatable kinds have stems
        static const ZRKModulationPropertyStems none;
        return none;
    }

    /** The shared selection property of a kind with several mappings. */
    juce::String sharedSelectionPropertyOf (int kind)
    {
        // The cases are the kinds with two or more mapping rows, the ones for which
        // setMappingChoice calls this. Giving a further kind a second row calls for a case here;
        // otherwise it would get an empty property name.
        switch (kind)
        {
            case Kind::lfoRate:          return ZRKMorphingLFONodeNames::get().rateCurrentMapping.toString();
            case Kind::lfoType:          return ZRKMorphingLFONodeNames::get().typeCurrentMapping.toString();
            case Kind::curve1Rate:
            case Kind::curve2Rate:       return ZRKClickableEnvelopeNodeNames::get().rateCurrentMapping.toString();
            case Kind::followerAttack:   return ZRKEnvelopeFollowerNodeNames::get().attackCurrentMapping.toString();
            case Kind::followerRelease:  return ZRKEnvelopeFollowerNodeNames::get().releaseCurrentMapping.toString();
            case Kind::inputGain:        return ZRKVrexInputNodeNames::get().inputGainCurrentMapping.toString();
            case Kind::delayTime:        return ZRKVrexProcessorNodeNames::get().delayTimeCurrentMapping.toString();
            case Kind::filterCutoff:     return ZRKVrexFilterNodeNames::get().cutoffCurrentMapping.toString();
            default: break;
        }

        jassertfalse; // only kinds with several mappings have a selection property
        return {};
    }

    // Taking the table by reference to an array keeps its length, so one loop serves both tables,
    // which differ in size. Mappings are added in table order, which is what makes the row order
    // the mapping index. A kind without rows gets nothing, and this is not reported.
    template <size_t NumRows>
    void appendMappings (ZRKParameterDefinition& definition, int kind, const MappingRow (&rows)[NumRows])
    {
        for (const auto& row : rows)
            if (row.kind == kind)
                definition.mappings.add (ZRKParameterMapping::make (row.typeName, row.start, row.end, row.interval,
                                                                    row.skew, row.defaultValue));
    }

    /** Every field but the mappings and the mapping choice. */
    ZRKParameterDefinition makeIdentity (int kind)
    {
        // There is no range check here: the kind must be 0 to numKinds - 1, which forKind makes
        // sure of before it calls this.
        const auto& identity = identities[kind];

        ZRKParameterDefinition definition;
        definition.shortName = identity.shortName;
        definition.displayName = identity.displayName;
        // The id comes from a separate table that is read with the same kind, so the two tables
        // must keep the same order.
        definition.parameterId = ZRKParameterIds::get()[kind];
        definition.nodeId = identity.nodeId;
        definition.indexInNode = identity.indexInNode;
        definition.nodeParameterName = identity.nodeParameterName;
        definition.versionHint = 1;
        definition.isModulatable = identity.firstModulationChannel != notModulatable;

        // For a kind that cannot be modulated, the channel and the stems keep the values a new
        // definition starts with, and sharedStemsOf, which would assert, is not called.
        if (definition.isModulatable)
        {
            definition.firstModulationChannel = identity.firstModulationChannel;
            definition.modulationPropertyBases = sharedStemsOf (kind);
        }

        return definition;
    }

    // Must run after appendMappings, because it counts the mappings. On a definition still without
    // them it would return at once, and a kind such as "LFO Rate" would miss its default index 1
    // and its selection property.
    void setMappingChoice (ZRKParameterDefinition& definition, int kind)
    {
        // With one mapping there is nothing to choose, and sharedSelectionPropertyOf has no case
        // for such kinds and would assert.
        if (definition.mappings.size() < 2)
            return;

        definition.hasMultipleMappings = true;
        definition.defaultMappingIndex = identities[kind].defaultMappingIndex;
        definition.selectedMappingPropertyName = sharedSelectionPropertyOf (kind);
    }
}

ZRKParameterDefinition ZRKParameterDefinition::forKind (int kind)
{
    // The casts turn a negative kind into a very large number, so one comparison covers both ends:
    // -1 becomes 4294967295 and is refused just as 41 is. The caller then gets a default
    // definition, and the constructor of ZRKParameter asserts when a definition has no mappings.
    if (static_cast<unsigned int> (kind) >= static_cast<unsigned int> (numKinds))
        return {};

    // mappingRows holds no row for this kind; the general path would end with an empty list of
    // mappings.
    if (kind == Kind::delayTime)
        return forDelayTime();

    auto definition = makeIdentity (kind);
    appendMappings (definition, kind, mappingRows);
    setMappingChoice (definition, kind);
    return definition;
}

ZRKParameterDefinition ZRKParameterDefinition::forDelayTime()
{
    auto definition = makeIdentity (Kind::delayTime);
    appendMappings (definition, Kind::delayTime, delayTimeMappingRows);
    setMappingChoice (definition, Kind::delayTime);
    return definition;
}

int ZRKParameterDefinition::nodeIdForNodeName (juce::String nodeName)
{
    const auto& map = ZRKVrexNodeNames::get().nodeNameToIdMap;
    const auto found = map.find (nodeName);
    // An unknown name gives -1, which no row of identities uses, so passing the result on to
    // parameterKindsOfNode yields an empty array rather than some other node's kinds.
    return found != map.end() ? found->second : -1;
}

juce::Array<int> ZRKParameterDefinition::parameterKindsOfNode (int nodeId)
{
    juce::Array<int> kinds;

    // Goes through the whole table, so the kinds come out in ascending order, which within a node
    // is also the order of indexInNode. Node 11 gives 32 to 37, and an id that no row uses gives
    // an empty array.
    for (int kind = 0; kind < numKinds; ++kind)
        if (identities[kind].nodeId == nodeId)
            kinds.add (kind);

    return kinds;
}

juce::Identifier ZRKParameterDefinition::getModulationPropertyID (int propertyKind, int slot) const
{
    // A property kind outside ModBypass..DepthModRange is read as ModAmount, not moved to the
    // nearer end. The check comes first because the resulting index is used below for both the
    // cache and the stems.
    const auto kindIndex = propertyKind >= ZRKModulationPropertyKind::ModBypass && propertyKind <= ZRKModulationPropertyKind::DepthModRange
                               ? propertyKind
                               : static_cast<int> (ZRKModulationPropertyKind::ModAmount);

    // The cache covers a limited number of slots; a slot beyond it, or a negative one, skips the
    // lookup and has its name built below.
    if (slot >= 0 && slot < static_cast<int> (modulationPropertyIdCache.size()))
    {
        const auto& cached = modulationPropertyIdCache[static_cast<size_t> (slot)][static_cast<size_t> (kindIndex)];

        if (cached.isNotEmpty())
            return cached;
    }

    // The slot number is appended to the stem in decimal without a separator, so slot 3 gives the
    // stem followed by 3. Cache entries that are empty end up here too. Building the string
    // allocates, which the cached path avoids.
    return modulationPropertyBases[static_cast<size_t> (kindIndex)] + juce::String (slot);
}
