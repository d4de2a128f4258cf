/*
 * Passes fixed sizes to the shared horizontal grip, which does the painting: a 4 pixel strip and
 * 1.5 pixel dots, 3 pixels apart.
 */
#pragma once

#include "ui/controls/ZRKSliderHorizontalThumb.h"

/** The 8 by 16 grip of the small horizontal slider. */
class ZRKSliderHorizontalSmallThumb : public ZRKSliderHorizontalThumb
{
public:
    explicit ZRKSliderHorizontalSmallThumb (ZRKParameterKnob* knobToDraw) : ZRKSliderHorizontalThumb (knobToDraw, { 8.0f, 16.0f, 4.0f, 1.5f, 0.85f, { 3.0f, 6.0f, 9.0f, 12.0f } }) {}

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKSliderHorizontalSmallThumb)
};
