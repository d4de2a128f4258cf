#include "ui/controls/ZRKBSTessel_DistortionTab.h"

#include "ui/controls/ZRKButton.h"

namespace
{
    /** Sizes below this keep the degenerate inner width and bottom. */
    constexpr int smallestShapedSize = 3;

    /** Along the inner width: the curve's control point, where it meets the top, and the icon's centre. */
    constexpr float controlFraction = 0.15f;
    constexpr float curveEndFraction = 0.4f;
    constexpr float iconFraction = 0.6f;

    /** The curve's control point lies above the button, so the flank bulges out. */
    constexpr float controlY = -2.0f;
    constexpr float strokeWidth = 2.0f;
}

ZRKBSTessel_DistortionTab::ZRKBSTessel_DistortionTab (ZRKButton* ownerButton, bool isCurvedOnLeft)
    : ZRKButtonStyleBase (ownerButton),
      curvedOnLeft (isCurvedOnLeft)
{
}

float ZRKBSTessel_DistortionTab::_x (float fraction) const
{
    const auto w = _width();
    const auto d = static_cast<float> (w >= smallestShapedSize ? w - 2 : 0);
    return (curvedOnLeft ? fraction : 1.0f - fraction) * d + 1.0f;
}

juce::Path ZRKBSTessel_DistortionTab::getShape() const
{
    const auto h = _height();
    const auto b = static_cast<float> (h >= smallestShapedSize ? h - 1 : 1);
    juce::Path path;
    path.startNewSubPath (_x (0.0f), b);
    path.quadraticTo (_x (controlFraction), controlY, _x (curveEndFraction), 1.0f);
    path.lineTo (_x (1.0f), 1.0f);
    path.lineTo (_x (1.0f), b);
    path.closeSubPath();
    return path;
}

juce::Point<float> ZRKBSTessel_DistortionTab::getIconCentre() const
{
    return { _x (iconFraction), static_cast<float> (_height() / 2) };
}

void ZRKBSTessel_DistortionTab::paint (juce::Graphics& g, bool isHighlighted, bool)
{
    const auto shape = getShape();
    g.setColour (_tabColour (isHighlighted));
    g.fillPath (shape);
    g.strokePath (shape, juce::PathStrokeType (strokeWidth));

    icon.setColour (_iconColour (isHighlighted));
    _drawIconCentredOn (g, icon, getIconCentre());
}
