/*
 * Lists the class names by position; each also appears as the leading part of ids in
 * ZRKParameterIds, so spellings must agree.
 */
#include "tables/ZRKNodeClassNames.h"

const juce::StringArray& ZRKNodeClassNames::get()
{
    static const juce::StringArray names { "ZRKVrexInputNode", "ZRKVrexProcessorNode", "ZRKVrexFilterNode",
                                           "ZRKVrexOutputNode", "ZRKEnvelopeFollowerNode", "ZRKClickableEnvelopeNode",
                                           "ZRKMacroNode", "ZRKMorphingLFONode" };
    return names;
}
