/*
 * Builds the shared slider base with a layout whose first rectangle is 34 by 92 and the
 * linear-vertical style, inheriting its behaviour.
 */
#pragma once

#include "ui/controls/ZRKSliderKnobLayerGroup.h"

/** The small vertical slider (look 7). */
class ZRKSliderVerticalSmallLayerGroup : public ZRKSliderKnobLayerGroup
{
public:
    ZRKSliderVerticalSmallLayerGroup() : ZRKSliderKnobLayerGroup (ZRKKnobLayout { { 0, 0, 34, 92 }, { 0, 6, 34, 72 }, { 1, 8, 12, 12 }, { 1, 20, 12, 12 }, 0.9f, 0 }, juce::Slider::LinearVertical) {}

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKSliderVerticalSmallLayerGroup)
};
