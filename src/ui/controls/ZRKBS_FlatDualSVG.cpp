/*
 * Picks one of two icons by the toggle state, tints it and centres it in the button.
 */
#include "ui/controls/ZRKBS_FlatDualSVG.h"

#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKButton.h"

ZRKBS_FlatDualSVG::ZRKBS_FlatDualSVG (ZRKButton* ownerButton)
    : ZRKButtonStyleBase (ownerButton)
{
    const auto& p = ZRKPalette::get();
    _setColours (p.grey2, p.grey4, p.grey5, p.purple2);
}

void ZRKBS_FlatDualSVG::paint (juce::Graphics& g, bool isHighlighted, bool isDown)
{
    auto& shown = owner->getToggleState() ? secondIcon : icon;
    // A pressed button takes onOverColour whether it is on or off.
    shown.setColour (isDown ? onOverColour : getStateColour (isHighlighted));
    _drawIconCentredOn (g, shown, _centre());
}
