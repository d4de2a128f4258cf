#include "tables/ZRKNodePropertyKeys.h"

const std::vector<juce::Identifier>& ZRKNodePropertyKeys::get()
{
    // The order must match the enum, whose values index this vector.
    static const std::vector<juce::Identifier> keys { "Bypassed", "SubPresetName" };
    return keys;
}
