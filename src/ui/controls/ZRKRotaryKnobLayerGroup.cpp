#include "ui/controls/ZRKRotaryKnobLayerGroup.h"

#include "ui/controls/ZRKRotaryModulationRings.h"

ZRKRotaryKnobLayerGroup::ZRKRotaryKnobLayerGroup (const ZRKKnobLayout& layoutToUse)
    : ZRKLaidOutKnobLayerGroup (layoutToUse)
{
}

ZRKRotaryKnobLayerGroup::~ZRKRotaryKnobLayerGroup()
{
    modulationRings.reset();
    knobLayer.reset();
}

void ZRKRotaryKnobLayerGroup::setLayers (std::unique_ptr<ZRKKnobLayerBase> body, std::unique_ptr<ZRKRotaryModulationRings> rings)
{
    modulationRings.reset();
    knobLayer = std::move (body);
    modulationRings = std::move (rings);

    // The body changes with the value only: kept as an image, it is not drawn again each time the
    // rings above it move with live modulation.
    if (knobLayer != nullptr)
        knobLayer->setBufferedToImage (true);

    addAndMakeVisible (knobLayer.get());
    addAndMakeVisible (modulationRings.get());
    resized();
}

void ZRKRotaryKnobLayerGroup::repaintModulationLayer()
{
    if (modulationRings != nullptr)
        modulationRings->repaint();
}

void ZRKRotaryKnobLayerGroup::repaintAllLayers()
{
    for (auto* layer : getLayers())
        layer->repaint();
}

juce::Array<juce::Component*> ZRKRotaryKnobLayerGroup::getLayers()
{
    juce::Array<juce::Component*> layers;

    if (knobLayer != nullptr)
        layers.add (knobLayer.get());

    if (modulationRings != nullptr)
        layers.add (modulationRings.get());

    return layers;
}
