/*
 * Gives slider layers the knob's whole area with its origin at 0, 0.
 */
#include "ui/controls/ZRKSliderLayer.h"

#include "ui/controls/ZRKParameterKnob.h"

juce::Rectangle<int> ZRKSliderLayer::getKnobArea() const
{
    return { 0, 0, knob->getWidth(), knob->getHeight() };
}
