/*
 * Owns the three layers of a slider and keeps their stacking order. getLayers defines that order,
 * and adding and repainting both go through it.
 */
#include "ui/controls/ZRKSliderKnobLayerGroup.h"

#include "ui/controls/ZRKSliderModulationLines.h"

ZRKSliderKnobLayerGroup::ZRKSliderKnobLayerGroup (const ZRKKnobLayout& layoutToUse, int style)
    : ZRKLaidOutKnobLayerGroup (layoutToUse), sliderStyle (style)
{
}

// Defined here because the header only forward-declares ZRKSliderModulationLines, and deleting it
// needs the full type.
ZRKSliderKnobLayerGroup::~ZRKSliderKnobLayerGroup()
{
    modulationLines.reset();
    thumb.reset();
    track.reset();
}

void ZRKSliderKnobLayerGroup::setLayers (std::unique_ptr<ZRKKnobLayerBase> newTrack, std::unique_ptr<ZRKSliderModulationLines> lines,
                                         std::unique_ptr<ZRKKnobLayerBase> newThumb)
{
    // Replaced layers are destroyed, and a destroyed component leaves its parent by itself, so no
    // old child remains in the group.
    modulationLines.reset();
    thumb.reset();
    track = std::move (newTrack);
    modulationLines = std::move (lines);
    thumb = std::move (newThumb);

    // Each added child goes on top of the earlier ones, so the thumb ends up above the lines and
    // the track.
    for (auto* layer : getLayers())
        addAndMakeVisible (layer);

    // Adding children does not trigger a layout, so the new layers are sized here.
    resized();
}

void ZRKSliderKnobLayerGroup::repaintModulationLayer()
{
    if (modulationLines != nullptr)
        modulationLines->repaint();
}

void ZRKSliderKnobLayerGroup::repaintAllLayers()
{
    for (auto* layer : getLayers())
        layer->repaint();
}

juce::Array<juce::Component*> ZRKSliderKnobLayerGroup::getLayers()
{
    juce::Array<juce::Component*> layers;

    // Layers that are not set are skipped, so callers need no null checks.
    for (juce::Component* layer : { static_cast<juce::Component*> (track.get()), static_cast<juce::Component*> (modulationLines.get()),
                                    static_cast<juce::Component*> (thumb.get()) })
        if (layer != nullptr)
            layers.add (layer);

    return layers;
}
