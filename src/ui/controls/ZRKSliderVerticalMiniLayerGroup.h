/*
 * Hands fixed layout numbers and the linear-vertical slider style to the shared base class, adding
 * no state or behaviour of its own.
 */
#pragma once

#include "ui/controls/ZRKSliderKnobLayerGroup.h"

/** The mini vertical slider (look 8). */
class ZRKSliderVerticalMiniLayerGroup : public ZRKSliderKnobLayerGroup
{
public:
    ZRKSliderVerticalMiniLayerGroup() : ZRKSliderKnobLayerGroup (ZRKKnobLayout { { 0, 0, 40, 64 }, { 0, 0, 40, 44 }, { 1, 1, 12, 12 }, { 1, 13, 12, 12 }, 1.0f, 0 }, juce::Slider::LinearVertical) {}

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKSliderVerticalMiniLayerGroup)
};
