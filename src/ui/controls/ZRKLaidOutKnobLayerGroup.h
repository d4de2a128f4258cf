/*
 * Answers a look's layout questions from one set of rectangles given at construction, so a derived
 * look supplies a ZRKKnobLayout and its layers.
 */
#pragma once

#include "ui/controls/ZRKKnobLayerGroupBase.h"
#include "ui/controls/ZRKKnobLayout.h"

/** A knob look whose container, knob, modulation-slider, arrow and label places come from one fixed layout. */
class ZRKLaidOutKnobLayerGroup : public ZRKKnobLayerGroupBase
{
public:
    explicit ZRKLaidOutKnobLayerGroup (const ZRKKnobLayout& layoutToUse) : layout (layoutToUse) {}

    juce::Rectangle<int> getContainerBounds() override { return layout.container; }
    juce::Rectangle<int> getKnobBounds() override { return layout.knob; }
    juce::Rectangle<int> getModulationSliderBounds() override { return layout.modulationSlider; }
    juce::Rectangle<int> getAssignmentDropdownBounds() override { return layout.assignmentDropdown; }
    float getLabelWidthFraction() override { return layout.labelWidthFraction; }
    int getLabelTop() override { return layout.labelTop; }

protected:
    /* A constant copy, so the answers cannot change during the group's life and the caller's
       layout need not outlive it. */
    const ZRKKnobLayout layout;
};
