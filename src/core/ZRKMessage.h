#pragma once

#include <juce_core/juce_core.h>

/** A message of the bus: an upper-snake-case name and four values; values not needed stay void. */
struct ZRKMessage
{
    juce::String name;
    juce::var value1, value2, value3, value4;
};
