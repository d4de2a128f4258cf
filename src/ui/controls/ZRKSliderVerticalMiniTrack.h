#pragma once

#include "ui/controls/ZRKSliderVerticalTrack.h"

/** The track of the mini vertical slider (look 8). */
class ZRKSliderVerticalMiniTrack : public ZRKSliderVerticalTrack
{
public:
    explicit ZRKSliderVerticalMiniTrack (ZRKParameterKnob* knobToDraw) : ZRKSliderVerticalTrack (knobToDraw) {}

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKSliderVerticalMiniTrack)
};
