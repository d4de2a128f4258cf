#pragma once

#include "ui/controls/ZRKSliderLayer.h"
#include "ui/foundation/ZRKShadowPainter.h"

/** The track of a vertical slider: a grey rounded bar darkened along its upper edge by an inner shadow. */
class ZRKSliderVerticalTrack : public ZRKSliderLayer
{
public:
    static constexpr int shadowPreset = 17;
    static constexpr float corner = 2.0f;

    explicit ZRKSliderVerticalTrack (ZRKParameterKnob* knobToDraw);
    ~ZRKSliderVerticalTrack() override;

    void paint (juce::Graphics& g) override;

private:
    ZRKShadowPainter shadowPainter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKSliderVerticalTrack)
};
