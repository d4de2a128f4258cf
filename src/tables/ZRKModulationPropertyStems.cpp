#include "tables/ZRKModulationPropertyStems.h"

ZRKModulationPropertyStems makeModulationPropertyStems (const juce::String& parameterName)
{
    // "BiPolar" with a capital P, and "DepthMod" where the channel names read "ModDepthIn".
    return { parameterName + "ModAmount",
             parameterName + "ModBypass",
             parameterName + "ModBiPolar",
             parameterName + "ModRemapSkew",
             parameterName + "DepthModRange" };
}
