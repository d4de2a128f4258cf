/*
 * Paints a collaboration tab as a rounded frame with an inset, upper-case label. A press counts as
 * active just like the toggle state, and the mouse changes the frame colour but not the label
 * colour.
 */
#include "ui/controls/ZRKBS_QVCollabTab.h"

#include "tables/ZRKFonts.h"
#include "ui/controls/ZRKBS_QVCollabLabel.h"
#include "ui/controls/ZRKButton.h"

namespace
{
    constexpr float tabCornerRadius = 5.0f;

    // The inactive colour has alpha 0, so an idle tab shows its label alone.
    const juce::Colour activeOver (0xff646464), active (0xff272727), inactiveOver (0x4c272727), inactive (0x00272727);
    const juce::Colour activeLabel (0xffd9d9d9), inactiveLabel (0x4cd9d9d9);
}

ZRKBS_QVCollabTab::ZRKBS_QVCollabTab (ZRKButton* ownerButton)
    : ZRKButtonStyleBase (ownerButton)
{
    cornerRadius = tabCornerRadius;
    font = ZRKFonts::get().mono12;
}

void ZRKBS_QVCollabTab::paint (juce::Graphics& g, bool isHighlighted, bool isDown)
{
    const bool isActive = isDown || owner->getToggleState();
    const auto frame = ZRKBS_QVCollabLabel::frame (_width(), _height(), cornerRadius);
    g.setColour (isActive ? (isHighlighted ? activeOver : active) : (isHighlighted ? inactiveOver : inactive));
    g.fillPath (frame);
    // The frame lies half a pixel inside the bounds, so this 1 px stroke extends the fill to the
    // button's edge.
    g.strokePath (frame, juce::PathStrokeType (1.0f));
    ZRKBS_QVCollabLabel::drawInset (g, *owner, isActive ? activeLabel : inactiveLabel, font);
}
