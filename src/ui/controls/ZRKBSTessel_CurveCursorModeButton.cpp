/*
 * Two independent signals share one button: hover recolours the frame's outline, and the owner's
 * toggle state recolours the icon.
 */
#include "ui/controls/ZRKBSTessel_CurveCursorModeButton.h"

#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKButton.h"
#include "ui/controls/ZRKButtonStyleGeometry.h"

namespace
{
    constexpr int shadowPreset = 19;
    constexpr float frameCornerRadius = 5.0f;
}

ZRKBSTessel_CurveCursorModeButton::ZRKBSTessel_CurveCursorModeButton (ZRKButton* ownerButton)
    : ZRKButtonStyleBase (ownerButton)
{
    // Only the off pair is set, because paint picks the outline from these two colours even while
    // the button is on.
    const auto& p = ZRKPalette::get();
    offColour = p.grey8;
    offOverColour = p.purple2;
    _enableShadow (shadowPreset);
}

void ZRKBSTessel_CurveCursorModeButton::paint (juce::Graphics& g, bool isHighlighted, bool)
{
    const auto& p = ZRKPalette::get();
    const auto frame = ZRKButtonStyleGeometry::halfPixelInset (_width(), _height());
    g.setColour (p.grey9);
    g.fillRoundedRectangle (frame, frameCornerRadius);
    g.setColour (isHighlighted ? offOverColour : offColour);
    // The stroke is centred on its path, so half-pixel edges let a one-pixel line fill whole
    // pixels.
    g.drawRoundedRectangle (frame, frameCornerRadius, 1.0f);

    icon.setColour (owner->getToggleState() ? p.purple2 : p.grey2);
    _drawIconCentredOn (g, icon, _centre());
}
