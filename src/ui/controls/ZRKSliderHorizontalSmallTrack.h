#pragma once

#include "ui/controls/ZRKSliderHorizontalTrack.h"

/** The track of the small horizontal slider (look 6). */
class ZRKSliderHorizontalSmallTrack : public ZRKSliderHorizontalTrack
{
public:
    explicit ZRKSliderHorizontalSmallTrack (ZRKParameterKnob* knobToDraw) : ZRKSliderHorizontalTrack (knobToDraw, 4.0f) {}

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKSliderHorizontalSmallTrack)
};
