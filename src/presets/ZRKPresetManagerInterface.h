#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** Presets, favourites and the preset in use. */
class ZRKPresetManagerInterface
{
public:
    virtual ~ZRKPresetManagerInterface() = default;

    /** The full preset state of the instance: a tree of type "Vrex". */
    virtual juce::ValueTree createPresetStateTree() = 0;
};
