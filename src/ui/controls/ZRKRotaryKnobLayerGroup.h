#pragma once

#include <memory>

#include "ui/controls/ZRKKnobLayerBase.h"
#include "ui/controls/ZRKLaidOutKnobLayerGroup.h"

class ZRKRotaryModulationRings;

/**
    The group of a rotary look: the knob body under the modulation rings. Every rotary look is
    dragged vertically (LinearVertical); only its layers make it look round.
*/
class ZRKRotaryKnobLayerGroup : public ZRKLaidOutKnobLayerGroup
{
public:
    explicit ZRKRotaryKnobLayerGroup (const ZRKKnobLayout& layout);
    ~ZRKRotaryKnobLayerGroup() override;

    /** Takes the body and the rings, adds them bottom to top and sizes them. */
    void setLayers (std::unique_ptr<ZRKKnobLayerBase> body, std::unique_ptr<ZRKRotaryModulationRings> rings);

    void repaintModulationLayer() override;
    void repaintAllLayers() override;
    int getSliderStyle() override { return juce::Slider::LinearVertical; }
    juce::Array<juce::Component*> getLayers() override;

    /** The body (bottom) and the rings (top); null until setLayers. Declared so the rings go first. */
    std::unique_ptr<ZRKKnobLayerBase> knobLayer;
    std::unique_ptr<ZRKRotaryModulationRings> modulationRings;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKRotaryKnobLayerGroup)
};
