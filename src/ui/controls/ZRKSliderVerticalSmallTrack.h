#pragma once

#include "ui/controls/ZRKSliderVerticalTrack.h"

/** The track of the small vertical slider (look 7). */
class ZRKSliderVerticalSmallTrack : public ZRKSliderVerticalTrack
{
public:
    explicit ZRKSliderVerticalSmallTrack (ZRKParameterKnob* knobToDraw) : ZRKSliderVerticalTrack (knobToDraw) {}

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKSliderVerticalSmallTrack)
};
