/*
 * Supplies the base class's paint with a tab colour that follows the toggle state and an icon tint
 * that follows hover.
 */
#include "ui/controls/ZRKBSTessel_DistortionTabRight.h"

#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKButton.h"

// False mirrors each fraction: at width 102 the icon's 0.6 gives 0.4 * 100 + 1 = 41.
ZRKBSTessel_DistortionTabRight::ZRKBSTessel_DistortionTabRight (ZRKButton* ownerButton)
    : ZRKBSTessel_DistortionTab (ownerButton, false)
{
}

juce::Colour ZRKBSTessel_DistortionTabRight::_tabColour (bool) const
{
    const auto& p = ZRKPalette::get();
    return owner->getToggleState() ? p.purple2 : p.grey10;
}

juce::Colour ZRKBSTessel_DistortionTabRight::_iconColour (bool isHighlighted) const
{
    const auto& p = ZRKPalette::get();
    return isHighlighted ? p.grey4 : p.grey2;
}
