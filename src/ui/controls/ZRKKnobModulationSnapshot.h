#pragma once

#include <array>

#include <juce_core/juce_core.h>

/**
    One reading of a parameter's modulation, taken by the knob container at a display refresh;
    the container repaints the modulation layer only when a new reading differs from the last.
    Only the entries of connected slots are written; the others stay 0.
*/
struct ZRKKnobModulationSnapshot
{
    static constexpr int numSlots = 6;
    using PerSlot = std::array<float, numSlots>;

    float value = -1.0f;
    float modulatedValue = -1.0f;
    juce::Array<int> connectedSlots;
    PerSlot amounts {};
    PerSlot modulationValues {};
    PerSlot depthRanges {};
    PerSlot depthSources {};

    /** Equal when every field is equal, element by element. */
    bool operator== (const ZRKKnobModulationSnapshot& other) const
    {
        return value == other.value && modulatedValue == other.modulatedValue && connectedSlots == other.connectedSlots
               && amounts == other.amounts && modulationValues == other.modulationValues
               && depthRanges == other.depthRanges && depthSources == other.depthSources;
    }

    bool operator!= (const ZRKKnobModulationSnapshot& other) const { return ! operator== (other); }
};
