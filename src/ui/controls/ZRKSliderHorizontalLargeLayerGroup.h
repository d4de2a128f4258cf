/*
 * Supplies a fixed layout and the horizontal slider style to the shared slider layer group, and
 * adds no behaviour of its own.
 */
#pragma once

#include "ui/controls/ZRKSliderKnobLayerGroup.h"

/** The large horizontal slider (look 9). */
class ZRKSliderHorizontalLargeLayerGroup : public ZRKSliderKnobLayerGroup
{
public:
    ZRKSliderHorizontalLargeLayerGroup() : ZRKSliderKnobLayerGroup (ZRKKnobLayout { { 0, 0, 189, 48 }, { 0, 4, 189, 26 }, { 6, 31, 15, 15 }, { 24, 31, 15, 15 }, 0.5f, 31 }, juce::Slider::LinearHorizontal) {}

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKSliderHorizontalLargeLayerGroup)
};
