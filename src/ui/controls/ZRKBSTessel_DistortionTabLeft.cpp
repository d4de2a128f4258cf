/*
 * Supplies the colours that the base class's paint asks for, and passes true so the curve keeps
 * its unmirrored fractions.
 */
#include "ui/controls/ZRKBSTessel_DistortionTabLeft.h"

#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKButton.h"

ZRKBSTessel_DistortionTabLeft::ZRKBSTessel_DistortionTabLeft (ZRKButton* ownerButton)
    : ZRKBSTessel_DistortionTab (ownerButton, true)
{
}

juce::Colour ZRKBSTessel_DistortionTabLeft::_tabColour (bool isHighlighted) const
{
    const auto& p = ZRKPalette::get();
    // Grey needs both hover and off.
    return isHighlighted && ! owner->getToggleState() ? p.grey5 : p.purple2;
}

juce::Colour ZRKBSTessel_DistortionTabLeft::_iconColour (bool) const
{
    return ZRKPalette::get().grey1;
}
