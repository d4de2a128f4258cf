/*
 * Holds the parameter ids in one fixed sequence that other tables index by number. Modulator nodes
 * fill entries 0 to 12, and the main chain follows: input at 13, processor at 14 to 31, filter at
 * 32 to 37 and output at 38 to 40.
 */
#include "tables/ZRKParameterIds.h"

const juce::StringArray& ZRKParameterIds::get()
{
    // Position carries meaning here: inserting or moving an entry shifts the kind of those after
    // it, so ZRKParameterKind must change in step. The number after "Mod_" is the node id less 2,
    // as in Mod_1 for the LFO, node 3.
    static const juce::StringArray ids {
        "ZRKMorphingLFONode_Mod_1_MidiTrigger",
        "ZRKMorphingLFONode_Mod_1_Rate",
        "ZRKMorphingLFONode_Mod_1_Type",
        "ZRKMorphingLFONode_Mod_1_Randomize",
        "ZRKClickableEnvelopeNode_Mod_2_MidiTrigger",
        "ZRKClickableEnvelopeNode_Mod_2_Rate",
        "ZRKClickableEnvelopeNode_Mod_3_MidiTrigger",
        "ZRKClickableEnvelopeNode_Mod_3_Rate",
        "ZRKEnvelopeFollowerNode_Mod_4_Attack",
        "ZRKEnvelopeFollowerNode_Mod_4_Release",
        "ZRKEnvelopeFollowerNode_Mod_4_Gain",
        "ZRKMacroNode_Mod_5_Macro",
        "ZRKMacroNode_Mod_6_Macro",
        "ZRKVrexInputNode_Main_InputGain",
        "ZRKVrexProcessorNode_Main_Trim",
        "ZRKVrexProcessorNode_Main_StageCount",
        "ZRKVrexProcessorNode_Main_PosPolAlgoOption",
        "ZRKVrexProcessorNode_Main_PosPolReduction",
        "ZRKVrexProcessorNode_Main_Split",
        "ZRKVrexProcessorNode_Main_NegPolAlgoOption",
        "ZRKVrexProcessorNode_Main_NegPolReduction",
        "ZRKVrexProcessorNode_Main_CrossoverSmooth",
        "ZRKVrexProcessorNode_Main_Mode",
        "ZRKVrexProcessorNode_Main_LinkAmounts",
        "ZRKVrexProcessorNode_Main_DELAY_DryWet",
        "ZRKVrexProcessorNode_Main_DELAY_Time",
        "ZRKVrexProcessorNode_Main_DELAY_Feedback",
        "ZRKVrexProcessorNode_Main_DELAY_Mode",
        "ZRKVrexProcessorNode_Main_DELAY_Lowpass",
        "ZRKVrexProcessorNode_Main_DELAY_Highpass",
        "ZRKVrexProcessorNode_Main_DELAY_Spread",
        "ZRKVrexProcessorNode_Main_DistortFeedback",
        "ZRKVrexFilterNode_Main_DryWet",
        "ZRKVrexFilterNode_Main_Cutoff",
        "ZRKVrexFilterNode_Main_Resonance",
        "ZRKVrexFilterNode_Main_Mode",
        "ZRKVrexFilterNode_Main_Spread",
        "ZRKVrexFilterNode_Main_Morph",
        "ZRKVrexOutputNode_Main_WetDry",
        "ZRKVrexOutputNode_Main_OutputGain",
        "ZRKVrexOutputNode_Main_LimitingOption"
    };

    // Checks the count in debug builds only; two swapped entries would pass unnoticed.
    jassert (ids.size() == numParameters);
    return ids;
}
