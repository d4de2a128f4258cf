/*
 * Hands one fixed layout to the rotary group, which owns, stacks and repaints the body and rings
 * given to setLayers.
 */
#pragma once

#include "ui/controls/ZRKRotaryKnobLayerGroup.h"

/** The light-steel mini knob (look 4). */
class ZRKRotaryLightSteelMiniKnobLayerGroup : public ZRKRotaryKnobLayerGroup
{
public:
    ZRKRotaryLightSteelMiniKnobLayerGroup() : ZRKRotaryKnobLayerGroup (ZRKKnobLayout { { 0, 0, 88, 66 }, { 21, 7, 46, 46 }, { 6, 8, 15, 15 }, { 6, 23, 15, 15 }, 0.85f, 0 }) {}

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKRotaryLightSteelMiniKnobLayerGroup)
};
