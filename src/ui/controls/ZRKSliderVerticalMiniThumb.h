#pragma once

#include "ui/controls/ZRKSliderVerticalThumb.h"

/** The bar of the mini vertical slider. */
class ZRKSliderVerticalMiniThumb : public ZRKSliderVerticalThumb
{
public:
    explicit ZRKSliderVerticalMiniThumb (ZRKParameterKnob* knobToDraw) : ZRKSliderVerticalThumb (knobToDraw) {}

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKSliderVerticalMiniThumb)
};
