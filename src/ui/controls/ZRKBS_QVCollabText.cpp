/*
 * Paints a bare collaboration label whose state shows in its text colour alone. paint asks
 * getLabelColour for the colour and passes it to the shared inset drawing.
 */
#include "ui/controls/ZRKBS_QVCollabText.h"

#include "tables/ZRKFonts.h"
#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKBS_QVCollabLabel.h"
#include "ui/controls/ZRKButton.h"
#include "ui/controls/ZRKButtonStyleGeometry.h"

namespace
{
    // Of 255, these are about 50 % under the mouse and 30 % at rest.
    constexpr juce::uint8 inactiveOverAlpha = 0x80, inactiveAlpha = 0x4c;
}

ZRKBS_QVCollabText::ZRKBS_QVCollabText (ZRKButton* ownerButton)
    : ZRKButtonStyleBase (ownerButton)
{
    font = ZRKFonts::get().mono12;
}

juce::Colour ZRKBS_QVCollabText::getLabelColour (bool isHighlighted, bool isDown) const
{
    const auto base = ZRKPalette::get().grey1;

    if (isDown || owner->getToggleState())
        return isHighlighted ? ZRKButtonStyleGeometry::hoverDarkened (base) : base;

    // withAlpha replaces the palette colour's own alpha instead of scaling it.
    return base.withAlpha (isHighlighted ? inactiveOverAlpha : inactiveAlpha);
}

void ZRKBS_QVCollabText::paint (juce::Graphics& g, bool isHighlighted, bool isDown)
{
    ZRKBS_QVCollabLabel::drawInset (g, *owner, getLabelColour (isHighlighted, isDown), font);
}
