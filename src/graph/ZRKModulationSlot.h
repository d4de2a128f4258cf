#pragma once

#include <array>

#include "core/ZRKAtomicCachedValue.h"
#include "tables/ZRKModulationPropertyStems.h"

/**
    One modulation position of a parameter row: the node input that carries its modulator, the
    input that modulates its amount (depth), the values last read from both and its connection
    settings, bound to the node state by prepare.
*/
struct ZRKModulationSlot
{
    int inputChannel = 0;
    float modulatorValue = 0.0f;
    ZRKAtomicCachedValue<float> amount;
    ZRKAtomicCachedValue<bool> bypass;
    ZRKAtomicCachedValue<bool> bipolar;
    ZRKAtomicCachedValue<float> remapSkew;

    /** Node-state ids of the five settings, in ZRKModulationPropertyKind order. */
    std::array<juce::Identifier, ZRKModulationPropertyKind::numKinds> propertyIds;

    int depthInputChannel = 0;
    float depthModulatorValue = 0.0f;
    ZRKAtomicCachedValue<float> depthRange;
};
