/*
 * Gives the layers of a knob look mouse transparency and a value proportion, mapped through the
 * slider's own range and clamped to 0..1.
 */
#include "ui/controls/ZRKKnobLayerBase.h"

#include "ui/controls/ZRKParameterKnob.h"

ZRKKnobLayerBase::ZRKKnobLayerBase (ZRKParameterKnob* knobToDraw)
    : ZRKComponent (knobToDraw->getProcessorInterface()),
      knob (knobToDraw)
{
    setInterceptsMouseClicks (false, false);
}

ZRKKnobLayerBase::~ZRKKnobLayerBase() = default;

float ZRKKnobLayerBase::getValueProportion() const
{
    return static_cast<float> (juce::jlimit (0.0, 1.0, knob->valueToProportionOfLength (knob->getValue())));
}
