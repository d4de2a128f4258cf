#pragma once

#include "ui/controls/ZRKSliderVerticalThumb.h"

/** The bar of the small vertical slider. */
class ZRKSliderVerticalSmallThumb : public ZRKSliderVerticalThumb
{
public:
    explicit ZRKSliderVerticalSmallThumb (ZRKParameterKnob* knobToDraw) : ZRKSliderVerticalThumb (knobToDraw) {}

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKSliderVerticalSmallThumb)
};
