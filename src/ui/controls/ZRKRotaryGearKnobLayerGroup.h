/*
 * Supplies only the gear knob's fixed layout; the body and rings stay null until setLayers hands
 * them over.
 */
#pragma once

#include "ui/controls/ZRKRotaryKnobLayerGroup.h"

/** The gear knob (look 3). */
class ZRKRotaryGearKnobLayerGroup : public ZRKRotaryKnobLayerGroup
{
public:
    ZRKRotaryGearKnobLayerGroup() : ZRKRotaryKnobLayerGroup (ZRKKnobLayout { { 0, 0, 110, 89 }, { 0, 0, 110, 72 }, { 7, 13, 15, 15 }, { 7, 28, 15, 15 }, 0.8f, 0 }) {}

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKRotaryGearKnobLayerGroup)
};
