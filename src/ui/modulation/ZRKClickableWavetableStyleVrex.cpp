/*
 * Styles the curve editor by filling in the base style's fields once, at construction: palette
 * colours, corner radius, margin and fill gradient. It overrides none of the base's methods.
 */
#include "ui/modulation/ZRKClickableWavetableStyleVrex.h"

#include "tables/ZRKPalette.h"
#include "ui/modulation/ZRKClickableWavetableComponent.h"

namespace
{
    /** The alphas of the hover ring and of the fill's top. */
    constexpr juce::uint8 hoverRingAlpha = 0x55, fillTopAlpha = 0x20;
}

ZRKClickableWavetableStyleVrex::ZRKClickableWavetableStyleVrex (ZRKClickableWavetableComponent* owner)
    : ZRKClickableWavetableStyleBase (owner)
{
    const auto& palette = ZRKPalette::get();
    const auto light = palette.grey[1], highlight = palette.yellow[0], fill = palette.grey[3];

    pointColour = light;
    hoverPointColour = highlight;
    hoverRingColour = light.withAlpha (hoverRingAlpha);
    selectedPointColour = highlight;
    playheadColour = light;
    curveColour = light;
    segmentHighlightColour = highlight;
    frameColour = palette.grey[6];
    cornerRadius = productCornerRadius;
    // Given in point radii, so the margin follows a change of the point size.
    innerMargin = marginInPointRadii * ZRKClickableWavetableComponent::pointRadius;
    // The colour is captured by value because the function outlives this constructor. The gradient
    // is linear and keeps one hue, fading from alpha 32 to 0.
    curveFillGradient = [fill] (juce::Point<int> from, juce::Point<int> to)
    {
        return juce::ColourGradient (fill.withAlpha (fillTopAlpha), from.toFloat(), fill.withAlpha (static_cast<juce::uint8> (0)), to.toFloat(), false);
    };
}
