#pragma once

#include "ui/controls/ZRKSliderKnobLayerGroup.h"

/** The small horizontal slider (look 6); its assignment arrow keeps a fixed inset from the right edge. */
class ZRKSliderHorizontalSmallLayerGroup : public ZRKSliderKnobLayerGroup
{
public:
    ZRKSliderHorizontalSmallLayerGroup() : ZRKSliderKnobLayerGroup (ZRKKnobLayout { { 0, 0, 115, 46 }, { 0, 4, 115, 20 }, { 4, 24, 15, 15 }, { 96, 24, 15, 15 }, 0.7f, 20 }, juce::Slider::LinearHorizontal) {}

    /** Right edge of the container inset by the arrow's width and margin. */
    static constexpr int assignmentDropdownRightInset = 19;

    juce::Rectangle<int> getAssignmentDropdownBounds() override
    {
        const auto arrow = ZRKSliderKnobLayerGroup::getAssignmentDropdownBounds();
        return arrow.withX (layout.container.getRight() - assignmentDropdownRightInset);
    }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKSliderHorizontalSmallLayerGroup)
};
