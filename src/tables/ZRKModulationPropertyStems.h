#pragma once

#include <array>

#include <juce_core/juce_core.h>

/**
    The five per-connection settings of a modulatable parameter. A node-state property of one
    modulation connection is the stem of its kind followed by the modulator slot digit.
*/
namespace ZRKModulationPropertyKind
{
    enum : int
    {
        ModAmount = 0,
        ModBypass,
        ModBiPolar,
        ModRemapSkew,
        DepthModRange,
        numKinds
    };
}

/** The five property stems of one parameter, indexed by ZRKModulationPropertyKind. */
using ZRKModulationPropertyStems = std::array<juce::String, ZRKModulationPropertyKind::numKinds>;

/** The stems of the node-local parameter name P: P + "ModAmount" ... P + "DepthModRange". */
ZRKModulationPropertyStems makeModulationPropertyStems (const juce::String& parameterName);
