#pragma once

#include <memory>

#include "ui/controls/ZRKKnobLayerBase.h"
#include "ui/controls/ZRKLaidOutKnobLayerGroup.h"

class ZRKSliderModulationLines;

/** The group of a slider look: the track, the modulation lines over it and the thumb on top. */
class ZRKSliderKnobLayerGroup : public ZRKLaidOutKnobLayerGroup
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
    juce::Array<juce::Component*> getLayers() override;

    std::unique_ptr<ZRKKnobLayerBase> track;
    std::unique_ptr<ZRKKnobLayerBase> thumb;
    std::unique_ptr<ZRKSliderModulationLines> modulationLines;

private:
    const int sliderStyle;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKSliderKnobLayerGroup)
};
