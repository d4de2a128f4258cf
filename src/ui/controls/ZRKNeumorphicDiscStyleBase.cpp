/*
 * Paints a button whose on state shows a disc inside a rounded body. The base's resized() stores
 * the path from _makeOutline(); paint() then picks fills from the toggle and highlight states and
 * draws body, then disc or edge, then the subclass's content on top.
 */
#include "ui/controls/ZRKNeumorphicDiscStyleBase.h"

#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKButton.h"

namespace
{
    /** How far the body and the disc sit inside the button. */
    constexpr float bodyInset = 1.0f;
    constexpr float discInset = 2.0f;
}

ZRKNeumorphicDiscStyleBase::ZRKNeumorphicDiscStyleBase (ZRKButton* ownerButton, int shadowPreset,
                                                        ZRKNeumorphicFill onBody, ZRKNeumorphicFill onDisc)
    : ZRKNeumorphicStyleBase (ownerButton, shadowPreset), onBodyFill (onBody), onDiscFill (onDisc)
{
}

juce::Path ZRKNeumorphicDiscStyleBase::_makeOutline() const
{
    const auto h = static_cast<float> (_height());
    // JUCE limits a corner to half the shape's own side, so a wide button gets fully round ends:
    // at height 30 the body is 28 high and 15 becomes 14.
    const auto corner = h * 0.5f;
    juce::Path path;
    path.addRoundedRectangle (bodyInset, bodyInset,
                              juce::jmax (0.0f, static_cast<float> (_width()) - 2.0f * bodyInset),
                              juce::jmax (0.0f, h - 2.0f * bodyInset),
                              corner, corner, true, true, true, true);
    return path;
}

juce::Line<float> ZRKNeumorphicDiscStyleBase::_diagonal() const
{
    return { 0.0f, 0.0f, static_cast<float> (_width()), static_cast<float> (_height()) };
}

void ZRKNeumorphicDiscStyleBase::paint (juce::Graphics& g, bool isHighlighted, bool)
{
    const auto& p = ZRKPalette::get();
    const bool on = owner->getToggleState();

    if (on)
    {
        _paintLook (g, { isHighlighted ? ZRKNeumorphicFill::plain (p.grey1) : onBodyFill, ZRKNeumorphicFill::nothing() });

        // Drawn after the body, which stays visible as a rim: at 30 by 30 the disc is 26 across
        // inside a body of 28. Below 4 px jmax stops the size going negative.
        juce::Path disc;
        disc.addEllipse (discInset, discInset,
                         juce::jmax (0.0f, static_cast<float> (_width()) - 2.0f * discInset),
                         juce::jmax (0.0f, static_cast<float> (_height()) - 2.0f * discInset));
        _fill (g, disc, isHighlighted ? ZRKNeumorphicFill::across (p.purple2, p.purple4) : onDiscFill);
        icon.setColour (p.grey1);
    }
    else
    {
        _paintLook (g, { ZRKNeumorphicFill::plain (p.grey7),
                         isHighlighted ? ZRKNeumorphicFill::plain (p.purple2) : ZRKNeumorphicFill::nothing() });
    }

    _paintContent (g);
}
