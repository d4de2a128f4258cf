/*
 * Paints a pill by asking _lookFor for a pair of fills, passing it to _paintLook and drawing the
 * text over it, in grey1 whatever the state.
 */
#include "ui/controls/ZRKBS_NeumorphicText.h"

#include "tables/ZRKFonts.h"
#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKButton.h"

namespace
{
    constexpr int neumorphicTextShadowPreset = 10;
}

ZRKBS_NeumorphicText::ZRKBS_NeumorphicText (ZRKButton* ownerButton)
    : ZRKNeumorphicStyleBase (ownerButton, neumorphicTextShadowPreset)
{
    font = ZRKFonts::get().ui10;
}

ZRKNeumorphicStyleBase::Look ZRKBS_NeumorphicText::_lookFor (bool isHighlighted, bool isDown) const
{
    const auto& p = ZRKPalette::get();
    const bool on = owner->getToggleState();

    // Tested first, so a press hides both the toggle and hover looks; the cases below apply only
    // to a button that is not held down.
    if (isDown)
        return { ZRKNeumorphicFill::across (p.purple2, p.blue3), ZRKNeumorphicFill::plain (p.purple1) };

    if (isHighlighted && ! on)
        return { ZRKNeumorphicFill::down (p.grey7, p.grey8), ZRKNeumorphicFill::plain (p.purple2) };

    if (on && isHighlighted)
        return { ZRKNeumorphicFill::across (p.blue3, p.purple2), ZRKNeumorphicFill::plain (p.grey1) };

    // Both hover cases have returned by now. Compared with them, only the second fill differs, so
    // hovering leaves the body alone.
    if (on)
        return { ZRKNeumorphicFill::across (p.blue3, p.purple2), ZRKNeumorphicFill::across (p.purple2, p.purple4) };

    return { ZRKNeumorphicFill::down (p.grey7, p.grey8), ZRKNeumorphicFill::down (p.grey5, p.grey7) };
}

void ZRKBS_NeumorphicText::paint (juce::Graphics& g, bool isHighlighted, bool isDown)
{
    _paintLook (g, _lookFor (isHighlighted, isDown));
    _drawCentredText (g, ZRKPalette::get().grey1, font);
}
