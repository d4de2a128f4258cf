/*
 * Paints a neumorphic disc with an icon in the middle. paint picks a pair of fills from toggle and
 * hover, hands it to the base's _paintLook and draws the icon afterwards, while the overrides
 * supply the disc's path and its diagonal.
 */
#include "ui/controls/ZRKBS_NeumorphicSVG.h"

#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKButton.h"

namespace
{
    constexpr int neumorphicSVGShadowPreset = 10;
    constexpr int naturalSize = 24;
}

ZRKBS_NeumorphicSVG::ZRKBS_NeumorphicSVG (ZRKButton* ownerButton)
    : ZRKNeumorphicStyleBase (ownerButton, neumorphicSVGShadowPreset)
{
    const auto white = ZRKPalette::get().grey1;
    // The same colour for all four states, so the icon's tint does not change with toggle or
    // hover.
    _setColours (white, white, white, white);
}

juce::Rectangle<int> ZRKBS_NeumorphicSVG::getFixedSize()
{
    return { 0, 0, naturalSize, naturalSize };
}

juce::Path ZRKBS_NeumorphicSVG::_makeOutline() const
{
    juce::Path path;
    // Half a pixel in on each side: a 24-pixel button gets an ellipse from 0.5 to 23.5, so a
    // one-pixel stroke stays inside. The clamps keep an unsized button from giving a negative
    // size.
    path.addEllipse (0.5f, 0.5f, juce::jmax (0.0f, static_cast<float> (_width()) - 1.0f),
                     juce::jmax (0.0f, static_cast<float> (_height()) - 1.0f));
    return path;
}

juce::Line<float> ZRKBS_NeumorphicSVG::_diagonal() const
{
    return { 1.0f, 1.0f, static_cast<float> (_width()) - 2.0f, static_cast<float> (_height()) - 2.0f };
}

void ZRKBS_NeumorphicSVG::paint (juce::Graphics& g, bool isHighlighted, bool)
{
    const auto& p = ZRKPalette::get();
    const bool on = owner->getToggleState();
    const auto offBody = ZRKNeumorphicFill::across (p.grey8, p.grey9);
    const auto onBody = ZRKNeumorphicFill::across (p.blue3, p.purple2);

    // Hover changes only the second fill; the body depends on the toggle state alone.
    if (isHighlighted && ! on)
        _paintLook (g, { offBody, ZRKNeumorphicFill::plain (p.purple2) });
    else if (on && isHighlighted)
        _paintLook (g, { onBody, ZRKNeumorphicFill::plain (p.grey2) });
    else if (on)
        _paintLook (g, { onBody, ZRKNeumorphicFill::across (p.purple2, p.purple4) });
    else
        _paintLook (g, { offBody, ZRKNeumorphicFill::plain (p.grey10) });

    icon.setColour (getStateColour (isHighlighted));
    _drawIconCentredOn (g, icon, { static_cast<float> (_width() / 2), static_cast<float> (_height() / 2) });
}
