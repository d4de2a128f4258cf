#pragma once

#include <juce_core/juce_core.h>

/**
    The ids of the 41 host parameters in definition-kind order: entry k is the id of the
    parameter of kind k, which is also its host index. An id is the owning node's identifier,
    "_" and the parameter's node-local name.
*/
namespace ZRKParameterIds
{
    /** Number of host parameters. */
    inline constexpr int numParameters = 41;

    /** The list, built once on first use; reading outside 0 to 40 gives the empty text. */
    const juce::StringArray& get();
}
