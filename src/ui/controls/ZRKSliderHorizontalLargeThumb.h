/*
 * Passes fixed sizes to the shared horizontal grip, which does the painting: an 8 pixel strip and
 * 2 pixel dots, 4 pixels apart.
 */
#pragma once

#include "ui/controls/ZRKSliderHorizontalThumb.h"

/** The 12 by 24 grip of the large horizontal slider. */
class ZRKSliderHorizontalLargeThumb : public ZRKSliderHorizontalThumb
{
public:
    explicit ZRKSliderHorizontalLargeThumb (ZRKParameterKnob* knobToDraw) : ZRKSliderHorizontalThumb (knobToDraw, { 12.0f, 24.0f, 8.0f, 2.0f, 1.3f, { 5.0f, 9.0f, 13.0f, 17.0f } }) {}

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKSliderHorizontalLargeThumb)
};
