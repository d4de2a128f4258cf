#pragma once

#include <memory>

#include "ui/controls/ZRKKnobLayerBase.h"
#include "ui/controls/ZRKKnobLayerGroupBase.h"
#include "ui/controls/ZRKKnobLayout.h"

class ZRKSliderModulationLines;

/** The group of a slider look: the track, the modulation lines over it and the thumb on top. */
class ZRKSliderKnobLayerGroup : public ZRKKnobLayerGroupBase
{
public:
    ZRKSliderKnobLayerGroup (const ZRKKnobLayout& layout, int sliderStyle);
    ~ZRKSliderKnobLayerGroup() override;

    /** Takes the three layers, adds them bottom to top and sizes them. */
    void setLayers (std::unique_ptr<ZRKKnobLayerBase> track, std::unique_ptr<ZRKSliderModulationLines> lines,
                    std::unique_ptr<ZRKKnobLayerBase> thumb);

    void repaintModulationLayer() override;
    void repaintAllLayers() override;
    int getSliderStyle() override { return sliderStyle; }
    juce::Rectangle<int> getContainerBounds() override { return layout.container; }
    juce::Rectangle<int> getKnobBounds() override { return layout.knob; }
    juce::Rectangle<int> getModulationSliderBounds() override { return layout.modulationSlider; }
    juce::Rectangle<int> getAssignmentDropdownBounds() override { return layout.assignmentDropdown; }
    float getLabelWidthFraction() override { return layout.labelWidthFraction; }
    int getLabelTop() override { return layout.labelTop; }
    juce::Array<juce::Component*> getLayers() override;

    std::unique_ptr<ZRKKnobLayerBase> track;
    std::unique_ptr<ZRKKnobLayerBase> thumb;
    std::unique_ptr<ZRKSliderModulationLines> modulationLines;

protected:
    const ZRKKnobLayout layout;

private:
    const int sliderStyle;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKSliderKnobLayerGroup)
};
