#pragma once

#include <array>

#include "ui/controls/ZRKSliderLayer.h"
#include "ui/foundation/ZRKShadowPainter.h"

/**
    The grip of a horizontal slider at the value: a rounded grey body with a darker centre strip
    and four grip dots, starting at the top of the knob. Its shadow is blurred again only when
    the grip moved.
*/
class ZRKSliderHorizontalThumb : public ZRKSliderLayer
{
public:
    static constexpr int shadowPreset = 18;
    static constexpr float corner = 4.0f;

    /** The sizes of one grip. */
    struct Geometry
    {
        float width, height, stripWidth, dotSize, dotOffsetX;
        std::array<float, 4> dotYs;
    };

    ZRKSliderHorizontalThumb (ZRKParameterKnob* knobToDraw, const Geometry& geometry);
    ~ZRKSliderHorizontalThumb() override;

    void paint (juce::Graphics& g) override;

private:
    const Geometry geometry;
    ZRKShadowPainter shadowPainter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZRKSliderHorizontalThumb)
};
