#pragma once

#include "ui/controls/ZRKSliderLayer.h"
#include "ui/foundation/ZRKShadowPainter.h"

/** The track of a horizontal slider: a light rounded bar over a soft shadow. */
class ZRKSliderHorizontalTrack : public ZRKSliderLayer
{
public:
    static constexpr int shadowPreset = 19;

    ZRKSliderHorizontalTrack (ZRKParameterKnob* knobToDraw, float cornerSize);
    ~ZRKSliderHorizontalTrack() override;

    void paint (juce::Graphics& g) override;

private:
    const float corner;
    ZRKShadowPainter shadowPainter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKSliderHorizontalTrack)
};
