#pragma once

#include "ui/controls/ZRKSliderLayer.h"

/** The bar across a vertical slider's track at the value, clipped to the track so it never leaves it. */
class ZRKSliderVerticalThumb : public ZRKSliderLayer
{
public:
    static constexpr float corner = 2.0f;
    static constexpr float barHeight = 6.0f, lineHeight = 2.0f;

    explicit ZRKSliderVerticalThumb (ZRKParameterKnob* knobToDraw) : ZRKSliderLayer (knobToDraw) {}

    void paint (juce::Graphics& g) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKSliderVerticalThumb)
};
