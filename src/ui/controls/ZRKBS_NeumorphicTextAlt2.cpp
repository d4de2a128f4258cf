/*
 * Paints a pill from the fills chosen by _lookFor, then the text over it. The press flag is passed
 * along but _lookFor leaves it unnamed, so only toggle and hover count.
 */
#include "ui/controls/ZRKBS_NeumorphicTextAlt2.h"

#include "tables/ZRKFonts.h"
#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKButton.h"

namespace
{
    constexpr int neumorphicTextAlt2ShadowPreset = 12;
}

ZRKBS_NeumorphicTextAlt2::ZRKBS_NeumorphicTextAlt2 (ZRKButton* ownerButton)
    : ZRKNeumorphicStyleBase (ownerButton, neumorphicTextAlt2ShadowPreset)
{
}

ZRKNeumorphicStyleBase::Look ZRKBS_NeumorphicTextAlt2::_lookFor (bool isHighlighted, bool) const
{
    const auto& p = ZRKPalette::get();
    const bool on = owner->getToggleState();

    // Hover replaces the second fill and keeps the first, both here and in the on case below.
    if (isHighlighted && ! on)
        return { ZRKNeumorphicFill::plain (p.grey7), ZRKNeumorphicFill::plain (p.purple2) };

    if (on && isHighlighted)
        return { ZRKNeumorphicFill::across (p.blue3, p.purple2), ZRKNeumorphicFill::plain (p.grey1) };

    if (on)
        return { ZRKNeumorphicFill::across (p.blue3, p.purple2), ZRKNeumorphicFill::across (p.purple2, p.purple4) };

    return { ZRKNeumorphicFill::plain (p.grey7), ZRKNeumorphicFill::down (p.grey5, p.grey7) };
}

void ZRKBS_NeumorphicTextAlt2::paint (juce::Graphics& g, bool isHighlighted, bool isDown)
{
    _paintLook (g, _lookFor (isHighlighted, isDown));
    // Must follow _paintLook, or the body would cover the text. The font comes straight from the
    // table, so setting the font member has no effect here.
    _drawCentredText (g, ZRKPalette::get().grey1, ZRKFonts::get().ui10);
}
