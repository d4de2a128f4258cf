#pragma once

#include <juce_core/juce_core.h>

/** One submenu of the matrix's target menu: the parameters of some nodes, optionally by a name prefix; or a separator. */
struct ZRKModMatrixNodeGroup
{
    /** The submenu's title. */
    juce::String name;

    /** When not empty, only parameters whose display name begins with it (case-sensitive) are listed. */
    juce::String parameterPrefix;

    /** The graph nodes whose parameters the submenu lists, in this order. */
    juce::Array<int> nodeIds;

    /** A separator line instead of a submenu. */
    bool isSeparator = false;
};
