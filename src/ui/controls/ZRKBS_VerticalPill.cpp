/*
 * Draws an outline in the state colour and a label turned to read upwards. getPillColour settles
 * the colour first, then paint turns the context for the text.
 */
#include "ui/controls/ZRKBS_VerticalPill.h"

#include "tables/ZRKFonts.h"
#include "tables/ZRKPalette.h"
#include "ui/controls/ZRKButton.h"
#include "ui/controls/ZRKButtonStyleGeometry.h"

namespace
{
    constexpr float verticalPillPillCornerRadius = 9.0f;
}

ZRKBS_VerticalPill::ZRKBS_VerticalPill (ZRKButton* ownerButton)
    : ZRKButtonStyleBase (ownerButton)
{
    const auto& p = ZRKPalette::get();
    _setColours (p.grey6, p.grey8, p.purple2, p.purple1);
}

juce::Colour ZRKBS_VerticalPill::getPillColour (bool isHighlighted, bool isDown) const
{
    const bool on = owner->getToggleState();

    // The press is tested before the mouse, so it wins when both hold. An off button that is down
    // gets onOverColour.
    if (isDown)
        return on ? offOverColour : onOverColour;

    if (isHighlighted)
        return owner->getClickingTogglesState() ? (on ? onOverColour : offOverColour) : onColour;

    return on ? onColour : offColour;
}

void ZRKBS_VerticalPill::paint (juce::Graphics& g, bool isHighlighted, bool isDown)
{
    const juce::Graphics::ScopedSaveState saved (g);
    g.setColour (getPillColour (isHighlighted, isDown));
    g.drawRoundedRectangle (ZRKButtonStyleGeometry::halfPixelInset (_width(), _height()), verticalPillPillCornerRadius, 1.0f);

    const auto cx = static_cast<float> (_width() / 2);
    const auto cy = static_cast<float> (_height() / 2);
    // Turns about the centre after the outline is drawn, so the text alone is affected; the saved
    // state undoes it.
    g.addTransform (juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi, cx, cy));
    g.setColour (ZRKPalette::get().grey2);
    g.setFont (ZRKFonts::get().ui10);
    // Width and height are swapped to suit the turn: a 20 by 80 button lays its text out in 80 by
    // 20 around (10, 40), which the rotation fits back onto the button.
    const auto turned = juce::Rectangle<float> (static_cast<float> (_height()), static_cast<float> (_width())).withCentre ({ cx, cy });
    g.drawText (owner->getButtonText(), turned, juce::Justification::centred, true);
}
