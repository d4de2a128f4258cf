#pragma once

#include "ui/controls/ZRKSliderHorizontalTrack.h"

/** The track of the large horizontal slider (look 9). */
class ZRKSliderHorizontalLargeTrack : public ZRKSliderHorizontalTrack
{
public:
    explicit ZRKSliderHorizontalLargeTrack (ZRKParameterKnob* knobToDraw) : ZRKSliderHorizontalTrack (knobToDraw, 5.0f) {}

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKSliderHorizontalLargeTrack)
};
