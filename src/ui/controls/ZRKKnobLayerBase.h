#pragma once

#include "ui/foundation/ZRKComponent.h"

class ZRKParameterKnob;

/**
    One paint-only layer of a knob look. It covers the knob, takes no mouse input (every click
    reaches the knob underneath) and reads the knob's value at every paint; it keeps no copy.
*/
class ZRKKnobLayerBase : public ZRKComponent
{
public:
    explicit ZRKKnobLayerBase (ZRKParameterKnob* knobToDraw);
    ~ZRKKnobLayerBase() override;

    /** The knob's value as a proportion of its range, 0..1. */
    float getValueProportion() const;

    /** The knob whose value and parameter the layer draws; never null. */
    ZRKParameterKnob* const knob;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKKnobLayerBase)
};
