/*
 * Paints a pill whose fills _lookFor picks from toggle and hover, leaving the press unused, and
 * draws the button text in grey1 on top.
 */
#include "ui/controls/ZRKBS_NeumorphicTextRed.h"

#include "tables/ZRKFonts.h"
#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKButton.h"

namespace
{
    constexpr int neumorphicTextRedShadowPreset = 10;
}

ZRKBS_NeumorphicTextRed::ZRKBS_NeumorphicTextRed (ZRKButton* ownerButton)
    : ZRKNeumorphicStyleBase (ownerButton, neumorphicTextRedShadowPreset)
{
}

ZRKNeumorphicStyleBase::Look ZRKBS_NeumorphicTextRed::_lookFor (bool isHighlighted, bool) const
{
    const auto& p = ZRKPalette::get();
    const bool on = owner->getToggleState();

    // Off, the body stays grey and hover shows only in the second fill, which turns red1.
    if (isHighlighted && ! on)
        return { ZRKNeumorphicFill::down (p.grey7, p.grey8), ZRKNeumorphicFill::plain (p.red1) };

    if (on && isHighlighted)
        return { ZRKNeumorphicFill::across (p.red1, p.orange1), ZRKNeumorphicFill::plain (p.grey1) };

    // Without hover, the second fill runs through the body's two colours in reverse order, so it
    // stands out against the body.
    if (on)
        return { ZRKNeumorphicFill::across (p.red1, p.orange1), ZRKNeumorphicFill::across (p.orange1, p.red1) };

    return { ZRKNeumorphicFill::down (p.grey7, p.grey8), ZRKNeumorphicFill::down (p.grey5, p.grey7) };
}

void ZRKBS_NeumorphicTextRed::paint (juce::Graphics& g, bool isHighlighted, bool isDown)
{
    _paintLook (g, _lookFor (isHighlighted, isDown));
    // Takes the font from the table at each paint instead of the font member.
    _drawCentredText (g, ZRKPalette::get().grey1, ZRKFonts::get().ui10);
}
