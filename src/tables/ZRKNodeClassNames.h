#pragma once

#include <juce_core/juce_core.h>

/**
    The class names of the eight processing and modulator node types, in node-type order:
    input, distortion, filter, output, envelope follower, curve, macro, LFO. Built once on
    first use.
*/
namespace ZRKNodeClassNames
{
    const juce::StringArray& get();
}
