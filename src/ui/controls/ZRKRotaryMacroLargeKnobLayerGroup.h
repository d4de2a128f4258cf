/*
 * Adds only layout numbers to the rotary group; the body and the rings come in through setLayers.
 */
#pragma once

#include "ui/controls/ZRKRotaryKnobLayerGroup.h"

/** The large macro knob (look 1). */
class ZRKRotaryMacroLargeKnobLayerGroup : public ZRKRotaryKnobLayerGroup
{
public:
    ZRKRotaryMacroLargeKnobLayerGroup() : ZRKRotaryKnobLayerGroup (ZRKKnobLayout { { 0, 0, 218, 152 }, { 30, 0, 158, 134 }, { 24, 24, 24, 24 }, { 24, 52, 24, 24 }, 0.8f, 0 }) {}

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKRotaryMacroLargeKnobLayerGroup)
};
