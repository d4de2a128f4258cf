/*
 * Draws only the icon, tinted afresh at each paint straight from the palette instead of through
 * the base's state colours.
 */
#include "ui/controls/ZRKBS_FlatSVGPrimaryColor.h"

#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKButton.h"

ZRKBS_FlatSVGPrimaryColor::ZRKBS_FlatSVGPrimaryColor (ZRKButton* ownerButton)
    : ZRKButtonStyleBase (ownerButton)
{
}

void ZRKBS_FlatSVGPrimaryColor::paint (juce::Graphics& g, bool isHighlighted, bool isDown)
{
    const auto& p = ZRKPalette::get();
    const bool on = owner->getToggleState();

    // Pressed is tested first and gives grey1 whether on or off.
    if (isDown)
        icon.setColour (p.grey1);
    else if (on)
        icon.setColour (isHighlighted ? p.grey1 : p.grey5);
    else
        icon.setColour (isHighlighted ? p.purple2 : p.purple1);

    // Integer halves: a width of 25 centres at 12, not 12.5.
    _drawIconCentredOn (g, icon, { static_cast<float> (_width() / 2), static_cast<float> (_height() / 2) });
}
