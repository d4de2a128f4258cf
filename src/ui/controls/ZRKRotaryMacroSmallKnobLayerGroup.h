#pragma once

#include "ui/controls/ZRKRotaryKnobLayerGroup.h"

/** The small macro knob (look 0 and every number without a look of its own). */
class ZRKRotaryMacroSmallKnobLayerGroup : public ZRKRotaryKnobLayerGroup
{
public:
    ZRKRotaryMacroSmallKnobLayerGroup() : ZRKRotaryKnobLayerGroup (ZRKKnobLayout { { 0, 0, 144, 108 }, { 20, 0, 104, 90 }, { 14, 22, 15, 15 }, { 14, 38, 15, 15 }, 0.8f, 0 }) {}

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKRotaryMacroSmallKnobLayerGroup)
};
