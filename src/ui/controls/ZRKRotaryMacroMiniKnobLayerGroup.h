#pragma once

#include "ui/controls/ZRKRotaryKnobLayerGroup.h"

/** The mini macro knob (look 2): the dark-steel mini body in a taller container. */
class ZRKRotaryMacroMiniKnobLayerGroup : public ZRKRotaryKnobLayerGroup
{
public:
    ZRKRotaryMacroMiniKnobLayerGroup() : ZRKRotaryKnobLayerGroup (ZRKKnobLayout { { 0, 0, 80, 85 }, { 17, 26, 46, 46 }, { 9, 15, 15, 15 }, { 56, 15, 15, 15 }, 0.85f, 0 }) {}

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKRotaryMacroMiniKnobLayerGroup)
};
