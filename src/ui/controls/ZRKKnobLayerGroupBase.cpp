/*
 * Implements the defaults that knob looks share: mouse clicks pass through, and each resize
 * stretches every layer over the whole group.
 */
#include "ui/controls/ZRKKnobLayerGroupBase.h"

#include "tables/ZRKFonts.h"

ZRKKnobLayerGroupBase::ZRKKnobLayerGroupBase()
{
    setInterceptsMouseClicks (false, false);
}

ZRKKnobLayerGroupBase::~ZRKKnobLayerGroupBase() = default;

juce::Font ZRKKnobLayerGroupBase::getLabelFont()
{
    return ZRKFonts::get().ui10;
}

void ZRKKnobLayerGroupBase::resized()
{
    for (auto* layer : getLayers())
        layer->setBounds (getLocalBounds());
}
